/*
 * Drains the SDL event queue once per poll and forwards what matters to the world's input, while
 * collecting in the result what the frame loop itself must react to. Positions pass from window
 * points through renderer pixels and the renderer's canvas mapping to a canvas with y pointing up.
 * Three flags remember why the app may be away, and the world's pause state is worked out from
 * them again after each event. Window moves and resizes also feed the remembered windowed place,
 * except shortly after a full-screen switch.
 */
#include "app/SdlInput.h"

#include <cmath>

#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/Screen.h"

namespace app {

using engine::Key;

SdlInput::SdlInput(engine::World& world, const SdlRenderer& renderer) : _world(world), _renderer(renderer) {
  SDL_StartTextInput();
}

SdlInput::~SdlInput() { SDL_StopTextInput(); }

engine::Vector2 SdlInput::ToScreen(SDL_Window* window, SDL_Renderer* renderer, float wx, float wy) const {
  // Window points -> renderer pixels (differ on high-dpi screens) -> canvas, y up.
  int ww = 1, wh = 1, rw = 1, rh = 1;
  // With a window 400 points wide and an output of 800 pixels, x = 100 becomes pixel 200. The
  // mapping to the canvas uses the scale and offsets of the renderer's last viewport update.
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &rw, &rh);
  engine::Vector2 c = _renderer.WindowToCanvas(wx * rw / ww, wy * rh / wh);
  return {c.x, engine::CanvasHeight - c.y};
}

// Sets `key` only when it returns true; callers must not read it otherwise.
static bool MapKey(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_ESCAPE: key = Key::Escape; return true;
    case SDLK_AC_BACK: key = Key::Back; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Return; return true;
    case SDLK_SPACE: key = Key::Space; return true;
    case SDLK_BACKSPACE: key = Key::Backspace; return true;
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_TAB: key = Key::Tab; return true;
    case SDLK_DELETE: key = Key::Delete; return true;
    default: break;
  }
  // SDL's codes for letters and digits run in character order, so an offset is enough. This relies
  // on Key listing its letters from A and its digits from Digit0 in the same order without gaps.
  if (code >= SDLK_a && code <= SDLK_z) {
    key = static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    return true;
  }
  if (code >= SDLK_0 && code <= SDLK_9) {
    key = static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    return true;
  }
  return false;
}

SdlInput::PollResult SdlInput::Poll(SDL_Window* window, SDL_Renderer* renderer, double waitSeconds) {
  PollResult result;
  SDL_Event e;
  if (waitSeconds > 0) {
    // Rounded up, since a wait of 0.4 ms cut to 0 would return at once and make the loop spin.
    int ms = static_cast<int>(std::ceil(waitSeconds * 1000.0));
    // The event that ends the wait has already left the queue, so it is handled here before the
    // rest are drained.
    if (SDL_WaitEventTimeout(&e, ms)) Handle(e, window, renderer, result);
  }
  while (SDL_PollEvent(&e)) Handle(e, window, renderer, result);
  return result;
}

