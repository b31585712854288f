#pragma once
// Turns SDL events into the game's touches and key presses, keeps the
// screen facts in step with the window, and tells the world when the app
// leaves the foreground (sent to the background, minimised or out of focus)
// and when it is back. F11 turns full screen on and off; the window's last
// place outside full screen is noted for the next run.

#include <SDL.h>

#include <optional>

#include "app/SdlRenderer.h"
#include "app/WindowPlace.h"
#include "engine/World.h"

namespace app {

class SdlInput {
 public:
  SdlInput(engine::World& world, const SdlRenderer& renderer);
  ~SdlInput();
  struct PollResult {
    bool quit = false;        // the window was closed
    int events = 0;           // events handled
    bool redraw = false;      // the window's pixels need drawing again (shown, exposed, resized)
    bool background = false;  // the app is going to the background (phones)
  };
  // Handles pending events, first waiting up to `waitSeconds` for one to arrive.
  PollResult Poll(SDL_Window* window, SDL_Renderer* renderer, double waitSeconds = 0);
  // Notes the window's place when it is outside full screen (at start and after each move or
  // resize); with `keep` set, a place that changed is written to the data directory at once, so
  // the next run has it however this one ends.
  void NoteWindowPlace(SDL_Window* window);
  bool keepWindowPlace = false;
  // The window's last place outside full screen; none before the first note.
  const std::optional<WindowPlace>& windowedPlace() const { return _windowed; }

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
  std::optional<WindowPlace> _windowed;
  // Moves and resizes reported this soon after a full-screen switch are the
  // switch's own (a window system may report the full-screen size late).
  static constexpr Uint32 SwitchSettleMs = 1000;
  Uint32 _switchedAt = 0;
  bool _switched = false;
};

// Window pixel size, dpi and the rest of the screen facts.
void UpdateScreenFacts(SDL_Window* window, SDL_Renderer* renderer);

}  // namespace app
