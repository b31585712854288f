// vask-bench: the self-play bench from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "bench/BenchCommand.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return AI::BenchCommand::Run(args, std::cout, std::cerr);
}
