#pragma once
// Dims a paged carousel's arrow while there is no page on its side: the left
// arrow on the first page, the right one on the last. The page on show is read
// from the carousel's dots (the one showing the active dot), so the arrows
// follow turns by button and by drag alike.

#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"

class PageArrows : public engine::Component {
 public:
  const std::vector<engine::UiImage*>* dots = nullptr;
  engine::SpritePtr activeDot;
  engine::UiImage* left = nullptr;
  engine::UiImage* right = nullptr;

  static constexpr float DimAlpha = 0.35f;

  void Update() override;
  // The page on show (-1 when no dot is active).
  int Shown() const;
};
