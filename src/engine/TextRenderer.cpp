/*
 * Turns a world label into one text draw item: the camera places the object's matrix, and the
 * label's sizes are scaled to match.
 */
#include "engine/TextRenderer.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace engine {

void TextRenderer::AppendDrawItems(const Camera& camera, std::vector<DrawItem>& out) const {
  if (text.empty() || !transform()) return;
  CanvasPlacement p = camera.Place(transform()->localToWorldMatrix(), Vector3::Zero());
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text = text;
  item.center = p.center;
  // A zero box stays zero at any scale.
  item.size = {boxSize.x * p.scale.x, boxSize.y * p.scale.y};
  item.rotationDegrees = p.rotationDegrees;
  // Follows the vertical scale only, so a horizontal stretch changes the box and not the font
  // size.
  item.fontSize = fontSize * p.scale.y;
  item.color = color;
  item.align = alignment;
  item.bold = bold;
  out.push_back(std::move(item));
}

Tween DoFade(TextRenderer* r, float alpha, float duration) {
  return r ? DoAlphaField(r->gameObject(), r, &r->color, alpha, duration) : Tween{};
}

Tween DoColor(TextRenderer* r, Color to, float duration) {
  return r ? DoColorField(r->gameObject(), r, &r->color, to, duration) : Tween{};
}

}  // namespace engine
