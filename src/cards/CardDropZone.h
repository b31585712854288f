#pragma once
// A place on the table a dragged card can be dropped on and that first has a
// say in whether it takes the card: each spread area carries one (its object
// tagged "SpreadTable"), and a dragged card asks it while it hovers over it.

#include "engine/Component.h"

class Card;

class CardDropZone : public engine::Component {
 public:
  // Would the card fit here (nothing changes)?
  virtual bool CheckCard(Card* card) = 0;
  // Nothing lies here yet (a card dropped on it is not refused, just not laid).
  virtual bool IsEmptyZone() const { return false; }
};
