#pragma once
// Sizes the strip that holds the joining screen and the bracket when it
// starts: the canvas's width plus four slider panels plus 100 pixels.
// Waits for the tournament panel, whose joining strip will carry it.

#include "engine/Component.h"

namespace engine {
class Widget;
}

class ScaleSliderPanelInboundWhileJoin : public engine::Component {
 public:
  engine::Widget* tournamentCanvas = nullptr;
  engine::Widget* SliderPanel = nullptr;
  void Start() override;
};
