#pragma once
// Sizes the strip of a running tournament when it starts: twice the canvas's
// width less 25 pixels.
// Waits for the tournament panel, whose bracket strip will carry it.

#include "engine/Component.h"

namespace engine {
class Widget;
}

class ScaleSliderPanelInboundWhileTournament : public engine::Component {
 public:
  engine::Widget* tournamentCanvas = nullptr;
  void Start() override;
};
