#pragma once
// The nine back patterns, one per design: Classic's blue lattice, Modern's
// teal triangles, Vintage's ornate burgundy, Jumbo's stripes, Midnight's
// honeycomb, Gold Foil's art deco, Neon's synthwave, Marquetry's compass star
// and Royal's purple crown. Each fills the whole card-sized back sprite.

#include "cards/CardStyle.h"
#include "engine/Resources.h"

class CardBackArt {
 public:
  // The back of a design, card sized (CardPixelsWide x CardPixelsHigh).
  static engine::Image Draw(const CardStyle& s);
};
