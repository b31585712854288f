#pragma once
// The look of one built-in card design as the art code reads it: which ground,
// back pattern and suit-icon treatment it uses, its colours, and the layout
// numbers its CardDesign record carries. CardStyle::Of(i) is the table of the
// nine designs listed in CardArt.h; every picture of a design is drawn from its
// style alone, so the same style always gives the same pixels. A CardStyle
// left at its defaults is the Classic design.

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

  // Every default below is the Classic design's; the other designs name only
  // what they change (CardStyle.cpp).
  const char* name = "Classic";
  engine::Color labelBlack = Hex(0x1A1A1A), labelRed = Hex(0xC8102E);
  // Face ground.
  GroundStyle ground = GroundStyle::Plain;
  engine::Color groundTop = Hex(0xFFFFFF), groundBottom = Hex(0xF4F4F2), border = Hex(0xB8B8B8),
                innerLine = engine::Color::Clear();
  float borderWidth = 1.6f, cornerRadius = 14;
  // Suits.
  IconStyle icons = IconStyle::Shaded;
  SuitInk black{Hex(0x1A1A1A), Hex(0x4A4A4A), Hex(0x000000), Hex(0x000000)};
  SuitInk red{Hex(0xC8102E), Hex(0xE8455A), Hex(0x8E0B20), Hex(0x7A0A1B)};
  float iconSize = 0.875f;  // fraction of the icon sprite the shape spans
  // Back.
  BackStyle back = BackStyle::Lattice;
  engine::Color backA = Hex(0xFFFFFF), backB = Hex(0x1E3F8F), backC = Hex(0x142C66), backD = Hex(0xFFFFFF);
  // Court pictures.
  engine::Color courtTop = Hex(0xFFFDF6), courtBottom = Hex(0xFFF6DF), courtFrame = Hex(0x1E3F8F),
                courtLine = Hex(0x1A1A1A), skin = Hex(0xFBE1C6), hair = Hex(0xE3A92B), gold = Hex(0xEDB92E);
  float courtLineWidth = 1.3f;
  std::array<CourtInk, 4> court{CourtInk{Hex(0x1E3F8F), Hex(0x142C66), Hex(0xC8102E)},
                                CourtInk{Hex(0xC8102E), Hex(0x8E0B20), Hex(0xEDB92E)},
                                CourtInk{Hex(0xC8102E), Hex(0x1E3F8F), Hex(0xEDB92E)},
                                CourtInk{Hex(0x1E3F8F), Hex(0x1A1A1A), Hex(0xEDB92E)}};  // icon order
  bool shadedRobes = false;
  // Layout numbers of the record.
  engine::Vector3 middleIconScale{3.6f, 3.6f, 1}, cardIconPosition{0, 0, 0}, faceIconScale{1, 1, 1},
      faceIconPosition{0, 0, 0};
  bool disableBottomIcon = false;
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
  static constexpr engine::Color Hex(uint32_t rgb, float alpha = 1) {
    return engine::Color::Rgb(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                              static_cast<int>(rgb & 0xFF), static_cast<int>(alpha * 255.0f + 0.5f));
  }

 private:
  static std::array<CardStyle, 9> MakeTable();
};
