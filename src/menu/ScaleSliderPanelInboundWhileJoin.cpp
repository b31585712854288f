/*
 * With a canvas 1080 wide and a slider panel 200 wide, the strip becomes 1080 + 800 + 100 = 1980.
 */
#include "menu/ScaleSliderPanelInboundWhileJoin.h"

#include "engine/Widget.h"

void ScaleSliderPanelInboundWhileJoin::Start() {
  if (!tournamentCanvas || !SliderPanel) return;
  if (auto* self = engine::EnsureWidget(*this))
    self->size = {tournamentCanvas->RectSize().x + 4 * SliderPanel->RectSize().x + 100, 0};
}
