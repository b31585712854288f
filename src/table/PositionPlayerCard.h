#pragma once
// Fits the player's hand to the table canvas's shape when it starts: the
// hand scales with how much wider than 9:16 the canvas is (0.75 to 1.1) and
// sinks a little on tall canvases.

#include "engine/Component.h"

namespace engine {
class Widget;
}

class PositionPlayerCard : public engine::Component {
 public:
  engine::Widget* PlayCanvas = nullptr;
  void Start() override;
  // The scale for a canvas of this size.
  static float Ratio(float width, float height);
};
