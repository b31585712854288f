#pragma once
// A scroll view whose wheel steps glide: the position the ordinary step
// would jump to is reached over SmoothScrollTime (real time) instead.
// The menu does not carry it yet: it has no scroll view (the league panel's
// list will be the first), and the window passes no scroll wheel on.

#include "engine/ScrollView.h"

class SmoothScrollRect : public engine::ScrollView {
 public:
  bool SmoothScrolling = true;
  float SmoothScrollTime = 0.08f;

  void OnScroll(engine::Vector2 wheel) override;
};
