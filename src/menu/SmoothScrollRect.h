#pragma once
// A scroll view whose wheel steps glide: the position the ordinary step
// would jump to is reached over SmoothScrollTime (real time) instead.

#include "engine/ScrollView.h"

class SmoothScrollRect : public engine::ScrollView {
 public:
  bool SmoothScrolling = true;
  float SmoothScrollTime = 0.08f;

  void OnScroll(engine::Vector2 wheel) override;
};