void SdlInput::Handle(const SDL_Event& e, SDL_Window* window, SDL_Renderer* renderer, PollResult& result) {
  engine::Input& input = _world.input();
  // Counted first and taken back below for events without effect, so hovering does not pass for
  // input.
  ++result.events;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: result.quit = true; break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      result.background = true;
      _inBackground = true;
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: _inBackground = false; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MOVED: NoteWindowPlace(window); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          NoteWindowPlace(window);
          UpdateScreenFacts(window, renderer);
          [[fallthrough]];
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED: result.redraw = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          _minimized = false;
          result.redraw = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED: _minimized = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          _unfocused = true;
          // A press that was under way when the window lost the mouse does not stay held.
          if (_mouseDown || input.touchCount() > 0) input.CancelAllTouches();
          // The button's later release is then ignored, as its touch has already been cancelled.
          _mouseDown = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: _unfocused = false; break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // a touch screen's copy of a finger
      if (e.button.button == SDL_BUTTON_LEFT) {
        _mouseDown = true;
        input.BeginTouch(0, ToScreen(window, renderer, e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
        input.MoveTouch(0, ToScreen(window, renderer, e.motion.x, e.motion.y));
      else
        --result.events;  // hovering changes nothing
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
        _mouseDown = false;
        // The touch is moved to the release point first, so that it ends there and not at the last
        // motion event.
        input.MoveTouch(0, ToScreen(window, renderer, e.button.x, e.button.y));
        input.EndTouch(0);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window, &ww, &wh);
      // SDL gives finger positions as fractions of the window, so 0.5 in a window 400 points wide
      // is 200.
      engine::Vector2 p = ToScreen(window, renderer, e.tfinger.x * ww, e.tfinger.y * wh);
      int finger = 1 + static_cast<int>(e.tfinger.fingerId % 1000);  // finger 0 is the mouse
      if (e.type == SDL_FINGERDOWN)
        input.BeginTouch(finger, p);
      else if (e.type == SDL_FINGERMOTION)
        input.MoveTouch(finger, p);
      else {
        input.MoveTouch(finger, p);
        input.EndTouch(finger);
      }
      break;
    }
    case SDL_KEYDOWN: {
      Key key;
      if (e.key.keysym.sym == SDLK_F11) {
        const bool on = !IsFullScreen(window);
        // Key repeats are left out, or holding F11 would keep switching back and forth.
        if (!e.key.repeat && SetFullScreen(window, on)) {
          // Starts the settling time, in which NoteWindowPlace ignores moves and resizes;
          // otherwise the full-screen size could be stored as the windowed one.
          _switched = true;
          _switchedAt = SDL_GetTicks();
          // Back at the size and place it had before, also where no window manager restores them.
          if (!on && _windowed) {
            SDL_SetWindowSize(window, _windowed->width, _windowed->height);
            SDL_SetWindowPosition(window, _windowed->x, _windowed->y);
          }
          UpdateScreenFacts(window, renderer);
          result.redraw = true;
        }
      } else if (!e.key.repeat && MapKey(e.key.keysym.sym, key))
        input.PressKey(key);
      else if (e.key.keysym.sym == SDLK_BACKSPACE)
        input.PressKey(Key::Backspace);  // held: repeats, as in a text field
      break;
    }
    case SDL_TEXTINPUT: input.TypeText(e.text.text); break;
    default: --result.events; break;  // nothing the game sees
  }
  // Recomputed from the flags and not toggled: a minimised window that also lost focus stays
  // paused after it is restored, until the focus returns.
  _world.SetApplicationPaused(Away());
}

void SdlInput::NoteWindowPlace(SDL_Window* window) {
  if (IsFullScreen(window)) return;
  // Unsigned subtraction stays right when the tick counter wraps around.
  if (_switched && SDL_GetTicks() - _switchedAt < SwitchSettleMs) return;
  _switched = false;
  const WindowPlace now = PlaceOf(window);
  // Stops here for an unchanged place, so repeated events do not write the file again.
  if (_windowed == now) return;
  _windowed = now;
  if (keepWindowPlace) WriteWindowPlace(WindowPlaceFile(), now);
}

void UpdateScreenFacts(SDL_Window* window, SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  float ddpi = 0;
  int display = SDL_GetWindowDisplayIndex(window);
  // Falls back to 96 dpi when the display is unknown, the query fails or it reports nothing
  // positive.
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) ddpi = 96;
  SDL_DisplayMode mode{};
  int refresh = (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
                    ? mode.refresh_rate
                    : 60;
  engine::Screen::SetPixelSize(w, h);
  engine::Screen::SetDpi(ddpi);
  engine::Screen::SetSafeArea({0, 0, static_cast<float>(w), static_cast<float>(h)});
  engine::Screen::SetRefreshRate(refresh);
  // SDL's desktop full-screen flag contains this bit too, so both full-screen modes count.
  engine::Screen::SetFullScreen((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0);
  engine::Screen::SetDeviceModel(std::string("Desktop (") + SDL_GetPlatform() + ")");
}

}  // namespace app
