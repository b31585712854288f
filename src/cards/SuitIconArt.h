#pragma once
// The four suit shapes and the ways a design paints them (flat, shaded,
// outlined, foil, neon, wood inlay, jewel). The shapes serve the suit icon
// sprites and, drawn small, the backs' medallions and the court pictures'
// corner marks.

#include "cards/CardStyle.h"
#include "engine/Painter.h"

class SuitIconArt {
 public:
  // A suit shape (CardStyle::Suit order) centred at `c`, `half` pixels from
  // the centre to its tips.
  static void PaintSuit(engine::Painter& p, int suit, engine::Vector2 c, float half, CardStyle::IconStyle style,
                        const CardStyle::SuitInk& ink);
  // Four small suits around a point (spade top, heart right, club bottom, diamond left).
  static void PaintRosette(engine::Painter& p, engine::Vector2 c, float distance, float half,
                           CardStyle::IconStyle style, const CardStyle::SuitInk& black, const CardStyle::SuitInk& red);
  // The design's icon sprite picture of one suit (IconPixels square).
  static engine::Image DrawIcon(const CardStyle& s, int suit);
};
