#pragma once
// The SDL side of a run: the video, font and image systems, the window and
// its renderer, opened in that order and closed in the reverse order when the
// session ends. Opening picks the renderer: accelerated with vsync when the
// machine has a graphics device that is not a software rasterizer, SDL's
// software renderer otherwise.

#include <string>

#include "app/App.h"

struct SDL_Renderer;
struct SDL_Window;

namespace app {

struct SdlSession {
  bool video = false, ttf = false, image = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~SdlSession();

  // Opens everything for the options (a headless run needs no display);
  // returns why it could not, or empty. What was opened is closed with the session.
  std::string Open(const AppOptions& options, bool headless);
};

}  // namespace app
