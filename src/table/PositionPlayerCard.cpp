/*
 * Applies one scale and one downward shift to the hand, both derived from the canvas size.
 */
#include "table/PositionPlayerCard.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Widget.h"

using namespace engine;

float PositionPlayerCard::Ratio(float width, float height) {
  // Written as negated comparisons so that NaN, like zero or a negative size, gives the neutral
  // scale 1.
  if (!(width > 0) || !(height > 0)) return 1;
  // 1080x1920 gives 1; 1080x2400 gives 1 / 1.25 = 0.8.
  return std::clamp((width / 1080.0f) / (height / 1920.0f), 0.75f, 1.1f);
}

void PositionPlayerCard::Start() {
  if (!PlayCanvas) return;
  Vector2 size = PlayCanvas->RectSize();
  float r = Ratio(size.x, size.y);
  transform()->SetLocalScale(transform()->localScale() * r);
  float y = transform()->localPosition().y;
  // Sinks only when r is below 0.95: at 0.8 the drop is 0.15 * 0.5 = 0.075. x and z are reset to
  // 0.
  transform()->SetLocalPosition({0, y - (0.95f - std::min(r, 0.95f)) * 0.5f, 0});
}
