#pragma once
// A design's face-up card: the ground sprite (paper, border and inner lines),
// and a whole card composed from a design record the way the card template
// lays it out, with the value labels drawn as single-stroke glyphs. The
// composed face is the design choosers' preview.

#include "cards/CardDesign.h"
#include "cards/CardStyle.h"
#include "cards/CardType.h"
#include "engine/Resources.h"

class CardFaceArt {
 public:
  // The face ground of a design, card sized (CardPixelsWide x CardPixelsHigh).
  static engine::Image DrawGround(const CardStyle& s);
  // One face-up card of `design` (see CardArt::RenderCardFace).
  static engine::Image Render(const CardDesign& design, CardType type, int value);
};
