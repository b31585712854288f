#pragma once
// The window's picture kept between frames, so a frame in which only a little
// moved (a bobbing hint finger, one card turning) draws just that part again.
// With SDL's software renderer the picture is the window's own surface and
// only the redrawn part is sent to the screen; with other renderers it is a
// render target copied whole to the window. Without either every frame is
// drawn whole.

#include <SDL.h>

#include <vector>

#include "app/FramePacer.h"
#include "app/SdlRenderer.h"
#include "engine/DrawList.h"

namespace app {

class FrameCanvas {
 public:
  FrameCanvas(SDL_Window* window, SDL_Renderer* renderer);
  ~FrameCanvas();
  FrameCanvas(const FrameCanvas&) = delete;
  FrameCanvas& operator=(const FrameCanvas&) = delete;

  // Draws `list` (what `change` says of it; all of it when the kept picture is
  // missing or the window changed size) into the window's next frame.
  void Draw(SdlRenderer& drawer, const engine::DrawList& list, const FrameChange& change);
  // Shows the frame drawn last: only the redrawn part where the renderer allows.
  void Present();

  // Frames drawn in part, for the frame-rate log.
  int partialFrames() const { return _partialFrames; }

 private:
  enum class Mode { Whole, Target, Surface };
  bool EnsureTarget();
  SDL_Window* _window;
  SDL_Renderer* _renderer;
  Mode _mode = Mode::Whole;
  SDL_Texture* _target = nullptr;
  int _width = 0, _height = 0;
  bool _valid = false;  // the kept picture holds the last frame
  bool _partial = false;
  std::vector<SDL_Rect> _dirty;  // window pixels redrawn by a partial frame
  int _partialFrames = 0;
};

}  // namespace app
