#pragma once
// Keeps a rectangle clear of the screen's notch and rounded corners: when
// created, its upper-right anchor moves to the safe area's upper-right corner
// (as a share of the screen, plus a little headroom); the lower-left anchor
// stays as laid out.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Screen.h"

namespace engine {
class Widget;
}

class SafeArea : public engine::Component {
 public:
  static constexpr float TopHeadroom = 0.018f;

  engine::Widget* _rectTransform = nullptr;
  engine::ScreenRect _safeArea;
  engine::Vector2 _minAnchor;
  engine::Vector2 _maxAnchor;

  void Awake() override;
};
