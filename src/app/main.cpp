// (placeholder; the window front end is being written)
int main() { return 0; }
