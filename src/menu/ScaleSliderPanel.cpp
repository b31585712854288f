/*
 * The negative height is measured against the parent, which needs anchors that stretch vertically.
 */
#include "menu/ScaleSliderPanel.h"

#include "engine/Widget.h"

void ScaleSliderPanel::Start() {
  if (!tournamentCanvas) return;
  if (auto* self = engine::EnsureWidget(*this)) self->size = {tournamentCanvas->RectSize().x, -110};
}
