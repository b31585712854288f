#pragma once
// Sizes the tournament's sliding strip to its canvas when it starts: as wide
// as the canvas, 110 pixels shorter than its parent.
// Waits for the tournament panel, whose sliding strip will carry it.

#include "engine/Component.h"

namespace engine {
class Widget;
}

class ScaleSliderPanel : public engine::Component {
 public:
  engine::Widget* tournamentCanvas = nullptr;
  void Start() override;
};
