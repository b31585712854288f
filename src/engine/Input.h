#pragma once
// Touches and key presses, one consistent snapshot per frame. The window
// layer (or a test) injects raw events at any time; they take effect at the
// next BeginFrame, which the World calls first in every Tick, and the
// snapshot then stays as it is until the next BeginFrame.
//
// Positions are screen pixels on the 1080 x 1920 reference canvas, origin
// bottom-left, y up. A mouse is finger 0. Each touch changes phase at most
// once per frame (Began, then Moved or Stationary, then Ended or Canceled);
// events that arrive faster wait for the following frames, so a tap that
// begins and ends between two frames is still seen as Began, then Ended. An
// ended or cancelled touch is gone the frame after.

#include <bitset>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Canceled;
  int tapCount = 0;  // 1 for a single tap, 2 for a quick second tap near the first, ...
};

// Back is the Android back button; it counts as Escape and Escape as Back.
enum class Key {
  Escape,
  Back,
  Return,
  Space,
  Backspace,
  Tab,
  Delete,
  Left,
  Right,
  Up,
  Down,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
};
constexpr int KeyCount = static_cast<int>(Key::Digit9) + 1;

class Input {
 public:
  // A second tap counts (tapCount 2, ...) when it begins this soon after the
  // previous tap ended and this close to it.
  static constexpr double MultiTapSeconds = 0.5;
  static constexpr float MultiTapPixels = 60.0f;

  // --- frame (the World calls these)
  // Applies the events injected since the last frame. `realTime` is the real
  // clock in seconds (for tap counting); without it each frame counts 1/60 s.
  void BeginFrame();
  void BeginFrame(double realTime);
  // Nothing is pending at the end of a frame: the snapshot stays readable until
  // the next BeginFrame, and events injected meanwhile wait for it.
  void EndFrame() {}

  // --- this frame's snapshot
  int touchCount() const { return static_cast<int>(_touches.size()); }
  // Touches in the order they began; out of range gives a touch with fingerId -1 (and a warning).
  Touch GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return _touches; }
  bool GetKeyDown(Key key) const;  // pressed this frame
  bool anyKeyDown() const { return _keysDown.any(); }
  // Text typed this frame, UTF-8 (printable characters only; Backspace and
  // Return arrive as keys).
  const std::string& inputString() const { return _typed; }

  // --- injection (window layer, tests)
  void BeginTouch(int fingerId, Vector2 screenPosition);
  void MoveTouch(int fingerId, Vector2 screenPosition);
  void EndTouch(int fingerId);
  void CancelTouch(int fingerId);
  void CancelAllTouches();  // e.g. the window lost focus
  void PressKey(Key key);
  void TypeText(const std::string& utf8);

 private:
  enum class EventKind { Begin, Move, End, Cancel, Key, Text };
  struct Event {
    EventKind kind = EventKind::Key;
    int fingerId = 0;
    Vector2 position;
    Key key = Key::Escape;
    std::string text;
  };
  void Queue(EventKind kind, int fingerId, Vector2 position);
  Touch* Find(int fingerId);
  // Applies one touch event; false when it has to wait for the next frame.
  bool ApplyTouchEvent(const Event& e);

  std::vector<Event> _pending;
  std::vector<Touch> _touches;
  std::bitset<KeyCount> _keysDown;
  std::string _typed;
  double _now = 0;
  double _lastTapEnd = -1e9;
  Vector2 _lastTapPosition;
  int _lastTapCount = 0;
};

}  // namespace engine
