#pragma once
// The window front end: command line, the SDL window and the frame loop
// around the headless game world.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool help = false;
  bool version = false;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> screenshot;
  int frames = 0;      // with a screenshot: frames to run first
  int width = 540;     // window size in pixels
  int height = 960;
  std::string error;   // set when the command line could not be read
};

AppOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

// Runs the game; returns the process exit code.
int RunApp(const AppOptions& options);

}  // namespace app
