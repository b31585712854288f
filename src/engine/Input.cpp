/*
 * Turns raw touch, key and text events into a snapshot that changes once per frame. The injecting
 * calls just append to one queue; BeginFrame ages the touches of the last frame, then plays the
 * queue against them in order. A touch event that would give its finger a second phase change in
 * the frame is refused and goes back into the queue. Keys and text have no such limit and are
 * consumed at once.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

bool HasTransitioned(const Touch& t) { return t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved; }

bool IsOver(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

}  // namespace

void Input::BeginFrame() { BeginFrame(_now + 1.0 / 60.0); }

void Input::BeginFrame(double realTime) {
  _now = realTime;
  // Ended touches go first, having been visible for one frame. The rest become Stationary, which
  // is what allows an event below to change their phase again.
  _touches.erase(std::remove_if(_touches.begin(), _touches.end(), IsOver), _touches.end());
  for (Touch& t : _touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  _keysDown.reset();
  _typed.clear();

  // Events keep their order per finger: once one has to wait, the rest of that finger's wait too.
  std::vector<Event> later;
  // Example: Begin, Move and End of finger 0 arrive together. This frame shows Began, and Move
  // waits with End blocked behind it. The next shows Moved, the third Ended, and the fourth drops
  // the touch.
  std::vector<int> waiting;
  for (Event& e : _pending) {
    if (e.kind == EventKind::Key) {
      _keysDown.set(static_cast<size_t>(e.key));
      continue;
    }
    if (e.kind == EventKind::Text) {
      _typed += e.text;
      continue;
    }
    bool blocked = std::find(waiting.begin(), waiting.end(), e.fingerId) != waiting.end();
    if (blocked || !ApplyTouchEvent(e)) {
      if (!blocked) waiting.push_back(e.fingerId);
      later.push_back(std::move(e));
    }
  }
  _pending = std::move(later);
}

Touch* Input::Find(int fingerId) {
  for (Touch& t : _touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Input::ApplyTouchEvent(const Event& e) {
  Touch* t = Find(e.fingerId);
  switch (e.kind) {
    case EventKind::Begin: {
      if (t && IsOver(*t)) return false;  // the old touch is still being reported this frame
      if (t) {
        // A second down without an up in between: the first touch was lost.
        if (HasTransitioned(*t)) return false;
        // The lost touch is reported as Canceled this frame while the new Begin waits; next frame
        // the old one is erased and the Begin finds the finger free.
        t->phase = TouchPhase::Canceled;
        return false;
      }
      Touch n;
      n.fingerId = e.fingerId;
      n.position = e.position;
      n.phase = TouchPhase::Began;
      // Both times are frame times: a tap ended at 1.0 s and a touch begun at 1.4 s are 0.4 s
      // apart, within the limit, so the count goes from 1 to 2 if the place is near enough.
      bool follows =
          _now - _lastTapEnd <= MultiTapSeconds && (e.position - _lastTapPosition).Length() <= MultiTapPixels;
      n.tapCount = follows ? _lastTapCount + 1 : 1;
      _touches.push_back(n);
      return true;
    }
    case EventKind::Move: {
      if (!t || IsOver(*t)) return !t;  // a move with no touch down is dropped
      if (t->phase == TouchPhase::Began) return false;
      if (e.position == t->position) return true;
      // Several moves in one frame add up, so the delta spans the whole way since the last frame.
      t->deltaPosition = t->deltaPosition + (e.position - t->position);
      t->position = e.position;
      t->phase = TouchPhase::Moved;
      return true;
    }
    case EventKind::End:
    case EventKind::Cancel: {
      if (!t) return true;  // nothing down: dropped
      if (IsOver(*t) || HasTransitioned(*t)) return false;
      t->phase = e.kind == EventKind::End ? TouchPhase::Ended : TouchPhase::Canceled;
      // A cancelled touch leaves the tap record alone, so it neither counts as a tap nor starts a
      // series.
      if (e.kind == EventKind::End) {
        _lastTapEnd = _now;
        _lastTapPosition = t->position;
        _lastTapCount = t->tapCount;
      }
      return true;
    }
    default: return true;
  }
}

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    Log::Warning("Input: no touch at index " + std::to_string(index) + " (" + std::to_string(touchCount()) + " down)");
    return {};
  }
  return _touches[static_cast<size_t>(index)];
}

bool Input::GetKeyDown(Key key) const {
  if (key == Key::Escape || key == Key::Back)
    return _keysDown.test(static_cast<size_t>(Key::Escape)) || _keysDown.test(static_cast<size_t>(Key::Back));
  int k = static_cast<int>(key);
  return k >= 0 && k < KeyCount && _keysDown.test(static_cast<size_t>(k));
}

void Input::Queue(EventKind kind, int fingerId, Vector2 position) {
  Event e;
  e.kind = kind;
  e.fingerId = fingerId;
  e.position = position;
  _pending.push_back(std::move(e));
}

void Input::BeginTouch(int fingerId, Vector2 p) { Queue(EventKind::Begin, fingerId, p); }
void Input::MoveTouch(int fingerId, Vector2 p) { Queue(EventKind::Move, fingerId, p); }
void Input::EndTouch(int fingerId) { Queue(EventKind::End, fingerId, {}); }
void Input::CancelTouch(int fingerId) { Queue(EventKind::Cancel, fingerId, {}); }

void Input::CancelAllTouches() {
  std::vector<int> fingers;
  for (const Touch& t : _touches)
    if (!IsOver(t)) fingers.push_back(t.fingerId);
  // Begins still in the queue count too, since their touches would otherwise come down after the
  // cancel. The cancels are queued behind them, one per finger.
  for (const Event& e : _pending)
    if (e.kind == EventKind::Begin) fingers.push_back(e.fingerId);
  std::sort(fingers.begin(), fingers.end());
  fingers.erase(std::unique(fingers.begin(), fingers.end()), fingers.end());
  for (int f : fingers) CancelTouch(f);
}

void Input::PressKey(Key key) {
  int k = static_cast<int>(key);
  // BeginFrame uses the key as a bit index without checking, so the range must be enforced before
  // queueing.
  if (k < 0 || k >= KeyCount) {
    Log::Warning("Input: ignored an unknown key code " + std::to_string(k));
    return;
  }
  Event e;
  e.kind = EventKind::Key;
  e.key = key;
  _pending.push_back(std::move(e));
}

void Input::TypeText(const std::string& utf8) {
  SanitizedUtf8 clean = SanitizeUtf8(utf8, {.dropControls = true});
  if (clean.dropped > 0) Log::Warning("Input: dropped control characters or malformed UTF-8 from typed text");
  if (clean.text.empty()) return;
  Event e;
  e.kind = EventKind::Text;
  e.text = std::move(clean.text);
  _pending.push_back(std::move(e));
}

}  // namespace engine
