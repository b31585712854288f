// (placeholder; the window front end is being written)
namespace app {}
