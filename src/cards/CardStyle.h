#pragma once
// The look of one built-in card design as the art code reads it: which ground,
// back pattern and suit-icon treatment it uses, its colours, and the layout
// numbers its CardDesign record carries. CardStyle::Of(i) is the table of the
// nine designs listed in CardArt.h; every picture of a design is drawn from its
// style alone, so the same style always gives the same pixels.

#include <array>
#include <cstdint>

#include "engine/Math.h"

struct CardStyle {
  enum class IconStyle { Flat, Shaded, Outlined, Foil, Neon, Inlay, Jewel };
  enum class GroundStyle { Plain, Vignette, Foil, Neon, Wood, Royal };
  enum class BackStyle { Lattice, Triangles, Ornate, Stripes, Honeycomb, Deco, Synthwave, Marquetry, Crown };
  // Icon order (the order of CardDesign::cardIcons).
  enum Suit { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };

  struct SuitInk {
    engine::Color main, light, dark, outline;
  };

  struct CourtInk {
    engine::Color robe, robeDark, trim;
  };

  const char* name;
  engine::Color labelBlack, labelRed;
  // Face ground.
  GroundStyle ground;
  engine::Color groundTop, groundBottom, border, innerLine;
  float borderWidth, cornerRadius;
  // Suits.
  IconStyle icons;
  SuitInk black, red;
  float iconSize;  // fraction of the icon sprite the shape spans
  // Back.
  BackStyle back;
  engine::Color backA, backB, backC, backD;
  // Court pictures.
  engine::Color courtTop, courtBottom, courtFrame, courtLine, skin, hair, gold;
  float courtLineWidth;
  std::array<CourtInk, 4> court;  // icon order
  bool shadedRobes;
  // Layout numbers of the record.
  engine::Vector3 middleIconScale, cardIconPosition, faceIconScale, faceIconPosition;
  bool disableBottomIcon;
  // A four-colour deck: each suit its own ink and label colour (icon order)
  // instead of the red and black pair above.
  bool fourColor = false;
  std::array<SuitInk, 4> suitInks{};
  std::array<engine::Color, 4> suitLabels{};
  // Corner labels: size factor and nudge of the record.
  float labelScale = 1;
  engine::Vector3 labelPosition{0, 0, 0};

  // The style of a design index, clamped into range.
  static const CardStyle& Of(int design);

  static bool IsRed(int suit) { return suit == Diamonds || suit == Hearts; }
  const SuitInk& InkFor(int suit) const {
    if (fourColor) return suitInks[static_cast<size_t>(suit < 0 || suit > 3 ? 0 : suit)];
    return IsRed(suit) ? red : black;
  }

  // 0xRRGGBB with an alpha in 0..1.
  static engine::Color Hex(uint32_t rgb, float alpha = 1);

 private:
  static std::array<CardStyle, 9> MakeTable();
};
