/*
 * Turns a sprite and its object's transform into one draw item for a camera. The fade and colour
 * tweens write straight into the renderer's `color`, which the next AppendDrawItems copies into
 * its item.
 */
#include "engine/SpriteRenderer.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace engine {

void SpriteRenderer::AppendDrawItems(const Camera& camera, std::vector<DrawItem>& out) const {
  // Without a loaded picture or a transform nothing is added.
  if (!sprite || !sprite->image || !transform()) return;
  Vector2 size = sprite->WorldSize();
  // The rectangle's centre relative to the pivot; a flip mirrors the picture about the pivot.
  Vector3 center{(0.5f - sprite->pivot.x) * size.x * (flipX ? -1.0f : 1.0f),
                 (0.5f - sprite->pivot.y) * size.y * (flipY ? -1.0f : 1.0f), 0};
  CanvasPlacement p = camera.Place(transform()->localToWorldMatrix(), center);
  DrawItem item;
  item.kind = DrawItem::Kind::Sprite;
  item.sprite = sprite;
  item.center = p.center;
  item.size = {size.x * p.scale.x, size.y * p.scale.y};
  item.rotationDegrees = p.rotationDegrees;
  // Two mirrorings cancel out: a flipped sprite under a mirrored placement is drawn unflipped.
  item.flipX = flipX != p.mirrored;
  item.flipY = flipY;
  item.color = color;
  out.push_back(std::move(item));
}

Tween DoFade(SpriteRenderer* r, float alpha, float duration) {
  return r ? DoAlphaField(r->gameObject(), r, &r->color, alpha, duration) : Tween{};
}

Tween DoColor(SpriteRenderer* r, Color to, float duration) {
  return r ? DoColorField(r->gameObject(), r, &r->color, to, duration) : Tween{};
}

}  // namespace engine
