#pragma once
// A text label in the world (a value on a card, a name at the table), drawn
// at its object's world transform. The label's box is centred on the object;
// the alignment places the text within it. With no box size the text is not
// wrapped and the alignment is about the object's position (Left starts
// there, Right ends there, Center centres on it).

#include <string>

#include "engine/Rendering.h"
#include "engine/Tween.h"

namespace engine {

class TextRenderer : public Renderer {
 public:
  TextRenderer() = default;
  explicit TextRenderer(std::string text_, float fontSize_ = 0.5f) : text(std::move(text_)), fontSize(fontSize_) {}

  std::string text;
  float fontSize = 0.5f;  // world units (scaled with the object)
  Color color = Color::White();
  TextAlign alignment = TextAlign::Center;
  bool bold = false;
  Vector2 boxSize;  // world units; zero: no box

  void AppendDrawItems(const Camera& camera, std::vector<DrawItem>& out) const override;
};

Tween DoFade(TextRenderer* renderer, float alpha, float duration);
Tween DoColor(TextRenderer* renderer, Color to, float duration);

}  // namespace engine
