/*
 * Turns the command line into options, then answers at once or lets RunApp's result become the
 * exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::AppOptions options = app::ParseOptions(args);
  // Tested first, so an error wins over help and version.
  if (!options.error.empty()) {
    std::cerr << "vask: " << options.error << "\n\n" << app::UsageText();
    return 2;
  }
  if (options.help) {
    std::cout << app::UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "vask " << VASK_VERSION << "\n";
    return 0;
  }
  return app::RunApp(options);
}
