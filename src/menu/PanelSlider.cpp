/*
 * Plays two local moves in a row, the second started by the first one's completion callback.
 */
#include "menu/PanelSlider.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/Widget.h"

using namespace engine;

void PanelSlider::Awake() {
  rectTransform = EnsureWidget(*this);
  if (rectTransform) originalPosition = rectTransform->anchoredPosition();
}

void PanelSlider::SlidePanel() {
  if (!rectTransform) return;
  Transform* t = transform();
  // Both ends come from the position stored in Awake, not the current one, so a second call in
  // mid-slide does not shift the resting place; z keeps its present value.
  float z = t->localPosition().z;
  Vector3 home{originalPosition.x, originalPosition.y, z};
  Vector3 raised{originalPosition.x, originalPosition.y + slideDistance, z};
  float back = duration;
  DoLocalMove(t, raised, duration).SetEase(Ease::OutQuad).OnComplete([t, home, back] {
    DoLocalMove(t, home, back).SetEase(Ease::InQuad);
  });
}
