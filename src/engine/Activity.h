#pragma once
// Whether a world needs frames. A window front end redraws at its frame rate
// while something moves and otherwise sleeps until input arrives or the next
// timer falls due; this is what it asks.

#include <limits>

namespace engine {

class World;

struct WorldActivity {
  // Something changes from one frame to the next: a playing tween (delays
  // included), per-frame work of the scheduler (per-frame calls, routines
  // waiting a frame or ready), a touch held or a key or text this frame.
  bool animating = false;
  // Real seconds until the earliest delayed call or timed wait falls due
  // (game-time ones through the time scale; a stopped clock never gets
  // there); infinity when none, zero when already due.
  double secondsUntilDue = std::numeric_limits<double>::infinity();
};

WorldActivity MeasureActivity(World& world);

}  // namespace engine
