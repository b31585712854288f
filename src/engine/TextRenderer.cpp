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
  item.size = {boxSize.x * p.scale.x, boxSize.y * p.scale.y};
  item.rotationDegrees = p.rotationDegrees;
  item.fontSize = fontSize * p.scale.y;
  item.color = color;
  item.align = alignment;
  item.bold = bold;
  out.push_back(std::move(item));
}

Tween DoFade(TextRenderer* r, float alpha, float duration) {
  if (!r) return {};
  return DoFloat(
      r->gameObject(), r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, alpha, duration);
}

Tween DoColor(TextRenderer* r, Color to, float duration) {
  if (!r) return {};
  return DoColor(
      r->gameObject(), r, [r] { return r->color; }, [r](Color c) { r->color = c; }, to, duration);
}

}  // namespace engine
