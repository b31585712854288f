#pragma once
// The game's icon, drawn by the game's own art code: the menu's gold-rimmed
// purple plate with a fan of three cards of the classic design on it. Drawn
// afresh at each size (the shapes are paths, the cards are averaged down), so
// every size is as sharp as its pixels allow.

#include "engine/Resources.h"

class AppIcon {
 public:
  // The icon as a square image of `size` pixels (at least 1), transparent
  // outside its rounded plate.
  static engine::Image Draw(int size);
};
