/*
 * Condenses a world's tweens, scheduler, input and clock into two answers: whether the next frame
 * is needed, and how long a sleep may last.
 */
#include "engine/Activity.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace engine {

WorldActivity MeasureActivity(World& world) {
  WorldActivity a;
  const Input& input = world.input();
  a.animating = world.tweens().PlayingCount() > 0 || world.scheduler().HasWorkNextFrame() || input.touchCount() > 0 ||
                input.anyKeyDown() || !input.inputString().empty();
  double real = world.scheduler().RealSecondsUntilNextDue();
  double game = world.scheduler().GameSecondsUntilNextDue();
  // Game seconds become real ones by division: 3 at scale 2 are due in 1.5.
  float scale = world.time().timeScale();
  if (scale > 0)
    game /= scale;
  else
    game = std::numeric_limits<double>::infinity();
  // Overdue timers count as due now.
  a.secondsUntilDue = std::max(0.0, std::min(real, game));
  return a;
}

}  // namespace engine
