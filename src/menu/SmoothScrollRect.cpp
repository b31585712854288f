/*
 * Lets the base class take its wheel step to learn the target, puts the old position back, then
 * tweens to the target.
 */
#include "menu/SmoothScrollRect.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/WidgetTweens.h"
#include "engine/World.h"

using namespace engine;

void SmoothScrollRect::OnScroll(Vector2 wheel) {
  if (!IsActiveAndEnabled()) return;
  if (!SmoothScrolling) {
    ScrollView::OnScroll(wheel);
    return;
  }
  Vector2 before = normalizedPosition();
  world()->tweens().KillTweensOf(this, true);
  ScrollView::OnScroll(wheel);
  Vector2 after = normalizedPosition();
  // Without this the view would already stand at the target.
  SetNormalizedPosition(before);
  DoNormalizedPosition(this, after, SmoothScrollTime).SetUnscaled(true);
}
