/*
 * Sums frame intervals and phase times until three seconds have passed, writes them to the log as
 * one line, then counts afresh. An interval is booked under the plan from the frame before it,
 * because that plan decided the wait that has just ended.
 */
#include "app/FrameRateLog.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"

namespace app {

void FrameRateLog::Frame(bool drawn, const FramePacer::Plan& plan, double now, const double (&parts)[4]) {
  if (_start == 0) _start = now;
  // A wait for events is no frame interval and would pull the rate down.
  if (_last > 0 && !_lastPlan.rest) {
    int k = _lastPlan.slow ? 1 : 0;
    _seconds[k] += now - _last;
    ++_frames[k];
  }
  _last = now;
  _lastPlan = plan;
  ++_ticks;
  if (drawn) ++_drawn;
  if (plan.rest) ++_rests;
  for (int i = 0; i < 4; ++i) _parts[i] += parts[i];
  double span = now - _start;
  if (span < 3.0) return;
  char line[320];
  double per = 1000.0 / std::max(1, _ticks);
  auto rate = [&](int k) { return _seconds[k] > 0 ? _frames[k] / _seconds[k] : 0.0; };
  std::snprintf(line, sizeof line,
                "Frame rate: %.1f a second while moving (%.1f s of %.1f s), %.1f while drifting (%.1f s); "
                "%d frames drawn, %d ticks, %d rests; per tick %.2f ms world, %.2f ms draw list, %.2f ms "
                "drawing, %.2f ms present",
                rate(0), _seconds[0], span, rate(1), _seconds[1], _drawn, _ticks, _rests, _parts[0] * per,
                _parts[1] * per, _parts[2] * per, _parts[3] * per);
  engine::Log::Info(line);
  // The plan outlives the reset, so the next interval is still booked under the rate it ran at.
  FramePacer::Plan keep = _lastPlan;
  *this = {};
  _start = _last = now;
  _lastPlan = keep;
}

}  // namespace app
