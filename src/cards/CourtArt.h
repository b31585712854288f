#pragma once
// The king, queen and jack pictures: a double-headed figure in the design's
// colours, its upper half (suit mark, robe and collar, the king's sword, the
// queen's flower or the jack's spear, head and headgear) repeated turned half
// a turn, on a framed panel.

#include "cards/CardStyle.h"
#include "engine/Resources.h"

class CourtArt {
 public:
  // One court picture (CourtPixelsWide x CourtPixelsHigh): `suit` in the icon
  // order, `court` 0 king, 1 queen, 2 jack.
  static engine::Image Draw(const CardStyle& s, int suit, int court);
};
