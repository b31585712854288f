#pragma once
// A sprite drawn at its object's world transform: the image's pixel size
// divided by the sprite's pixelsPerUnit gives its size in world units, times
// the object's world scale. The pivot of the sprite sits on the object's
// position. Tinted (and faded) by `color`.

#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "engine/Tween.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpritePtr sprite_, int order = 0) : sprite(std::move(sprite_)) { sortingOrder = order; }

  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  // The sprite's size in world units before the object's scale (zero without a sprite).
  Vector2 spriteSize() const { return sprite ? sprite->WorldSize() : Vector2{}; }
  void AppendDrawItems(const Camera& camera, std::vector<DrawItem>& out) const override;
};

// Fades the tint's alpha / changes the whole tint; destroying the object kills the tween.
Tween DoFade(SpriteRenderer* renderer, float alpha, float duration);
Tween DoColor(SpriteRenderer* renderer, Color to, float duration);

}  // namespace engine
