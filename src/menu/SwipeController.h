#pragma once
// Slides a panel sideways with the finger: once the finger has moved more
// than 30 pixels from where it went down, the panel (`uiToSlide`) follows its
// horizontal movement at 1.1 times, kept between minPosX and maxPosX. Short
// touches (taps) never move it.
// The menu does not carry it: the menu's only sideways drags are its paged
// carousels, which FingerTracking drags and turns page by page.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Widget;
}

class SwipeController : public engine::Component {
 public:
  static constexpr float Follow = 1.1f;

  engine::Widget* uiToSlide = nullptr;
  float minPosX = -1000;
  float maxPosX = 0;
  engine::Vector2 touchStartPos;
  engine::Vector2 StartHolder;
  engine::Vector2 touchEndPos;
  engine::Vector2 swipeDelta;
  float swipeThreshold = 30;
  bool isDragging = false;
  bool hasMoved = false;

  void Update() override;

  void SetSwipe(engine::Vector2 position);
  void ResetSwipe();
  void SlideUI(engine::Vector2 delta);
};
