#pragma once
// Slides a panel up by slideDistance and back to where it was laid out
// (out-quadratic away, in-quadratic back, `duration` each way).
// The menu does not carry it: no control there slides a panel away and back
// (its panels open and close by fading).

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Widget;
}

class PanelSlider : public engine::Component {
 public:
  engine::Widget* rectTransform = nullptr;
  engine::Vector2 originalPosition;
  float slideDistance = 1000;
  float duration = 0.7f;

  void Awake() override;
  void SlidePanel();
};
