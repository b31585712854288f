#pragma once
// The window front end: command line, the SDL window and the frame loop
// around the headless game world.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

struct AppOptions {
  bool help = false;
  bool version = false;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> screenshot;
  // Frames to run on a fixed 1/60 s step before the screenshot (default 60), or,
  // without --screenshot, before quitting.
  int frames = 0;
  int width = 540;  // window size in pixels
  int height = 960;
  bool sizeGiven = false;   // --size: exactly this size (the default shrinks to fit the display)
  bool autoplay = false;    // the player's seat plays itself with the hints
  bool fullscreen = false;  // open full screen (F11 turns it on and off)
  std::optional<uint64_t> seed;
  bool logStderr = false;
  bool showFps = false;  // log the frame rate every few seconds
  std::string error;     // set when the command line could not be read
};

// Largest window side accepted by --size.
inline constexpr int MaxWindowSide = 8192;

AppOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

// Called after every frame with the world and the number of frames run so
// far: a test injects window events through SDL_PushEvent and watches the
// game. Returning true ends the run there (writing the screenshot, if asked).
using FrameHook = std::function<bool(engine::World& world, int frame)>;

// Runs the game; returns the process exit code. A failure that stops it
// prints one "vask: ..." line on stderr.
int RunApp(const AppOptions& options, const FrameHook& afterFrame = {});

}  // namespace app
