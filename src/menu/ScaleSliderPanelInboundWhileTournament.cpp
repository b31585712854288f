/*
 * A canvas 1080 wide gives 2 * 1080 - 25 = 2135; without one the size stays as laid out.
 */
#include "menu/ScaleSliderPanelInboundWhileTournament.h"

#include "engine/Widget.h"

void ScaleSliderPanelInboundWhileTournament::Start() {
  if (!tournamentCanvas) return;
  if (auto* self = engine::EnsureWidget(*this)) self->size = {2 * tournamentCanvas->RectSize().x - 25, 0};
}
