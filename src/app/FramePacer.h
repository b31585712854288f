#pragma once
// How the window's frame loop spends its time. While something moves it runs
// at most 60 frames a second: after each frame it sleeps until the next frame
// is due (with working vsync the present has already waited, so that sleep is
// about zero; without vsync it is what keeps the loop from spinning). While
// only slow drifts go on (a bobbing hint, a pulsing frame, the turn ring:
// nothing moves more than a few pixels a frame) 30 frames a second look the
// same and cost half. When
// nothing moves (no tween, no per-frame work, no touch, and the last frame
// drew exactly what the one before did) it rests: it waits for events, but
// no longer than the next timer of the world and a short check interval, so
// timers fire on time and code that animates from Update without a tween is
// still noticed (its frames differ) and brings the full frame rate back.

#include <vector>

#include "engine/Activity.h"
#include "engine/DrawList.h"

namespace app {

class FramePacer {
 public:
  static constexpr double FramePeriod = 1.0 / 60.0;
  static constexpr double SlowFramePeriod = 1.0 / 30.0;
  static constexpr double RestCheckSeconds = 0.25;
  // Longest frame step while moving: a stall does not make animations jump.
  static constexpr float MaxMovingStep = 0.1f;

  struct Plan {
    bool rest = false;   // wait for events (true) or just sleep until the next frame (false)
    double seconds = 0;  // how long at most
    bool slow = false;   // frames at the slow rate
  };

  // A frame starts at `now` (seconds on any steady clock); returns its time step.
  float BeginFrame(double now);
  // After the frame: what to do until the next one. `changed`: it drew something
  // other than the previous frame; `hadEvents`: input or window events came in;
  // `slowOnly`: all it changed were slow drifts (see FrameChange::largestStep).
  Plan AfterFrame(const engine::WorldActivity& activity, bool changed, bool hadEvents, double now,
                  bool slowOnly = false);

  bool resting() const { return _resting; }

 private:
  double _frameStart = 0;
  bool _started = false;
  bool _resting = false;
};

// What differs between two frames, for drawing only that again.
struct FrameChange {
  static constexpr size_t MaxRegions = 6;
  enum class Kind { None, Region, Everything };
  Kind kind = Kind::Everything;
  // Region: apart boxes (canvas pixels) covering every changed item, before and after.
  std::vector<engine::ClipRect> regions;
  // Region: how far the most changed item went since the last frame, in canvas
  // pixels (a move, a resize, the arc of a turn, a fill, a colour step counted
  // as 100 pixels for a whole channel; a new picture or text counts as far).
  float largestStep = 0;
  static constexpr float SlowStepPixels = 3;
  bool SlowOnly() const { return kind == Kind::Region && largestStep <= SlowStepPixels; }
};

// Items are compared in order; a change in their number or order, of the
// background or of a text wrapped over lines (which may run past its box) is
// Everything, and so is a region that covers much of the canvas anyway.
FrameChange CompareFrames(const engine::DrawList& before, const engine::DrawList& after);

}  // namespace app
