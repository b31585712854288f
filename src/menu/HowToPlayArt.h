#pragma once
// Small card pictures for the how-to-play pages, drawn by the game's own
// card art in the player's chosen design and cached per card.

#include "cards/CardType.h"
#include "engine/Resources.h"

class HowToPlayArt {
 public:
  // The face of one card (value 1..13), at the card's native 240 x 336 pixels.
  static engine::SpritePtr Card(CardType type, int value);
  // The back of the chosen design.
  static engine::SpritePtr Back();
};
