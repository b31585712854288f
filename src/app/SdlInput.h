#pragma once
// Turns SDL events into the game's touches and key presses, keeps the
// screen facts in step with the window, and tells the world when the app
// leaves the foreground (sent to the background, minimised or out of focus)
// and when it is back.

#include <SDL.h>

#include "app/SdlRenderer.h"
#include "engine/World.h"

namespace app {

class SdlInput {
 public:
  SdlInput(engine::World& world, const SdlRenderer& renderer);
  ~SdlInput();
  struct PollResult {
    bool quit = false;    // the window was closed
    int events = 0;       // events handled
    bool redraw = false;  // the window's pixels need drawing again (shown, exposed, resized)
    bool background = false;  // the app is going to the background (phones)
  };
  // Handles pending events, first waiting up to `waitSeconds` for one to arrive.
  PollResult Poll(SDL_Window* window, SDL_Renderer* renderer, double waitSeconds = 0);

 private:
  void Handle(const SDL_Event& e, SDL_Window* window, SDL_Renderer* renderer, PollResult& result);
  engine::Vector2 ToScreen(SDL_Window* window, SDL_Renderer* renderer, float windowX, float windowY) const;
  // Away while any of these holds; back when none does.
  bool Away() const { return _inBackground || _minimized || _unfocused; }

  engine::World& _world;
  const SdlRenderer& _renderer;
  bool _mouseDown = false;
  bool _inBackground = false;
  bool _minimized = false;
  bool _unfocused = false;
};

// Window pixel size, dpi and the rest of the screen facts.
void UpdateScreenFacts(SDL_Window* window, SDL_Renderer* renderer);

}  // namespace app
