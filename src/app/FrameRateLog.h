#pragma once
// The frame rate in the developer log (--fps): frames a second while things
// move at full speed and while only slow drifts go on (drawn at the slow
// rate), with where a frame's time went, every few seconds.

#include "app/FramePacer.h"

namespace app {

class FrameRateLog {
 public:
  // Where a frame's time went: world tick, draw list, drawing, present.
  void Frame(bool drawn, const FramePacer::Plan& plan, double now, const double (&parts)[4]);

 private:
  double _start = 0, _last = 0;
  double _seconds[2] = {0, 0};
  int _frames[2] = {0, 0};
  FramePacer::Plan _lastPlan;
  int _ticks = 0, _drawn = 0, _rests = 0;
  double _parts[4] = {0, 0, 0, 0};
};

}  // namespace app
