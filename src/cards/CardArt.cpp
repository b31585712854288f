#include "cards/CardArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/Painter.h"

using engine::Color;
using engine::Image;
using engine::Paint;
using engine::Painter;
using engine::Path;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = engine::Pi;
constexpr int kW = CardLayout::CardPixelsWide;
constexpr int kH = CardLayout::CardPixelsHigh;
constexpr int kCourtW = CardLayout::CourtPixelsWide;
constexpr int kCourtH = CardLayout::CourtPixelsHigh;
constexpr int kIcon = CardLayout::IconPixels;

// Icon order (the order of CardDesign::cardIcons).
enum Suit { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };
constexpr const char* kSuitNames[4] = {"Clubs", "Diamonds", "Hearts", "Spades"};
constexpr const char* kCourtNames[3] = {"King", "Queen", "Jack"};
bool IsRed(int suit) { return suit == Diamonds || suit == Hearts; }

Color Hex(uint32_t rgb, float alpha = 1) {
  return Color::Rgb(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                    static_cast<int>(rgb & 0xFF), static_cast<int>(alpha * 255.0f + 0.5f));
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// Small deterministic hash in [0, 1).
float Hash(int a, int b, int c = 0) {
  uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^
               static_cast<uint32_t>(c) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// ---------------------------------------------------------------------------
// Styles

enum class IconStyle { Flat, Shaded, Outlined, Foil, Neon, Inlay, Jewel };
enum class GroundStyle { Plain, Vignette, Foil, Neon, Wood, Royal };
enum class BackStyle { Lattice, Triangles, Ornate, Stripes, Honeycomb, Deco, Synthwave, Marquetry, Crown };

struct SuitInk {
  Color main, light, dark, outline;
};

struct CourtInk {
  Color robe, robeDark, trim;
};

struct Style {
  const char* name;
  Color labelBlack, labelRed;
  // Face ground.
  GroundStyle ground;
  Color groundTop, groundBottom, border, innerLine;
  float borderWidth, cornerRadius;
  // Suits.
  IconStyle icons;
  SuitInk black, red;
  float iconSize;  // fraction of the icon sprite the shape spans
  // Back.
  BackStyle back;
  Color backA, backB, backC, backD;
  // Court pictures.
  Color courtTop, courtBottom, courtFrame, courtLine, skin, hair, gold;
  float courtLineWidth;
  std::array<CourtInk, 4> court;  // icon order
  bool shadedRobes;
  // Layout numbers of the record.
  Vector3 middleIconScale, cardIconPosition, faceIconScale, faceIconPosition;
  bool disableBottomIcon;
};

const SuitInk& InkFor(const Style& s, int suit) { return IsRed(suit) ? s.red : s.black; }

std::array<Style, CardArt::DesignCount> MakeStyles() {
  std::array<Style, CardArt::DesignCount> st{};
  const Vector3 one{1, 1, 1};

  Style& classic = st[0];
  classic.name = "Classic";
  classic.labelBlack = Hex(0x1A1A1A);
  classic.labelRed = Hex(0xC8102E);
  classic.ground = GroundStyle::Plain;
  classic.groundTop = Hex(0xFFFFFF);
  classic.groundBottom = Hex(0xF4F4F2);
  classic.border = Hex(0xB8B8B8);
  classic.innerLine = Color::Clear();
  classic.borderWidth = 1.6f;
  classic.cornerRadius = 14;
  classic.icons = IconStyle::Shaded;
  classic.black = {Hex(0x1A1A1A), Hex(0x4A4A4A), Hex(0x000000), Hex(0x000000)};
  classic.red = {Hex(0xC8102E), Hex(0xE8455A), Hex(0x8E0B20), Hex(0x7A0A1B)};
  classic.iconSize = 0.875f;
  classic.back = BackStyle::Lattice;
  classic.backA = Hex(0xFFFFFF);
  classic.backB = Hex(0x1E3F8F);
  classic.backC = Hex(0x142C66);
  classic.backD = Hex(0xFFFFFF);
  classic.courtTop = Hex(0xFFFDF6);
  classic.courtBottom = Hex(0xFFF6DF);
  classic.courtFrame = Hex(0x1E3F8F);
  classic.courtLine = Hex(0x1A1A1A);
  classic.skin = Hex(0xFBE1C6);
  classic.hair = Hex(0xE3A92B);
  classic.gold = Hex(0xEDB92E);
  classic.courtLineWidth = 1.3f;
  classic.court = {CourtInk{Hex(0x1E3F8F), Hex(0x142C66), Hex(0xC8102E)},
                   CourtInk{Hex(0xC8102E), Hex(0x8E0B20), Hex(0xEDB92E)},
                   CourtInk{Hex(0xC8102E), Hex(0x1E3F8F), Hex(0xEDB92E)},
                   CourtInk{Hex(0x1E3F8F), Hex(0x1A1A1A), Hex(0xEDB92E)}};
  classic.shadedRobes = false;
  classic.middleIconScale = {3.6f, 3.6f, 1};
  classic.cardIconPosition = {0, 0, 0};
  classic.faceIconScale = one;
  classic.faceIconPosition = {0, 0, 0};
  classic.disableBottomIcon = false;

  Style& modern = st[1];
  modern = classic;
  modern.name = "Modern";
  modern.labelBlack = Hex(0x222831);
  modern.labelRed = Hex(0xE63946);
  modern.groundTop = Hex(0xFBFBFB);
  modern.groundBottom = Hex(0xFBFBFB);
  modern.border = Hex(0xE2E4E8);
  modern.borderWidth = 1.2f;
  modern.cornerRadius = 18;
  modern.icons = IconStyle::Flat;
  modern.black = {Hex(0x222831), Hex(0x393E46), Hex(0x111111), Hex(0x111111)};
  modern.red = {Hex(0xE63946), Hex(0xF26B75), Hex(0xB02A35), Hex(0xB02A35)};
  modern.iconSize = 0.84f;
  modern.back = BackStyle::Triangles;
  modern.backA = Hex(0xFBFBFB);
  modern.backB = Hex(0x0F766E);
  modern.backC = Hex(0x14B8A6);
  modern.backD = Hex(0x115E59);
  modern.courtTop = Hex(0xEEF2F6);
  modern.courtBottom = Hex(0xEEF2F6);
  modern.courtFrame = Color::Clear();
  modern.courtLine = Color::Clear();
  modern.skin = Hex(0xF6D2B3);
  modern.hair = Hex(0x3D2B1F);
  modern.gold = Hex(0xE9C46A);
  modern.courtLineWidth = 0;
  modern.court = {CourtInk{Hex(0x2A9D8F), Hex(0x21867A), Hex(0xE9C46A)},
                  CourtInk{Hex(0xF4A261), Hex(0xE07B39), Hex(0x264653)},
                  CourtInk{Hex(0xE63946), Hex(0xC1272F), Hex(0xE9C46A)},
                  CourtInk{Hex(0x264653), Hex(0x1B343D), Hex(0xE9C46A)}};
  modern.middleIconScale = {3.3f, 3.3f, 1};
  modern.cardIconPosition = {0, -0.02f, 0};

  Style& vintage = st[2];
  vintage = classic;
  vintage.name = "Vintage";
  vintage.labelBlack = Hex(0x3B2A1A);
  vintage.labelRed = Hex(0x9B2226);
  vintage.ground = GroundStyle::Vignette;
  vintage.groundTop = Hex(0xF7EFDC);
  vintage.groundBottom = Hex(0xE6D5B2);
  vintage.border = Hex(0x8B6B45);
  vintage.innerLine = Hex(0xB89B72);
  vintage.borderWidth = 1.6f;
  vintage.cornerRadius = 12;
  vintage.icons = IconStyle::Outlined;
  vintage.black = {Hex(0x3B2A1A), Hex(0x5C4630), Hex(0x24180D), Hex(0x1E140A)};
  vintage.red = {Hex(0x9B2226), Hex(0xBF3A3E), Hex(0x6E1419), Hex(0x4F0E12)};
  vintage.back = BackStyle::Ornate;
  vintage.backA = Hex(0xF1E6CC);
  vintage.backB = Hex(0x6B1E2A);
  vintage.backC = Hex(0x4E1420);
  vintage.backD = Hex(0xC9A45C);
  vintage.courtTop = Hex(0xF6EBD0);
  vintage.courtBottom = Hex(0xEBDABA);
  vintage.courtFrame = Hex(0x8B6B45);
  vintage.courtLine = Hex(0x3B2A1A);
  vintage.skin = Hex(0xF1D3B0);
  vintage.hair = Hex(0x6F4E37);
  vintage.gold = Hex(0xC9A45C);
  vintage.court = {CourtInk{Hex(0x3A5A40), Hex(0x2A4230), Hex(0xC9A45C)},
                   CourtInk{Hex(0xBC6C25), Hex(0x8E4F1A), Hex(0x3A5A40)},
                   CourtInk{Hex(0x9B2226), Hex(0x6E1419), Hex(0xC9A45C)},
                   CourtInk{Hex(0x1D3557), Hex(0x13243C), Hex(0xC9A45C)}};
  vintage.shadedRobes = true;

  Style& jumbo = st[3];
  jumbo = classic;
  jumbo.name = "Jumbo";
  jumbo.labelBlack = Hex(0x000000);
  jumbo.labelRed = Hex(0xD00000);
  jumbo.groundTop = Hex(0xFFFFFF);
  jumbo.groundBottom = Hex(0xFFFFFF);
  jumbo.border = Hex(0x000000);
  jumbo.borderWidth = 4;
  jumbo.cornerRadius = 12;
  jumbo.icons = IconStyle::Flat;
  jumbo.black = {Hex(0x000000), Hex(0x222222), Hex(0x000000), Hex(0x000000)};
  jumbo.red = {Hex(0xD00000), Hex(0xFF2020), Hex(0x900000), Hex(0x900000)};
  jumbo.iconSize = 0.9f;
  jumbo.back = BackStyle::Stripes;
  jumbo.backA = Hex(0xFFFFFF);
  jumbo.backB = Hex(0x000000);
  jumbo.backC = Hex(0xFFFFFF);
  jumbo.backD = Hex(0xD00000);
  jumbo.courtTop = Hex(0xFFFFFF);
  jumbo.courtBottom = Hex(0xFFFFFF);
  jumbo.courtFrame = Hex(0x000000);
  jumbo.courtLine = Hex(0x000000);
  jumbo.skin = Hex(0xFFE0BD);
  jumbo.hair = Hex(0x111111);
  jumbo.gold = Hex(0xFFD400);
  jumbo.courtLineWidth = 2.0f;
  jumbo.court = {CourtInk{Hex(0x111111), Hex(0x000000), Hex(0xFFD400)},
                 CourtInk{Hex(0xD00000), Hex(0x900000), Hex(0xFFD400)},
                 CourtInk{Hex(0xD00000), Hex(0x111111), Hex(0xFFD400)},
                 CourtInk{Hex(0x111111), Hex(0xD00000), Hex(0xFFD400)}};
  jumbo.middleIconScale = {4.3f, 4.3f, 1};
  jumbo.faceIconScale = {1.06f, 1.06f, 1};
  jumbo.disableBottomIcon = true;

  Style& midnight = st[4];
  midnight = classic;
  midnight.name = "Midnight";
  midnight.labelBlack = Hex(0xE8E8EA);
  midnight.labelRed = Hex(0xFF6B6B);
  midnight.groundTop = Hex(0x272B33);
  midnight.groundBottom = Hex(0x1D2026);
  midnight.border = Hex(0x444B57);
  midnight.borderWidth = 2;
  midnight.cornerRadius = 14;
  midnight.icons = IconStyle::Flat;
  midnight.black = {Hex(0xE8E8EA), Hex(0xFFFFFF), Hex(0xBFC3CA), Hex(0xBFC3CA)};
  midnight.red = {Hex(0xFF6B6B), Hex(0xFF9A9A), Hex(0xD94B4B), Hex(0xD94B4B)};
  midnight.back = BackStyle::Honeycomb;
  midnight.backA = Hex(0x2E333D);
  midnight.backB = Hex(0x1B1E24);
  midnight.backC = Hex(0x323844);
  midnight.backD = Hex(0x4FD1C5);
  midnight.courtTop = Hex(0x30353F);
  midnight.courtBottom = Hex(0x292D35);
  midnight.courtFrame = Hex(0x4A515E);
  midnight.courtLine = Hex(0x14161A);
  midnight.skin = Hex(0xF2D0B5);
  midnight.hair = Hex(0x1A1A1A);
  midnight.gold = Hex(0xF6D365);
  midnight.courtLineWidth = 1.2f;
  midnight.court = {CourtInk{Hex(0x4FD1C5), Hex(0x319795), Hex(0xE8E8EA)},
                    CourtInk{Hex(0xF6AD55), Hex(0xDD8A2E), Hex(0xE8E8EA)},
                    CourtInk{Hex(0xFF6B6B), Hex(0xD94B4B), Hex(0xE8E8EA)},
                    CourtInk{Hex(0x90CDF4), Hex(0x5A9BD4), Hex(0xE8E8EA)}};

  Style& gold = st[5];
  gold = classic;
  gold.name = "Gold Foil";
  gold.labelBlack = Hex(0xE9C46A);
  gold.labelRed = Hex(0xE5484D);
  gold.ground = GroundStyle::Foil;
  gold.groundTop = Hex(0x1C1C1C);
  gold.groundBottom = Hex(0x0E0E0E);
  gold.border = Hex(0xD4AF37);
  gold.innerLine = Hex(0xD4AF37);
  gold.borderWidth = 2.2f;
  gold.cornerRadius = 14;
  gold.icons = IconStyle::Foil;
  gold.black = {Hex(0xD4AF37), Hex(0xFBE7A1), Hex(0x8C6A1C), Hex(0x5E4510)};
  gold.red = {Hex(0xC1121F), Hex(0xF25C54), Hex(0x6A040F), Hex(0xE9C46A)};
  gold.back = BackStyle::Deco;
  gold.backA = Hex(0x111111);
  gold.backB = Hex(0xD4AF37);
  gold.backC = Hex(0xFBE7A1);
  gold.backD = Hex(0x8C6A1C);
  gold.courtTop = Hex(0x1A1A1A);
  gold.courtBottom = Hex(0x111111);
  gold.courtFrame = Hex(0xD4AF37);
  gold.courtLine = Hex(0xD4AF37);
  gold.skin = Hex(0xE9CBA2);
  gold.hair = Hex(0x3A2612);
  gold.gold = Hex(0xE2BE52);
  gold.courtLineWidth = 1.2f;
  gold.court = {CourtInk{Hex(0x1F4D36), Hex(0x153626), Hex(0xE2BE52)},
                CourtInk{Hex(0x7A1A1A), Hex(0x521010), Hex(0xE2BE52)},
                CourtInk{Hex(0x9A1422), Hex(0x650C16), Hex(0xE2BE52)},
                CourtInk{Hex(0x1E2A4A), Hex(0x141C33), Hex(0xE2BE52)}};
  gold.shadedRobes = true;
  gold.middleIconScale = {3.5f, 3.5f, 1};

  Style& neon = st[6];
  neon = classic;
  neon.name = "Neon";
  neon.labelBlack = Hex(0x39F3FF);
  neon.labelRed = Hex(0xFF3CAC);
  neon.ground = GroundStyle::Neon;
  neon.groundTop = Hex(0x0E0F26);
  neon.groundBottom = Hex(0x160F30);
  neon.border = Hex(0x39F3FF);
  neon.borderWidth = 1.6f;
  neon.cornerRadius = 14;
  neon.icons = IconStyle::Neon;
  // Neon: main glows, light is the tube, dark the (opaque) inside.
  neon.black = {Hex(0x39F3FF), Hex(0xB8FBFF), Hex(0x123A52), Hex(0x39F3FF)};
  neon.red = {Hex(0xFF3CAC), Hex(0xFFB8E0), Hex(0x4A1242), Hex(0xFF3CAC)};
  neon.iconSize = 0.74f;
  neon.back = BackStyle::Synthwave;
  neon.backA = Hex(0x0A0A1F);
  neon.backB = Hex(0xFF2975);
  neon.backC = Hex(0x39F3FF);
  neon.backD = Hex(0xFFD319);
  neon.courtTop = Hex(0x12133A);
  neon.courtBottom = Hex(0x0C0C24);
  neon.courtFrame = Hex(0x39F3FF);
  neon.courtLine = Hex(0xE6F7FF);
  neon.skin = Hex(0xFFD9C4);
  neon.hair = Hex(0x2A1650);
  neon.gold = Hex(0xFFD319);
  neon.courtLineWidth = 1.1f;
  neon.court = {CourtInk{Hex(0x0096B4), Hex(0x006C85), Hex(0x39F3FF)},
                CourtInk{Hex(0xFF7A00), Hex(0xC25A00), Hex(0xFFD319)},
                CourtInk{Hex(0xE0207A), Hex(0xA3145A), Hex(0xFF9AD5)},
                CourtInk{Hex(0x6A4CFF), Hex(0x4A30C9), Hex(0x39F3FF)}};
  neon.middleIconScale = {3.9f, 3.9f, 1};

  Style& wood = st[7];
  wood = classic;
  wood.name = "Marquetry";
  wood.labelBlack = Hex(0x2B1A0E);
  wood.labelRed = Hex(0x8E2A1C);
  wood.ground = GroundStyle::Wood;
  wood.groundTop = Hex(0xF0DCB4);
  wood.groundBottom = Hex(0xDDC090);
  wood.border = Hex(0x5C3A1E);
  wood.innerLine = Hex(0x3B2412);
  wood.borderWidth = 3;
  wood.cornerRadius = 12;
  wood.icons = IconStyle::Inlay;
  wood.black = {Hex(0x2E1D10), Hex(0x5A3A24), Hex(0x1A0F08), Hex(0x120A05)};
  wood.red = {Hex(0x98301F), Hex(0xC0553F), Hex(0x641A10), Hex(0x40100A)};
  wood.back = BackStyle::Marquetry;
  wood.backA = Hex(0x6B4526);
  wood.backB = Hex(0x4A2E17);
  wood.backC = Hex(0xEBCF98);
  wood.backD = Hex(0xB8874E);
  wood.courtTop = Hex(0xF0DAB0);
  wood.courtBottom = Hex(0xE4C995);
  wood.courtFrame = Hex(0x5C3A1E);
  wood.courtLine = Hex(0x2B1A0E);
  wood.skin = Hex(0xF0D2AA);
  wood.hair = Hex(0x3B2412);
  wood.gold = Hex(0xD2A85A);
  wood.court = {CourtInk{Hex(0x566B3A), Hex(0x3F4F2A), Hex(0xD2A85A)},
                CourtInk{Hex(0xB5652B), Hex(0x8A4A1D), Hex(0xEBCF98)},
                CourtInk{Hex(0x98301F), Hex(0x641A10), Hex(0xD2A85A)},
                CourtInk{Hex(0x40314F), Hex(0x2C2137), Hex(0xD2A85A)}};
  wood.shadedRobes = true;

  Style& royal = st[8];
  royal = classic;
  royal.name = "Royal";
  royal.labelBlack = Hex(0x1B1F3B);
  royal.labelRed = Hex(0xA4161A);
  royal.ground = GroundStyle::Royal;
  royal.groundTop = Hex(0xFFFDF5);
  royal.groundBottom = Hex(0xF5EEDA);
  royal.border = Hex(0xC9A227);
  royal.innerLine = Hex(0x5B2A86);
  royal.borderWidth = 2.6f;
  royal.cornerRadius = 14;
  royal.icons = IconStyle::Jewel;
  royal.black = {Hex(0x1B1F3B), Hex(0x4A5190), Hex(0x0B0D1F), Hex(0xC9A227)};
  royal.red = {Hex(0xA4161A), Hex(0xE5383B), Hex(0x660708), Hex(0xC9A227)};
  royal.back = BackStyle::Crown;
  royal.backA = Hex(0xC9A227);
  royal.backB = Hex(0x5B2A86);
  royal.backC = Hex(0x2A0F45);
  royal.backD = Hex(0xF3D98B);
  royal.courtTop = Hex(0xFCF8EA);
  royal.courtBottom = Hex(0xF3EBD2);
  royal.courtFrame = Hex(0xC9A227);
  royal.courtLine = Hex(0x1B1F3B);
  royal.skin = Hex(0xF8DCC0);
  royal.hair = Hex(0x4A2C17);
  royal.gold = Hex(0xD9B437);
  royal.court = {CourtInk{Hex(0x2D6A4F), Hex(0x1F4D39), Hex(0xD9B437)},
                 CourtInk{Hex(0x7B2CBF), Hex(0x5A1F8C), Hex(0xD9B437)},
                 CourtInk{Hex(0xA4161A), Hex(0x6E0E11), Hex(0xD9B437)},
                 CourtInk{Hex(0x1B1F3B), Hex(0x101326), Hex(0xD9B437)}};
  royal.shadedRobes = true;
  return st;
}

const Style& StyleOf(int design) {
  static const std::array<Style, CardArt::DesignCount> styles = MakeStyles();
  return styles[static_cast<size_t>(std::clamp(design, 0, CardArt::DesignCount - 1))];
}

// ---------------------------------------------------------------------------
// Suit shapes, in unit coordinates: centred on the origin, about -1..1, y down.

Vector2 OuterTangent(Vector2 from, Vector2 centre, float r, bool left) {
  Vector2 v = centre - from;
  float d = v.Length();
  float base = std::atan2(v.y, v.x);
  float alpha = std::asin(std::min(1.0f, r / d));
  float len = std::sqrt(std::max(0.0f, d * d - r * r));
  Vector2 a = from + Vector2{std::cos(base + alpha), std::sin(base + alpha)} * len;
  Vector2 b = from + Vector2{std::cos(base - alpha), std::sin(base - alpha)} * len;
  return (a.x < b.x) == left ? a : b;
}

// Two lobes and a point: the heart (point down) or the spade body (point up).
Path LobesPath(float lobeY, float r, float spread, float tipY) {
  Path p;
  Vector2 cl{-spread, lobeY}, cr{spread, lobeY}, tip{0, tipY};
  p.AddCircle(cl, r).AddCircle(cr, r);
  Vector2 poly[6] = {tip, OuterTangent(tip, cl, r, true), cl, {0, lobeY}, cr, OuterTangent(tip, cr, r, false)};
  p.AddPolygon(poly);
  return p;
}

Path StemPath() {
  Path p;
  p.MoveTo({-0.05f, 0.22f})
      .QuadTo({-0.04f, 0.78f}, {-0.38f, 0.95f})
      .LineTo({0.38f, 0.95f})
      .QuadTo({0.04f, 0.78f}, {0.05f, 0.22f})
      .Close();
  return p;
}

Path SuitPath(int suit) {
  switch (suit) {
    case Clubs: {
      Path p;
      const float r = 0.385f;
      Vector2 top{0, -0.5f}, left{-0.5f, 0.12f}, right{0.5f, 0.12f};
      p.AddCircle(top, r).AddCircle(left, r).AddCircle(right, r).AddCircle({0, 0.0f}, 0.24f);
      p.Append(StemPath());
      return p;
    }
    case Diamonds: {
      Path p;
      p.MoveTo({0, -1})
          .QuadTo({0.30f, -0.40f}, {0.74f, 0})
          .QuadTo({0.30f, 0.40f}, {0, 1})
          .QuadTo({-0.30f, 0.40f}, {-0.74f, 0})
          .QuadTo({-0.30f, -0.40f}, {0, -1})
          .Close();
      return p;
    }
    case Hearts:
      return LobesPath(-0.37f, 0.52f, 0.47f, 0.90f);
    default: {
      Path p = LobesPath(0.14f, 0.5f, 0.47f, -0.95f);
      p.Append(StemPath());
      return p;
    }
  }
}

// A sine good to about 0.001, for procedural textures.
float FastSin(float x) {
  constexpr float twoPi = 2 * kPi;
  float turns = (x + kPi) * (1 / twoPi);
  int whole = static_cast<int>(turns);
  if (turns < whole) --whole;
  x -= twoPi * static_cast<float>(whole);
  float y = (4 / kPi) * x - (4 / (kPi * kPi)) * x * std::fabs(x);
  return 0.225f * (y * std::fabs(y) - y) + y;
}

// Wood grain along y, warped, in the colours light..dark. `rowWarp` and
// `rowBend` depend on y alone (see WoodRow) so a panel computes them once a row.
struct WoodRow {
  float y, warp, bend, fibre;
  WoodRow(float py, float scale, float seed) : y(py / scale) {
    warp = 7 * FastSin(y * 0.021f + seed);
    bend = 2.0f * FastSin(y * 0.012f + seed);
    fibre = FastSin(y * 0.15f) * 0.5f;
  }
};

Color WoodAt(const WoodRow& row, float px, Color light, Color dark, float scale, float seed) {
  float x = px / scale;
  float warp = row.warp + 3 * FastSin(row.y * 0.057f + x * 0.013f + seed * 2.3f);
  float t = 0.5f + 0.5f * FastSin((x + warp) * 0.23f + row.bend);
  t = t * t * t;
  float fibre = 0.5f + 0.5f * FastSin((x + warp * 1.7f) * 0.9f + row.fibre);
  return Mix(light, dark, std::clamp(0.12f + 0.62f * t + 0.12f * fibre, 0.0f, 1.0f));
}

Color WoodAt(Vector2 q, Color light, Color dark, float scale, float seed) {
  return WoodAt(WoodRow(q.y, scale, seed), q.x, light, dark, scale, seed);
}

// A card-sized wood panel; `across` turns the grain sideways.
Paint WoodPanel(Color light, Color dark, float scale, float seed, bool across = false) {
  auto panel = std::make_shared<Image>(kW, kH);
  const int rows = across ? kW : kH, cols = across ? kH : kW;
  for (int i = 0; i < rows; ++i) {
    const WoodRow row(i + 0.5f, scale, seed);
    for (int j = 0; j < cols; ++j) {
      uint32_t px = engine::PackColor(WoodAt(row, j + 0.5f, light, dark, scale, seed));
      if (across) {
        panel->At(i, j) = px;
      } else {
        panel->At(j, i) = px;
      }
    }
  }
  return Paint::Picture(panel);
}

// A suit shape centred at `c`, `half` pixels from the centre to its tips.
void PaintSuit(Painter& p, int suit, Vector2 c, float half, IconStyle style, const SuitInk& ink) {
  p.Save();
  p.Translate(c.x, c.y);
  p.Scale(half, half);
  const Path shape = SuitPath(suit);
  const float px = 1.0f / half;  // one pixel in unit coordinates
  // Outlines are strokes of twice the width under the fill, so only the outer
  // half of the union's edge shows (the contours overlap inside the shape).
  auto outline = [&](float pixels, const Paint& paint) { p.Stroke(shape, std::max(0.08f, 2 * pixels * px), paint); };
  switch (style) {
    case IconStyle::Flat:
      p.Fill(shape, ink.main);
      break;
    case IconStyle::Shaded:
      p.Fill(shape, Paint::Linear({0, -1}, {0, 1}, {{0, ink.light}, {0.45f, ink.main}, {1, ink.dark}}));
      break;
    case IconStyle::Outlined:
      outline(1.5f, ink.outline);
      p.Fill(shape, Paint::Linear({0, -1}, {0, 1}, ink.light, ink.main));
      break;
    case IconStyle::Foil:
      outline(1.4f, ink.outline);
      p.Fill(shape, Paint::Linear({-1, -1}, {1, 1},
                                  {{0, ink.light}, {0.3f, ink.main}, {0.55f, ink.dark}, {0.8f, ink.light}, {1, ink.main}}));
      break;
    case IconStyle::Neon:
      p.Stroke(shape, 0.36f, ink.main.WithAlpha(0.07f));
      p.Stroke(shape, 0.24f, ink.main.WithAlpha(0.14f));
      p.Stroke(shape, 0.14f, ink.main.WithAlpha(0.4f));
      outline(3.2f, ink.light);
      p.Fill(shape, Mix(ink.dark, ink.main, 0.35f));
      break;
    case IconStyle::Inlay: {
      const Color light = ink.light, dark = ink.dark;
      const float s = half;
      outline(1.1f, ink.outline);
      p.Fill(shape, Paint::Function([light, dark, s](Vector2 q) { return WoodAt(q * (s * 0.5f), light, dark, 0.6f, 1.7f); }));
      break;
    }
    case IconStyle::Jewel:
      outline(1.6f, ink.outline);
      p.Fill(shape, Paint::Radial({-0.3f, -0.45f}, 1.5f, {{0, ink.light}, {0.45f, ink.main}, {1, ink.dark}}));
      break;
  }
  p.Restore();
}

// Four small suits around a point (spade top, heart right, club bottom, diamond left).
void SuitRosette(Painter& p, Vector2 c, float distance, float half, IconStyle style, const SuitInk& black,
                 const SuitInk& red) {
  PaintSuit(p, Spades, {c.x, c.y - distance}, half, style, black);
  PaintSuit(p, Hearts, {c.x + distance, c.y}, half, style, red);
  PaintSuit(p, Clubs, {c.x, c.y + distance}, half, style, black);
  PaintSuit(p, Diamonds, {c.x - distance, c.y}, half, style, red);
}

Path CardOutline(float inset, float radius) {
  return Path().AddRoundedRect(inset, inset, kW - 2 * inset, kH - 2 * inset, std::max(0.0f, radius - inset));
}

Path RectOutline(float x, float y, float w, float h, float r) { return Path().AddRoundedRect(x, y, w, h, r); }

Path Rhombus(Vector2 c, float hw, float hh) {
  Vector2 pts[4] = {{c.x, c.y - hh}, {c.x + hw, c.y}, {c.x, c.y + hh}, {c.x - hw, c.y}};
  return Path().AddPolygon(pts);
}

// A picture drawn on its own layer, for masking by a filled shape.
std::shared_ptr<const Image> Layer(int w, int h, const std::function<void(Painter&)>& draw) {
  return engine::MakeTile(w, h, draw);
}

// ---------------------------------------------------------------------------
// Grounds

Image GroundImage(const Style& s) {
  Image img(kW, kH);
  Painter p(img);
  const float r = s.cornerRadius;
  const Path body = CardOutline(0, r);
  switch (s.ground) {
    case GroundStyle::Plain:
    case GroundStyle::Foil:
    case GroundStyle::Neon:
    case GroundStyle::Royal:
      p.Fill(body, Paint::Linear({0, 0}, {0, kH}, s.groundTop, s.groundBottom));
      break;
    case GroundStyle::Vignette: {
      p.Fill(body, Paint::Radial({kW * 0.5f, kH * 0.45f}, kH * 0.62f,
                                 {{0, s.groundTop}, {0.6f, Mix(s.groundTop, s.groundBottom, 0.35f)}, {1, s.groundBottom}}));
      // Faint paper speckle.
      for (int i = 0; i < 140; ++i) {
        Vector2 at{8 + Hash(i, 1) * (kW - 16), 8 + Hash(i, 2) * (kH - 16)};
        p.FillCircle(at, 0.5f + Hash(i, 3) * 0.8f, s.border.WithAlpha(0.06f + 0.06f * Hash(i, 4)));
      }
      break;
    }
    case GroundStyle::Wood: {
      const Color light = s.groundTop, dark = s.groundBottom;
      p.Fill(body, WoodPanel(light, Mix(light, dark, 0.75f), 1.8f, 0.4f));
      break;
    }
  }
  switch (s.ground) {
    case GroundStyle::Foil: {
      Paint foil = Paint::Linear({0, 0}, {kW, kH}, {{0, s.black.dark}, {0.3f, s.black.light}, {0.55f, s.black.main},
                                                    {0.8f, s.black.light}, {1, s.black.dark}});
      p.Stroke(CardOutline(s.borderWidth * 0.5f + 0.5f, r), s.borderWidth, foil);
      p.Stroke(CardOutline(7, r), 0.9f, foil);
      return img;
    }
    case GroundStyle::Neon:
      p.Stroke(CardOutline(5, r), 7, s.border.WithAlpha(0.10f));
      p.Stroke(CardOutline(5, r), 3.5f, s.border.WithAlpha(0.25f));
      p.Stroke(CardOutline(5, r), 1.4f, Mix(s.border, Color::White(), 0.4f));
      p.Stroke(CardOutline(0.8f, r), 1.2f, s.border.WithAlpha(0.5f));
      return img;
    case GroundStyle::Royal:
      p.Stroke(CardOutline(s.borderWidth * 0.5f + 0.5f, r),
               s.borderWidth, Paint::Linear({0, 0}, {kW, kH}, {{0, Hex(0x9C7A1E)}, {0.5f, Hex(0xF3D98B)}, {1, Hex(0xB8901F)}}));
      p.Stroke(CardOutline(6.5f, r), 1.0f, s.innerLine);
      return img;
    default:
      break;
  }
  if (s.innerLine.a > 0) p.Stroke(CardOutline(6.5f, r), 1.0f, s.innerLine);
  if (s.borderWidth > 0) p.Stroke(CardOutline(s.borderWidth * 0.5f + 0.25f, r), s.borderWidth, s.border);
  return img;
}

// ---------------------------------------------------------------------------
// Backs

void LatticeBack(Painter& p, const Style& s) {
  p.Fill(CardOutline(0, s.cornerRadius), s.backA);
  p.Stroke(CardOutline(0.8f, s.cornerRadius), 1.2f, Hex(0xB8B8B8));
  const float m = 12;
  const int t = 20;
  auto tile = engine::MakeTile(t, t, [&](Painter& q) {
    q.Clear(s.backB);
    for (int k = -1; k <= 1; ++k) {
      float o = static_cast<float>(k * t);
      q.DrawLine({o - 1, -1}, {o + t + 1, t + 1.0f}, 1.5f, s.backD.WithAlpha(0.5f), engine::LineCap::Butt);
      q.DrawLine({o - 1, t + 1.0f}, {o + t + 1, -1}, 1.5f, s.backD.WithAlpha(0.5f), engine::LineCap::Butt);
    }
    q.Fill(Rhombus({t * 0.5f, t * 0.5f}, 2.6f, 2.6f), s.backD.WithAlpha(0.85f));
  });
  Path field = RectOutline(m, m, kW - 2 * m, kH - 2 * m, s.cornerRadius - m * 0.6f);
  p.Fill(field, Paint::Tiled(tile, engine::Transform2D::Translation(m, m)));
  p.Fill(field, Paint::Linear({0, m}, {0, kH - m}, {{0, Color::Clear()}, {1, s.backC.WithAlpha(0.55f)}}));
  p.Stroke(RectOutline(m + 6, m + 6, kW - 2 * m - 12, kH - 2 * m - 12, 4), 1.5f, s.backD.WithAlpha(0.9f));
  // Medallion with the four suits.
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.FillEllipse(c, 38, 50, s.backB);
  p.StrokeEllipse(c, 38, 50, 2.2f, s.backD);
  p.StrokeEllipse(c, 33, 45, 0.9f, s.backD.WithAlpha(0.8f));
  SuitInk white{s.backD, s.backD, s.backD, s.backD};
  SuitRosette(p, c, 17, 8.5f, IconStyle::Flat, white, white);
}

void TrianglesBack(Painter& p, const Style& s) {
  p.Fill(CardOutline(0, s.cornerRadius), s.backA);
  p.Stroke(CardOutline(0.6f, s.cornerRadius), 1.2f, s.border);
  const float m = 10;
  const Color shades[4] = {s.backB, s.backD, Mix(s.backB, s.backC, 0.45f), Mix(s.backB, s.backD, 0.5f)};
  auto layer = Layer(kW, kH, [&](Painter& q) {
    q.Clear(s.backB);
    const float side = 40, rowH = side * 0.8660254f;
    for (int row = -1; row * rowH < kH; ++row) {
      float y0 = row * rowH, y1 = y0 + rowH;
      float shift = (row & 1) ? side * 0.5f : 0;
      for (int col = -1; col * side < kW + side; ++col) {
        float x = col * side + shift;
        Vector2 up[3] = {{x, y1}, {x + side * 0.5f, y0}, {x + side, y1}};
        Vector2 down[3] = {{x + side * 0.5f, y0}, {x + side * 1.5f, y0}, {x + side, y1}};
        q.FillPolygon(up, shades[static_cast<int>(Hash(row, col, 1) * 4)]);
        q.FillPolygon(down, shades[static_cast<int>(Hash(row, col, 2) * 4)]);
      }
    }
  });
  p.Fill(RectOutline(m, m, kW - 2 * m, kH - 2 * m, s.cornerRadius - 6), Paint::Picture(layer));
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.FillCircle(c, 36, s.backA);
  SuitInk ink{s.backB, s.backB, s.backB, s.backB};
  SuitInk accent{Hex(0xE63946), Hex(0xE63946), Hex(0xE63946), Hex(0xE63946)};
  SuitRosette(p, c, 15, 9, IconStyle::Flat, ink, accent);
}

void OrnateBack(Painter& p, const Style& s) {
  p.Fill(CardOutline(0, s.cornerRadius), Paint::Linear({0, 0}, {0, kH}, s.backA, Mix(s.backA, Hex(0xD9C49A), 0.5f)));
  p.Stroke(CardOutline(0.8f, s.cornerRadius), 1.4f, s.border);
  const float m = 12;
  Path field = RectOutline(m, m, kW - 2 * m, kH - 2 * m, 5);
  p.Fill(field, Paint::Radial({kW * 0.5f, kH * 0.5f}, kH * 0.6f, Mix(s.backB, Hex(0xA03040), 0.25f), s.backC));
  const int t = 36;
  const Color gold = s.backD;
  auto tile = engine::MakeTile(t, t, [&](Painter& q) {
    const float h = t * 0.5f;
    for (Vector2 o : {Vector2{h - 9, h}, Vector2{h + 9, h}, Vector2{h, h - 9}, Vector2{h, h + 9}}) {
      q.StrokeCircle(o, 9, 1.1f, gold.WithAlpha(0.42f));
    }
    q.FillCircle({h, h}, 2.0f, gold.WithAlpha(0.8f));
    for (Vector2 o : {Vector2{0, 0}, Vector2{t, 0}, Vector2{0, t}, Vector2{t, t}}) q.FillCircle(o, 1.6f, gold.WithAlpha(0.7f));
  });
  p.Fill(field, Paint::Tiled(tile, engine::Transform2D::Translation(m + 2, m + 6)));
  // Double gold frame and corner scrolls.
  p.Stroke(RectOutline(m + 6, m + 6, kW - 2 * m - 12, kH - 2 * m - 12, 4), 1.6f, gold);
  p.Stroke(RectOutline(m + 10, m + 10, kW - 2 * m - 20, kH - 2 * m - 20, 3), 0.8f, gold);
  for (int k = 0; k < 4; ++k) {
    p.Save();
    p.Translate(k & 1 ? kW : 0, k & 2 ? kH : 0);
    p.Scale(k & 1 ? -1 : 1, k & 2 ? -1 : 1);
    p.StrokeCubic({30, 62}, {30, 38}, {38, 30}, {62, 30}, 1.3f, gold);
    p.StrokeCubic({36, 54}, {36, 42}, {42, 36}, {54, 36}, 1.0f, gold.WithAlpha(0.8f));
    p.StrokeCubic({30, 62}, {28, 72}, {40, 74}, {38, 64}, 1.0f, gold);
    p.StrokeCubic({62, 30}, {72, 28}, {74, 40}, {64, 38}, 1.0f, gold);
    p.FillCircle({42, 42}, 3, gold);
    p.Restore();
  }
  // Central rosette.
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.FillCircle(c, 50, s.backC);
  p.StrokeCircle(c, 50, 1.4f, gold);
  p.StrokeCircle(c, 46, 0.8f, gold.WithAlpha(0.8f));
  for (int i = 0; i < 24; ++i) {
    float a = i * 2 * kPi / 24;
    p.FillCircle({c.x + 54 * std::cos(a), c.y + 54 * std::sin(a)}, 1.4f, gold);
  }
  for (int i = 0; i < 16; ++i) {
    p.Save();
    p.Translate(c.x, c.y);
    p.Rotate(i * 2 * kPi / 16);
    Path petal;
    petal.MoveTo({12, 0}).CubicTo({20, -8}, {34, -6}, {42, 0}).CubicTo({34, 6}, {20, 8}, {12, 0}).Close();
    p.Fill(petal, Paint::Linear({12, 0}, {42, 0}, gold.WithAlpha(0.95f), Mix(gold, s.backA, 0.5f)));
    p.Stroke(petal, 0.7f, s.backC);
    p.Restore();
  }
  p.FillCircle(c, 13, s.backB);
  p.StrokeCircle(c, 13, 1.4f, gold);
  p.FillCircle(c, 4, gold);
}

void StripesBack(Painter& p, const Style& s) {
  p.Fill(CardOutline(0, s.cornerRadius), s.backA);
  p.Stroke(CardOutline(1.5f, s.cornerRadius), 3, s.backB);
  const float m = 11;
  const int t = 24;
  auto tile = engine::MakeTile(t, t, [&](Painter& q) {
    q.Clear(s.backB);
    for (int k = -1; k <= 1; ++k) {
      float o = static_cast<float>(k * t);
      q.DrawLine({o - 2, t + 2.0f}, {o + t + 2, -2}, 6.5f, s.backC, engine::LineCap::Butt);
    }
  });
  Path field = RectOutline(m, m, kW - 2 * m, kH - 2 * m, 5);
  p.Fill(field, Paint::Tiled(tile, engine::Transform2D::Translation(m, m)));
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.FillCircle(c, 46, s.backC);
  p.StrokeCircle(c, 39, 7, s.backB);
  SuitInk black{s.backB, s.backB, s.backB, s.backB};
  SuitInk red{s.backD, s.backD, s.backD, s.backD};
  SuitRosette(p, c, 15, 9.5f, IconStyle::Flat, black, red);
}

void HoneycombBack(Painter& p, const Style& s) {
  p.Fill(CardOutline(0, s.cornerRadius), s.backA);
  const float m = 8;
  const int tw = 28, th = 48;
  auto tile = engine::MakeTile(tw, th, [&](Painter& q) {
    q.Clear(s.backB);
    auto hex = [&](float cx, float cy) {
      Vector2 pts[6] = {{cx, cy - 16}, {cx + 14, cy - 8}, {cx + 14, cy + 8}, {cx, cy + 16}, {cx - 14, cy + 8}, {cx - 14, cy - 8}};
      q.StrokePolyline(pts, 1.6f, s.backC, true);
    };
    for (Vector2 o : {Vector2{0, 0}, Vector2{tw, 0}, Vector2{tw * 0.5f, 24}, Vector2{0, th}, Vector2{tw, th}}) hex(o.x, o.y);
  });
  Path field = RectOutline(m, m, kW - 2 * m, kH - 2 * m, s.cornerRadius - 4);
  p.Fill(field, Paint::Tiled(tile, engine::Transform2D::Translation(m + 6, m + 4)));
  p.Fill(field, Paint::Radial({kW * 0.5f, kH * 0.5f}, kH * 0.55f, {{0, s.backD.WithAlpha(0.10f)}, {1, Color::Clear()}}));
  p.Stroke(RectOutline(m + 8, m + 8, kW - 2 * m - 16, kH - 2 * m - 16, 6), 1.0f, Hex(0x4A515E));
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.FillCircle(c, 42, s.backB);
  p.StrokeCircle(c, 40, 10, s.backD.WithAlpha(0.08f));
  p.StrokeCircle(c, 40, 5, s.backD.WithAlpha(0.18f));
  p.StrokeCircle(c, 40, 1.8f, s.backD);
  SuitInk light{Hex(0xE8E8EA), Hex(0xE8E8EA), Hex(0xE8E8EA), Hex(0xE8E8EA)};
  SuitInk coral{Hex(0xFF6B6B), Hex(0xFF6B6B), Hex(0xFF6B6B), Hex(0xFF6B6B)};
  SuitRosette(p, c, 16, 9, IconStyle::Flat, light, coral);
}

Paint GoldPaint(const Style& s, Vector2 a, Vector2 b) {
  return Paint::Linear(a, b, {{0, s.backD}, {0.3f, s.backC}, {0.55f, s.backB}, {0.8f, s.backC}, {1, s.backD}});
}

void DecoBack(Painter& p, const Style& s) {
  p.Fill(CardOutline(0, s.cornerRadius), s.backA);
  const Paint gold = GoldPaint(s, {0, 0}, {kW, kH});
  p.Stroke(CardOutline(8, s.cornerRadius), 2, gold);
  p.Stroke(CardOutline(14, s.cornerRadius), 1, gold);
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.Save();
  p.ClipRect(16, 16, kW - 32, kH - 32);
  for (int i = 0; i < 48; i += 2) {
    float a0 = i * 2 * kPi / 48, a1 = (i + 1) * 2 * kPi / 48;
    Vector2 ray[3] = {c, {c.x + 260 * std::cos(a0), c.y + 260 * std::sin(a0)}, {c.x + 260 * std::cos(a1), c.y + 260 * std::sin(a1)}};
    p.FillPolygon(ray, s.backB.WithAlpha(0.10f));
  }
  p.Restore();
  for (int k = 4; k >= 0; --k) {
    p.Fill(Rhombus(c, 34 + k * 15.0f, 48 + k * 21.0f), s.backA.WithAlpha(k == 4 ? 0.0f : 0.55f));
    p.Stroke(Rhombus(c, 34 + k * 15.0f, 48 + k * 21.0f), k == 0 ? 2.0f : 1.1f, gold.WithOpacity(1.0f - k * 0.14f));
  }
  p.Fill(Rhombus(c, 26, 37), gold);
  p.Fill(Rhombus(c, 21, 30), s.backA);
  SuitInk foil{s.backB, s.backC, s.backD, s.backD};
  PaintSuit(p, Spades, c, 14, IconStyle::Foil, foil);
  // Corner fans.
  for (int k = 0; k < 4; ++k) {
    p.Save();
    p.Translate(k & 1 ? kW : 0, k & 2 ? kH : 0);
    p.Scale(k & 1 ? -1 : 1, k & 2 ? -1 : 1);
    p.ClipRect(15, 15, 44, 44);
    p.FillCircle({15, 15}, 12, gold);
    for (float r : {19.0f, 26.0f, 33.0f}) p.StrokeCircle({15, 15}, r, 1.2f, gold);
    p.Restore();
  }
}

void SynthwaveBack(Painter& p, const Style& s) {
  const Color top = s.backA, mid = Hex(0x1D0B38), low = Hex(0x2E0A40);
  const float horizon = 196;
  auto layer = Layer(kW, kH, [&](Painter& q) {
    q.FillRect(0, 0, kW, kH, Paint::Linear({0, 0}, {0, kH}, {{0, top}, {0.55f, mid}, {1, low}}));
    for (int i = 0; i < 46; ++i) {
      Vector2 at{Hash(i, 7) * kW, Hash(i, 8) * (horizon - 70)};
      q.FillCircle(at, 0.5f + Hash(i, 9), Color::White().WithAlpha(0.25f + 0.5f * Hash(i, 10)));
    }
    // Sun with its cut bands.
    const Vector2 sun{kW * 0.5f, horizon - 44};
    q.Save();
    q.ClipRect(0, 0, kW, horizon);
    q.FillCircle(sun, 68, s.backB.WithAlpha(0.10f));
    q.FillCircle(sun, 58, Paint::Linear({0, sun.y - 52}, {0, horizon}, s.backD, s.backB));
    for (int k = 0; k < 5; ++k) {
      float y = sun.y + 4 + k * 9.0f;
      q.FillRect(0, y, kW, 1.5f + k * 1.1f, Mix(mid, low, 0.2f));
    }
    q.Restore();
    // Perspective grid.
    const Color line = s.backB;
    for (int k = 0; k < 9; ++k) {
      float y = horizon + 3 + std::pow(static_cast<float>(k), 1.7f) * 3.6f;
      q.DrawLine({0, y}, {kW, y}, 4, line.WithAlpha(0.14f), engine::LineCap::Butt);
      q.DrawLine({0, y}, {kW, y}, 1.3f, line, engine::LineCap::Butt);
    }
    for (int i = -7; i <= 7; ++i) {
      Vector2 a{kW * 0.5f + i * 8.0f, horizon}, b{kW * 0.5f + i * 64.0f, kH + 4.0f};
      q.DrawLine(a, b, 4, line.WithAlpha(0.14f), engine::LineCap::Butt);
      q.DrawLine(a, b, 1.3f, line, engine::LineCap::Butt);
    }
    q.DrawLine({0, horizon}, {kW, horizon}, 6, s.backC.WithAlpha(0.2f), engine::LineCap::Butt);
    q.DrawLine({0, horizon}, {kW, horizon}, 1.6f, Mix(s.backC, Color::White(), 0.5f), engine::LineCap::Butt);
  });
  p.Fill(CardOutline(0, s.cornerRadius), Paint::Picture(layer));
  p.Stroke(CardOutline(8, s.cornerRadius), 8, s.backC.WithAlpha(0.12f));
  p.Stroke(CardOutline(8, s.cornerRadius), 4, s.backC.WithAlpha(0.3f));
  p.Stroke(CardOutline(8, s.cornerRadius), 1.6f, Mix(s.backC, Color::White(), 0.35f));
  p.Stroke(CardOutline(0.8f, s.cornerRadius), 1.2f, s.backC.WithAlpha(0.4f));
}

void MarquetryBack(Painter& p, const Style& s) {
  const Color walnut = s.backA, walnutDark = s.backB, maple = s.backC, oak = s.backD;
  const Color ebony = Hex(0x24160B);
  p.Fill(CardOutline(0, s.cornerRadius), WoodPanel(walnut, walnutDark, 1.0f, 2.1f));
  // Checkered inlay strip around the field.
  const float m0 = 10, m1 = 18;
  Path strip = RectOutline(m0, m0, kW - 2 * m0, kH - 2 * m0, 3);
  strip.Append(RectOutline(m1, m1, kW - 2 * m1, kH - 2 * m1, 2)).Hole();
  auto checker = engine::MakeTile(16, 16, [&](Painter& q) {
    q.Clear(ebony);
    q.FillRect(0, 0, 8, 8, maple);
    q.FillRect(8, 8, 8, 8, maple);
  });
  p.Fill(strip, Paint::Tiled(checker, engine::Transform2D::Translation(m0, m0)));
  p.Stroke(RectOutline(m0, m0, kW - 2 * m0, kH - 2 * m0, 3), 1.2f, ebony);
  p.Stroke(RectOutline(m1, m1, kW - 2 * m1, kH - 2 * m1, 2), 1.2f, ebony);
  Path field = RectOutline(m1 + 1, m1 + 1, kW - 2 * m1 - 2, kH - 2 * m1 - 2, 2);
  p.Fill(field, WoodPanel(Mix(walnut, walnutDark, 0.3f), walnutDark, 1.3f, 5.0f, true));
  // Compass star.
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.StrokeCircle(c, 84, 3.5f, maple);
  p.StrokeCircle(c, 84, 0.9f, ebony);
  p.StrokeCircle(c, 90, 1.2f, maple);
  for (int k = 0; k < 16; ++k) {
    float a = k * 2 * kPi / 16 - kPi / 2;
    float len = k % 4 == 0 ? 80.0f : (k % 2 == 0 ? 56.0f : 34.0f);
    float half = k % 4 == 0 ? 0.24f : (k % 2 == 0 ? 0.22f : 0.2f);
    float inner = 19;
    Vector2 tip{c.x + len * std::cos(a), c.y + len * std::sin(a)};
    Vector2 l{c.x + inner * std::cos(a - half * 2), c.y + inner * std::sin(a - half * 2)};
    Vector2 r{c.x + inner * std::cos(a + half * 2), c.y + inner * std::sin(a + half * 2)};
    if (k % 2 == 1) {
      Vector2 tri[3] = {c, l, tip};
      Vector2 tri2[3] = {c, tip, r};
      p.FillPolygon(tri, oak);
      p.FillPolygon(tri2, Mix(oak, walnutDark, 0.45f));
    }
  }
  for (int k = 0; k < 16; k += 2) {
    float a = k * 2 * kPi / 16 - kPi / 2;
    float len = k % 4 == 0 ? 80.0f : 56.0f;
    float half = k % 4 == 0 ? 0.24f : 0.22f;
    float inner = 19;
    Vector2 tip{c.x + len * std::cos(a), c.y + len * std::sin(a)};
    Vector2 l{c.x + inner * std::cos(a - half * 2), c.y + inner * std::sin(a - half * 2)};
    Vector2 r{c.x + inner * std::cos(a + half * 2), c.y + inner * std::sin(a + half * 2)};
    Vector2 tri[3] = {c, l, tip};
    Vector2 tri2[3] = {c, tip, r};
    p.FillPolygon(tri, maple);
    p.FillPolygon(tri2, Mix(maple, oak, 0.6f));
    Vector2 outline[4] = {c, l, tip, r};
    p.StrokePolyline(outline, 0.7f, ebony, true);
  }
  p.FillCircle(c, 9, ebony);
  p.FillCircle(c, 5, maple);
  // Corner diamonds.
  for (int k = 0; k < 4; ++k) {
    Vector2 at{k & 1 ? kW - 36.0f : 36.0f, k & 2 ? kH - 36.0f : 36.0f};
    p.Fill(Rhombus(at, 7, 10), maple);
    p.Stroke(Rhombus(at, 7, 10), 0.8f, ebony);
  }
}

void CrownShape(Painter& p, Vector2 c, float size, const Paint& gold, Color line, Color jewelA, Color jewelB) {
  // Crown centred at c, `size` pixels wide.
  p.Save();
  p.Translate(c.x, c.y);
  p.Scale(size / 44.0f, size / 44.0f);
  Path crown;
  crown.MoveTo({-22, 14})
      .LineTo({-22, -4})
      .LineTo({-16, 4})
      .LineTo({-11, -10})
      .LineTo({-5.5f, 2})
      .LineTo({0, -14})
      .LineTo({5.5f, 2})
      .LineTo({11, -10})
      .LineTo({16, 4})
      .LineTo({22, -4})
      .LineTo({22, 14})
      .Close();
  p.Fill(crown, gold);
  p.FillRect(-22, 8, 44, 6, Color(0, 0, 0, 0.18f));
  if (line.a > 0) p.Stroke(crown, 1.1f, line);
  for (Vector2 tip : {Vector2{-22, -4}, Vector2{-11, -10}, Vector2{0, -14}, Vector2{11, -10}, Vector2{22, -4}}) {
    p.FillCircle(tip, 2.3f, gold);
    if (line.a > 0) p.StrokeCircle(tip, 2.3f, 0.8f, line);
  }
  p.FillCircle({-11, 10.5f}, 2.0f, jewelA);
  p.FillCircle({0, 10.5f}, 2.4f, jewelB);
  p.FillCircle({11, 10.5f}, 2.0f, jewelA);
  p.Restore();
}

void CrownBack(Painter& p, const Style& s) {
  const Paint gold = Paint::Linear({0, 0}, {kW, kH}, {{0, Hex(0x9C7A1E)}, {0.35f, s.backD}, {0.65f, s.backA}, {1, Hex(0x9C7A1E)}});
  p.Fill(CardOutline(0, s.cornerRadius), gold);
  const float m = 8;
  Path field = RectOutline(m, m, kW - 2 * m, kH - 2 * m, s.cornerRadius - 5);
  p.Fill(field, Paint::Radial({kW * 0.5f, kH * 0.5f}, kH * 0.62f, s.backB, s.backC));
  const int t = 32;
  auto tile = engine::MakeTile(t, t, [&](Painter& q) {
    const float h = t * 0.5f;
    for (int k = -1; k <= 1; ++k) {
      float o = static_cast<float>(k * t);
      q.DrawLine({o, 0}, {o + t, static_cast<float>(t)}, 0.9f, s.backD.WithAlpha(0.35f), engine::LineCap::Butt);
      q.DrawLine({o, static_cast<float>(t)}, {o + t, 0}, 0.9f, s.backD.WithAlpha(0.35f), engine::LineCap::Butt);
    }
    // Trefoil in each diamond.
    q.FillCircle({h, h - 3}, 1.9f, s.backD.WithAlpha(0.75f));
    q.FillCircle({h - 2.8f, h + 1.6f}, 1.9f, s.backD.WithAlpha(0.75f));
    q.FillCircle({h + 2.8f, h + 1.6f}, 1.9f, s.backD.WithAlpha(0.75f));
  });
  p.Fill(field, Paint::Tiled(tile, engine::Transform2D::Translation(kW * 0.5f - t * 0.5f, kH * 0.5f - t * 0.5f)));
  p.Stroke(RectOutline(m + 7, m + 7, kW - 2 * m - 14, kH - 2 * m - 14, 5), 1.3f, s.backD);
  p.Stroke(RectOutline(m + 10, m + 10, kW - 2 * m - 20, kH - 2 * m - 20, 4), 0.7f, s.backD.WithAlpha(0.7f));
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.FillCircle(c, 48, s.backC);
  p.StrokeCircle(c, 48, 2.2f, gold);
  p.StrokeCircle(c, 43, 0.9f, s.backD);
  for (int i = 0; i < 20; ++i) {
    float a = i * 2 * kPi / 20;
    p.FillCircle({c.x + 53 * std::cos(a), c.y + 53 * std::sin(a)}, 1.5f, s.backD);
  }
  CrownShape(p, {c.x, c.y + 2}, 50, gold, Hex(0x5E4510), Hex(0xC1121F), Hex(0x2E6BD6));
}

Image BackImage(const Style& s) {
  Image img(kW, kH);
  Painter p(img);
  switch (s.back) {
    case BackStyle::Lattice: LatticeBack(p, s); break;
    case BackStyle::Triangles: TrianglesBack(p, s); break;
    case BackStyle::Ornate: OrnateBack(p, s); break;
    case BackStyle::Stripes: StripesBack(p, s); break;
    case BackStyle::Honeycomb: HoneycombBack(p, s); break;
    case BackStyle::Deco: DecoBack(p, s); break;
    case BackStyle::Synthwave: SynthwaveBack(p, s); break;
    case BackStyle::Marquetry: MarquetryBack(p, s); break;
    case BackStyle::Crown: CrownBack(p, s); break;
  }
  return img;
}

// ---------------------------------------------------------------------------
// Suit icons

Image IconImage(const Style& s, int suit) {
  Image img(kIcon, kIcon);
  Painter p(img);
  const float half = kIcon * 0.5f * s.iconSize;
  PaintSuit(p, suit, {kIcon * 0.5f, kIcon * 0.5f}, half, s.icons, InkFor(s, suit));
  return img;
}

// ---------------------------------------------------------------------------
// Court pictures: a double-headed figure, the upper half drawn in a 144 x 120
// box and repeated turned half a turn.

struct Figure {
  Painter& p;
  const Style& s;
  const CourtInk& ink;
  int suit;
  int court;  // 0 king, 1 queen, 2 jack

  void Ink(const Path& path, const Paint& fill) {
    p.Fill(path, fill);
    if (s.courtLineWidth > 0 && s.courtLine.a > 0) p.Stroke(path, s.courtLineWidth, s.courtLine);
  }
  void Line(const Path& path, float width, Color c) { p.Stroke(path, width, c); }
  Paint Robe(float y0, float y1) const {
    if (!s.shadedRobes) return ink.robe;
    return Paint::Linear({0, y0}, {0, y1}, Mix(ink.robe, Color::White(), 0.12f), Mix(ink.robe, ink.robeDark, 0.6f));
  }
  Paint GoldFill(float y0, float y1) const {
    return Paint::Linear({0, y0}, {0, y1}, Mix(s.gold, Color::White(), 0.35f), Mix(s.gold, Color::Black(), 0.18f));
  }
  Color FeatureColor() const { return Mix(s.courtLine.a > 0 ? s.courtLine : Hex(0x2B2B2B), Hex(0x2B2B2B), 0.5f); }

  void Draw() {
    // Suit mark.
    PaintSuit(p, suit, {21, 21}, 11, s.icons == IconStyle::Neon ? IconStyle::Flat : s.icons, InkFor(s, suit));

    if (court == 1) QueenHairBack();
    // Neck and ears.
    Ink(Path().AddRect(65, 64, 14, 20), s.skin);
    if (court != 1) {
      Ink(Path().AddEllipse({55.5f, 52}, 3.5f, 5.5f), s.skin);
      Ink(Path().AddEllipse({88.5f, 52}, 3.5f, 5.5f), s.skin);
    }
    if (court == 0) {
      Ink(Path().AddEllipse({56, 44}, 6, 13), s.hair);
      Ink(Path().AddEllipse({88, 44}, 6, 13), s.hair);
    } else if (court == 2) {
      Ink(Path().AddEllipse({56.5f, 45}, 6, 10), s.hair);
      Ink(Path().AddEllipse({87.5f, 45}, 6, 10), s.hair);
    }
    RobeAndCollar();
    Item();
    Head();
    Headgear();
    Hand();
  }

  void QueenHairBack() {
    Path hair;
    hair.MoveTo({72, 22})
        .CubicTo({46, 22}, {40, 44}, {44, 62})
        .CubicTo({47, 78}, {38, 92}, {30, 106})
        .LineTo({114, 106})
        .CubicTo({106, 92}, {97, 78}, {100, 62})
        .CubicTo({104, 44}, {98, 22}, {72, 22})
        .Close();
    Ink(hair, s.hair);
    for (float x : {50.0f, 94.0f}) {
      Line(Path().MoveTo({x, 56}).QuadTo({x + (x < 72 ? -4 : 4), 80}, {x + (x < 72 ? -10 : 10), 100}), 0.9f,
           Mix(s.hair, Color::Black(), 0.35f));
    }
  }

  void RobeAndCollar() {
    Path robe;
    robe.MoveTo({12, 126})
        .LineTo({12, 108})
        .CubicTo({12, 92}, {30, 82}, {54, 80})
        .LineTo({90, 80})
        .CubicTo({114, 82}, {132, 92}, {132, 108})
        .LineTo({132, 126})
        .Close();
    Ink(robe, Robe(80, 126));
    // Side panels in the darker colour.
    Path left;
    left.MoveTo({12, 126}).LineTo({12, 108}).CubicTo({12, 98}, {20, 90}, {34, 85}).LineTo({42, 126}).Close();
    Path right;
    right.MoveTo({132, 126}).LineTo({132, 108}).CubicTo({132, 98}, {124, 90}, {110, 85}).LineTo({102, 126}).Close();
    Ink(left, ink.robeDark);
    Ink(right, ink.robeDark);
    // Pattern on the panels.
    for (int i = 0; i < 3; ++i) {
      float y = 100 + i * 9.0f;
      p.Fill(Rhombus({24, y + 2}, 3, 3.5f), ink.trim);
      p.Fill(Rhombus({120, y + 2}, 3, 3.5f), ink.trim);
    }
    // Central band.
    Vector2 band[4] = {{63, 82}, {81, 82}, {84, 126}, {60, 126}};
    Ink(Path().AddPolygon(band), ink.trim);
    for (int i = 0; i < 3; ++i) {
      float y = 94 + i * 11.0f;
      p.Fill(Rhombus({72, y}, 3.6f, 4.4f), ink.robeDark);
    }
    if (court == 0) {
      // Ermine collar.
      Path collar;
      collar.MoveTo({30, 88}).CubicTo({46, 78}, {98, 78}, {114, 88}).LineTo({110, 98}).CubicTo({96, 91}, {48, 91}, {34, 98}).Close();
      Ink(collar, Hex(0xFAFAF5));
      for (float x : {42.0f, 56.0f, 72.0f, 88.0f, 102.0f}) {
        float y = x == 72.0f ? 87.0f : (x == 56.0f || x == 88.0f ? 87.5f : 90.0f);
        Path tick;
        tick.MoveTo({x, y - 2.5f}).LineTo({x + 1.6f, y + 1.5f}).LineTo({x, y + 3}).LineTo({x - 1.6f, y + 1.5f}).Close();
        p.Fill(tick, Hex(0x1A1A1A));
      }
    } else if (court == 1) {
      // Lace collar and necklace.
      for (int i = 0; i < 7; ++i) {
        float x = 51 + i * 7.0f;
        float y = 84 + std::fabs(i - 3.0f) * -0.6f;
        Ink(Path().AddCircle({x, y}, 4.2f), Hex(0xFAFAF5));
      }
      for (int i = 0; i < 9; ++i) {
        float t = i / 8.0f;
        float x = 60 + 24 * t;
        float y = 91 + 6 * std::sin(t * kPi);
        p.FillCircle({x, y}, 1.7f, s.gold);
      }
      p.FillCircle({72, 98.5f}, 2.6f, ink.trim);
      p.StrokeCircle({72, 98.5f}, 2.6f, 0.8f, s.gold);
    } else {
      // Pointed collar.
      Vector2 l[3] = {{54, 80}, {72, 80}, {62, 96}};
      Vector2 r[3] = {{72, 80}, {90, 80}, {82, 96}};
      Ink(Path().AddPolygon(l), ink.trim);
      Ink(Path().AddPolygon(r), ink.trim);
      for (float y : {104.0f, 114.0f}) {
        p.FillCircle({72, y}, 2.2f, s.gold);
      }
    }
  }

  void Item() {
    if (court == 0) {
      // Sword held upright.
      Vector2 blade[5] = {{113, 8}, {117.5f, 17}, {117.5f, 90}, {108.5f, 90}, {108.5f, 17}};
      Ink(Path().AddPolygon(blade), Paint::Linear({108, 0}, {118, 0}, Hex(0xF4F6F9), Hex(0x9AA3AF)));
      Line(Path().MoveTo({113, 16}).LineTo({113, 88}), 0.8f, Hex(0x7B8591));
      Ink(Path().AddRoundedRect(100, 89, 26, 5.5f, 2.5f), GoldFill(89, 95));
      Ink(Path().AddRect(110.5f, 94.5f, 5, 14), Hex(0x5A3A22));
      Ink(Path().AddCircle({113, 111}, 3.2f), GoldFill(108, 114));
    } else if (court == 1) {
      // A flower.
      const Color green = Hex(0x3A7D44);
      Line(Path().MoveTo({111, 112}).CubicTo({106, 86}, {120, 62}, {115, 38}), 2.4f, green);
      Path leaf;
      leaf.MoveTo({112, 76}).CubicTo({120, 70}, {126, 72}, {128, 66}).CubicTo({122, 62}, {114, 66}, {112, 76}).Close();
      Ink(leaf, green);
      Path leaf2;
      leaf2.MoveTo({112, 92}).CubicTo({104, 88}, {98, 90}, {96, 84}).CubicTo({102, 80}, {110, 84}, {112, 92}).Close();
      Ink(leaf2, green);
      const Vector2 c{115, 34};
      for (int i = 0; i < 5; ++i) {
        float a = i * 2 * kPi / 5 - kPi / 2;
        Ink(Path().AddCircle({c.x + 6.2f * std::cos(a), c.y + 6.2f * std::sin(a)}, 5.2f),
            Mix(ink.trim, Color::White(), 0.15f));
      }
      Ink(Path().AddCircle(c, 3.6f), s.gold);
    } else {
      // A spear.
      Ink(Path().AddRect(115.5f, 20, 4, 106), Paint::Linear({115, 0}, {120, 0}, Hex(0x9A6A3E), Hex(0x6B4226)));
      Vector2 head[4] = {{117.5f, 2}, {124, 16}, {117.5f, 25}, {111, 16}};
      Ink(Path().AddPolygon(head), Paint::Linear({111, 0}, {124, 0}, Hex(0xF4F6F9), Hex(0x9AA3AF)));
      Ink(Path().AddEllipse({117.5f, 28}, 4, 3), ink.trim);
    }
  }

  void Head() {
    Ink(Path().AddEllipse({72, 50}, 16.5f, 20), s.skin);
    const Color feature = FeatureColor();
    const Color browColor = court == 0 ? Mix(s.hair, Color::Black(), 0.25f) : Mix(s.hair, Color::Black(), 0.2f);
    // Eyes, brows, nose, mouth, cheeks.
    p.FillEllipse({65.5f, 49}, 1.9f, 2.3f, feature);
    p.FillEllipse({78.5f, 49}, 1.9f, 2.3f, feature);
    Line(Path().MoveTo({61.5f, 44.5f}).QuadTo({65.5f, 42}, {69.5f, 44}), 1.4f, browColor);
    Line(Path().MoveTo({74.5f, 44}).QuadTo({78.5f, 42}, {82.5f, 44.5f}), 1.4f, browColor);
    Line(Path().MoveTo({72, 50}).LineTo({70.4f, 57}).LineTo({73, 57.8f}), 1.1f, Mix(s.skin, feature, 0.55f));
    p.FillCircle({63.5f, 57}, 3.2f, Hex(0xE88A8A, 0.28f));
    p.FillCircle({80.5f, 57}, 3.2f, Hex(0xE88A8A, 0.28f));
    if (court == 1) {
      Path lips;
      lips.MoveTo({67.5f, 62.5f}).QuadTo({72, 60.5f}, {76.5f, 62.5f}).QuadTo({72, 66.5f}, {67.5f, 62.5f}).Close();
      p.Fill(lips, Hex(0xC23B52));
      // Lashes.
      Line(Path().MoveTo({63, 47}).LineTo({61.5f, 45.8f}), 0.9f, feature);
      Line(Path().MoveTo({81, 47}).LineTo({82.5f, 45.8f}), 0.9f, feature);
    } else {
      Line(Path().MoveTo({68, 63}).QuadTo({72, 65.5f}, {76, 63}), 1.5f, Hex(0xA8404E));
    }
    if (court == 0) {
      // Beard and moustache.
      Path beard;
      beard.MoveTo({55.5f, 54})
          .CubicTo({55, 72}, {62, 86}, {72, 88})
          .CubicTo({82, 86}, {89, 72}, {88.5f, 54})
          .CubicTo({86, 63}, {80, 67.5f}, {72, 67.5f})
          .CubicTo({64, 67.5f}, {58, 63}, {55.5f, 54})
          .Close();
      Ink(beard, s.hair);
      for (float x : {64.0f, 72.0f, 80.0f}) {
        Line(Path().MoveTo({x, 72}).QuadTo({x + 1.5f, 78}, {x, 84}), 0.8f, Mix(s.hair, Color::Black(), 0.3f));
      }
      Path moustache;
      moustache.MoveTo({72, 60.5f})
          .CubicTo({66, 58.5f}, {61, 61}, {60, 65})
          .CubicTo({64, 62.5f}, {68, 63}, {72, 62.6f})
          .CubicTo({76, 63}, {80, 62.5f}, {84, 65})
          .CubicTo({83, 61}, {78, 58.5f}, {72, 60.5f})
          .Close();
      Ink(moustache, s.hair);
    }
  }

  void Headgear() {
    if (court == 0) {
      // Crown.
      Path crown;
      crown.MoveTo({50, 35})
          .LineTo({50, 16})
          .LineTo({56, 24})
          .LineTo({61, 10})
          .LineTo({66.5f, 22})
          .LineTo({72, 6})
          .LineTo({77.5f, 22})
          .LineTo({83, 10})
          .LineTo({88, 24})
          .LineTo({94, 16})
          .LineTo({94, 35})
          .Close();
      Ink(crown, GoldFill(6, 35));
      Ink(Path().AddRect(50, 28, 44, 7), Mix(s.gold, ink.robeDark, 0.25f));
      for (Vector2 tip : {Vector2{50, 16}, Vector2{61, 10}, Vector2{72, 6}, Vector2{83, 10}, Vector2{94, 16}}) {
        Ink(Path().AddCircle(tip, 2.3f), GoldFill(tip.y - 2, tip.y + 2));
      }
      p.FillCircle({61, 31.5f}, 2.0f, Hex(0xC1121F));
      p.FillCircle({72, 31.5f}, 2.3f, ink.trim == s.gold ? ink.robe : ink.trim);
      p.FillCircle({83, 31.5f}, 2.0f, Hex(0xC1121F));
    } else if (court == 1) {
      // Fringe and tiara.
      Path fringe;
      fringe.MoveTo({55, 43}).CubicTo({56, 27}, {88, 27}, {89, 43}).CubicTo({82, 35}, {64, 35}, {55, 43}).Close();
      Ink(fringe, s.hair);
      Path tiara;
      tiara.MoveTo({56, 33})
          .LineTo({62, 26})
          .LineTo({66, 29})
          .LineTo({72, 16})
          .LineTo({78, 29})
          .LineTo({82, 26})
          .LineTo({88, 33})
          .CubicTo({80, 29}, {64, 29}, {56, 33})
          .Close();
      Ink(tiara, GoldFill(16, 33));
      p.FillCircle({72, 27}, 2.6f, ink.trim == s.gold ? ink.robe : ink.trim);
      p.FillCircle({72, 16}, 1.6f, Mix(s.gold, Color::White(), 0.5f));
    } else {
      // Short hair under a cap with a plume.
      Path fringe;
      fringe.MoveTo({56, 42}).CubicTo({57, 31}, {87, 31}, {88, 42}).CubicTo({80, 37}, {64, 37}, {56, 42}).Close();
      Ink(fringe, s.hair);
      Path plume;
      plume.MoveTo({62, 26}).CubicTo({52, 12}, {42, 6}, {34, 7}).CubicTo({44, 12}, {52, 20}, {57, 30}).Close();
      Ink(plume, Mix(ink.trim, Color::White(), 0.2f));
      Line(Path().MoveTo({59, 27}).CubicTo({52, 17}, {45, 11}, {38, 9}), 0.8f, Mix(ink.trim, Color::Black(), 0.3f));
      Path cap;
      cap.MoveTo({46, 37}).CubicTo({46, 15}, {97, 13}, {98, 35}).CubicTo({84, 31}, {60, 31}, {46, 37}).Close();
      Ink(cap, Robe(14, 37));
      Line(Path().MoveTo({46.5f, 36.5f}).CubicTo({60, 31}, {84, 31}, {97.5f, 35}), 3, ink.trim);
    }
  }

  void Hand() {
    Vector2 at = court == 0 ? Vector2{113, 101} : (court == 1 ? Vector2{111, 104} : Vector2{117.5f, 100});
    Ink(Path().AddEllipse(at, 6, 5.2f), s.skin);
    Line(Path().MoveTo({at.x - 3, at.y - 1}).LineTo({at.x + 3, at.y - 1}), 0.7f, Mix(s.skin, Hex(0x6B4A3A), 0.5f));
  }
};

Image CourtImage(const Style& s, int suit, int court) {
  Image img(kCourtW, kCourtH);
  Painter p(img);
  const float r = 8;
  const Path frame = Path().AddRoundedRect(1.5f, 1.5f, kCourtW - 3, kCourtH - 3, r);
  p.Fill(frame, Paint::Linear({0, 0}, {0, kCourtH}, {{0, s.courtTop}, {0.5f, s.courtBottom}, {1, s.courtTop}}));
  const CourtInk& ink = s.court[static_cast<size_t>(suit)];
  for (int half = 0; half < 2; ++half) {
    p.Save();
    if (half == 1) {
      p.Translate(kCourtW, kCourtH);
      p.Rotate(kPi);
    }
    p.ClipRect(0, 0, kCourtW, kCourtH * 0.5f);
    Figure{p, s, ink, suit, court}.Draw();
    p.Restore();
  }
  Color line = s.courtFrame.a > 0 ? s.courtFrame : Mix(s.courtTop, Color::Black(), 0.2f);
  p.DrawLine({8, kCourtH * 0.5f}, {kCourtW - 8.0f, kCourtH * 0.5f}, 1.2f, line);
  if (s.courtFrame.a > 0) {
    if (s.ground == GroundStyle::Neon) {
      p.Stroke(frame, 5, s.courtFrame.WithAlpha(0.18f));
      p.Stroke(frame, 1.4f, Mix(s.courtFrame, Color::White(), 0.35f));
    } else {
      p.Stroke(frame, 2, s.courtFrame);
    }
  }
  return img;
}

// ---------------------------------------------------------------------------
// Value labels for the composed preview: single-stroke glyphs, 1 unit tall.

Path GlyphPath(char ch, float& advance) {
  Path g;
  advance = 0.62f;
  switch (ch) {
    case 'A':
      g.MoveTo({0, 1}).LineTo({0.31f, 0}).LineTo({0.62f, 1});
      g.MoveTo({0.11f, 0.66f}).LineTo({0.51f, 0.66f});
      break;
    case 'K':
      g.MoveTo({0.06f, 0}).LineTo({0.06f, 1});
      g.MoveTo({0.6f, 0}).LineTo({0.06f, 0.62f});
      g.MoveTo({0.25f, 0.42f}).LineTo({0.62f, 1});
      break;
    case 'Q':
      g.AddEllipse({0.33f, 0.5f}, 0.31f, 0.5f);
      g.MoveTo({0.38f, 0.72f}).LineTo({0.66f, 1.04f});
      advance = 0.68f;
      break;
    case 'J':
      g.MoveTo({0.55f, 0}).LineTo({0.55f, 0.72f}).CubicTo({0.55f, 1.04f}, {0.05f, 1.06f}, {0.03f, 0.74f});
      break;
    case '1':
      g.MoveTo({0.04f, 0.2f}).LineTo({0.28f, 0}).LineTo({0.28f, 1});
      advance = 0.36f;
      break;
    case '0':
      g.AddEllipse({0.31f, 0.5f}, 0.29f, 0.5f);
      break;
    case '2':
      g.MoveTo({0.04f, 0.24f})
          .CubicTo({0.06f, -0.06f}, {0.6f, -0.08f}, {0.58f, 0.26f})
          .CubicTo({0.56f, 0.5f}, {0.2f, 0.68f}, {0.03f, 1})
          .LineTo({0.62f, 1});
      break;
    case '3':
      g.MoveTo({0.04f, 0.12f})
          .CubicTo({0.2f, -0.05f}, {0.6f, -0.02f}, {0.56f, 0.24f})
          .CubicTo({0.54f, 0.44f}, {0.36f, 0.47f}, {0.24f, 0.47f})
          .CubicTo({0.5f, 0.47f}, {0.62f, 0.6f}, {0.6f, 0.74f})
          .CubicTo({0.58f, 1.04f}, {0.12f, 1.06f}, {0.02f, 0.86f});
      break;
    case '4':
      g.MoveTo({0.46f, 1}).LineTo({0.46f, 0}).LineTo({0.02f, 0.7f}).LineTo({0.64f, 0.7f});
      break;
    case '5':
      g.MoveTo({0.56f, 0})
          .LineTo({0.12f, 0})
          .LineTo({0.08f, 0.44f})
          .CubicTo({0.3f, 0.34f}, {0.62f, 0.4f}, {0.6f, 0.68f})
          .CubicTo({0.58f, 1.02f}, {0.14f, 1.06f}, {0.02f, 0.86f});
      break;
    case '6':
      g.MoveTo({0.54f, 0.06f}).CubicTo({0.3f, -0.06f}, {0.04f, 0.1f}, {0.04f, 0.62f});
      g.AddEllipse({0.32f, 0.7f}, 0.28f, 0.3f);
      break;
    case '7':
      g.MoveTo({0.02f, 0}).LineTo({0.62f, 0}).LineTo({0.22f, 1});
      break;
    case '8':
      g.AddEllipse({0.31f, 0.25f}, 0.24f, 0.25f);
      g.AddEllipse({0.31f, 0.72f}, 0.29f, 0.28f);
      break;
    case '9':
      g.AddEllipse({0.3f, 0.3f}, 0.28f, 0.3f);
      g.MoveTo({0.58f, 0.32f}).CubicTo({0.58f, 0.9f}, {0.3f, 1.06f}, {0.08f, 0.94f});
      break;
    default:
      break;
  }
  return g;
}

std::string LabelText(int value) {
  switch (value) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return std::to_string(value);
  }
}

// Text centred at (0, 0) of the current transform, capitals `cap` tall.
void DrawLabel(Painter& p, const std::string& text, float cap, Color color) {
  const float gap = 0.1f;
  float total = 0;
  std::vector<std::pair<Path, float>> glyphs;
  for (char ch : text) {
    float advance = 0;
    Path g = GlyphPath(ch, advance);
    glyphs.push_back({std::move(g), total});
    total += advance + gap;
  }
  total -= gap;
  p.Save();
  p.Scale(cap, cap);
  p.Translate(-total * 0.5f, -0.5f);
  for (auto& [g, x] : glyphs) {
    p.Save();
    p.Translate(x, 0);
    p.Stroke(g, 0.15f, color);
    p.Restore();
  }
  p.Restore();
}

// ---------------------------------------------------------------------------
// Registration

engine::SpritePtr MakeSprite(const std::string& path, Image image, float pixelsPerUnit) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = path;
  sprite->image = std::make_shared<const Image>(std::move(image));
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}


std::string ChooserFolder(int design) {
  return design < CardArt::FreeDesignCount ? "examples/cards" : "examples/shopcards";
}

std::string IconPath(const std::string& folder, int icon) {
  return folder + "/Icons/" + std::to_string(icon) + kSuitNames[icon];
}

std::string CourtPath(const std::string& folder, int icon, int court) {
  return folder + "/Faces/" + kSuitNames[icon] + "/" + std::to_string(court) + kCourtNames[court];
}

// Every sprite field but the preview, from the design's art folder.
void LoadFaceSprites(CardDesign& d, engine::Resources& res) {
  d.cardGround = res.LoadSprite(d.artFolder + "/Ground");
  d.cardBack = res.LoadSprite(d.artFolder + "/Back");
  std::array<std::array<engine::SpritePtr, 3>*, 4> faces = {&d.faceIconsClubs, &d.faceIconsDiamonds,
                                                            &d.faceIconsHearts, &d.faceIconsSpades};
  for (int icon = 0; icon < 4; ++icon) {
    d.cardIcons[static_cast<size_t>(icon)] = res.LoadSprite(IconPath(d.artFolder, icon));
    for (int court = 0; court < 3; ++court) {
      (*faces[static_cast<size_t>(icon)])[static_cast<size_t>(court)] = res.LoadSprite(CourtPath(d.artFolder, icon, court));
    }
  }
}

std::shared_ptr<CardDesign> MakeRecord(int design) {
  const Style& s = StyleOf(design);
  auto d = std::make_shared<CardDesign>();
  d->name = s.name;
  d->cardColors = {s.labelBlack, s.labelRed};
  d->middleIconScale = s.middleIconScale;
  d->cardIconPosition = s.cardIconPosition;
  d->faceIconScale = s.faceIconScale;
  d->faceIconPosition = s.faceIconPosition;
  d->disableBottomIcon = s.disableBottomIcon;
  d->artFolder = CardArt::SpriteFolder(design);
  return d;
}

void RegisterDesign(engine::Resources& res, int design) {
  const std::string folder = CardArt::SpriteFolder(design);
  res.AddSpriteFactory(folder + "/Ground", [design, folder] {
    return MakeSprite(folder + "/Ground", CardArt::DrawGround(design), CardLayout::CardPixelsPerUnit);
  });
  res.AddSpriteFactory(folder + "/Back", [design, folder] {
    return MakeSprite(folder + "/Back", CardArt::DrawBack(design), CardLayout::CardPixelsPerUnit);
  });
  for (int icon = 0; icon < 4; ++icon) {
    const std::string path = IconPath(folder, icon);
    res.AddSpriteFactory(path, [design, icon, path] {
      return MakeSprite(path, CardArt::DrawSuitIcon(design, icon), CardLayout::IconPixelsPerUnit);
    });
    for (int court = 0; court < 3; ++court) {
      const std::string cpath = CourtPath(folder, icon, court);
      res.AddSpriteFactory(cpath, [design, icon, court, cpath] {
        return MakeSprite(cpath, CardArt::DrawCourt(design, icon, court), CardLayout::CourtPixelsPerUnit);
      });
    }
  }
  engine::Resources* resources = &res;
  const std::string previewPath = folder + "/Preview";
  res.AddSpriteFactory(previewPath, [resources, design, previewPath]() -> engine::SpritePtr {
    auto record = resources->LoadRecord<CardDesign>(CardArt::RecordPath(design));
    if (!record) return nullptr;
    CardDesign face = *record;
    LoadFaceSprites(face, *resources);
    return MakeSprite(previewPath, CardArt::RenderCardFace(face, CardType::Hearts, 13), CardLayout::CardPixelsPerUnit);
  });
  // The choosers' back and face pair, shared with the sprites above.
  const std::string chooser = ChooserFolder(design) + "/Card_" + std::to_string(design);
  res.AddSpriteFactory(chooser + "_0Back", [resources, folder] { return resources->LoadSprite(folder + "/Back"); });
  res.AddSpriteFactory(chooser + "_1Face", [resources, previewPath] { return resources->LoadSprite(previewPath); });

  res.AddRecord<CardDesign>(CardArt::RecordPath(design), MakeRecord(design));
}

}  // namespace

// ---------------------------------------------------------------------------

std::string CardArt::RecordPath(int index) { return "Prefabs/Card_" + std::to_string(index); }

std::string CardArt::SpriteFolder(int index) { return "Cards/" + std::to_string(index); }

void CardArt::Register(engine::Resources& resources) {
  for (int design = 0; design < DesignCount; ++design) {
    if (resources.LoadRecord<CardDesign>(RecordPath(design)) && resources.HasSprite(SpriteFolder(design) + "/Ground")) {
      continue;
    }
    RegisterDesign(resources, design);
  }
}

Image CardArt::DrawGround(int design) { return GroundImage(StyleOf(design)); }

Image CardArt::DrawBack(int design) { return BackImage(StyleOf(design)); }

Image CardArt::DrawSuitIcon(int design, int icon) { return IconImage(StyleOf(design), std::clamp(icon, 0, 3)); }

Image CardArt::DrawCourt(int design, int icon, int court) {
  return CourtImage(StyleOf(design), std::clamp(icon, 0, 3), std::clamp(court, 0, 2));
}

Image CardArt::RenderCardFace(const CardDesign& design, CardType type, int value) {
  Image img(kW, kH);
  Painter p(img);
  const float ppu = CardLayout::CardPixelsPerUnit;
  auto toPixels = [&](Vector3 world) { return Vector2{kW * 0.5f + world.x * ppu, kH * 0.5f - world.y * ppu}; };
  // A sprite centred at a card-local position, scaled, optionally turned half a turn.
  auto place = [&](const engine::SpritePtr& sprite, Vector3 at, Vector2 scale, bool turned) {
    if (!sprite || !sprite->image) return;
    Vector2 size = sprite->WorldSize();
    float w = size.x * scale.x * ppu, h = size.y * scale.y * ppu;
    Vector2 c = toPixels(at);
    p.Save();
    p.Translate(c.x, c.y);
    if (turned) p.Rotate(kPi);
    p.DrawImage(*sprite->image, -w * 0.5f, -h * 0.5f, w, h);
    p.Restore();
  };
  if (design.cardGround && design.cardGround->image) p.DrawImage(*design.cardGround->image, 0, 0, kW, kH);
  const bool court = value >= 11 && value <= 13;
  const Color label = design.cardColors[static_cast<size_t>(ColorOf(type))];
  const std::string text = LabelText(std::clamp(value, 1, 13));
  for (bool turned : {false, true}) {
    Vector2 c = toPixels(turned ? CardLayout::BottomLabel : CardLayout::TopLabel);
    p.Save();
    p.Translate(c.x, c.y);
    if (turned) p.Rotate(kPi);
    DrawLabel(p, text, CardLayout::LabelCapHeight * ppu, label);
    p.Restore();
  }
  const engine::SpritePtr& icon = design.IconFor(type);
  place(icon, CardLayout::TopIcon + design.cardIconPosition, {1, 1}, false);
  if (!(court && design.disableBottomIcon)) place(icon, CardLayout::BottomIcon - design.cardIconPosition, {1, 1}, true);
  const Vector3 holder = design.faceIconScale;
  if (court) {
    Vector3 offset = Vector3::Scale(design.faceIconPosition, holder);
    place(design.FaceIconFor(type, value), CardLayout::Middle + offset, {holder.x, holder.y}, false);
  } else {
    Vector3 s = Vector3::Scale(holder, design.middleIconScale);
    place(icon, CardLayout::Middle, {s.x, s.y}, false);
  }
  return img;
}

void RegisterCardDesigns(engine::Resources& resources) { CardArt::Register(resources); }

// ---------------------------------------------------------------------------
// CardDesign

const engine::SpritePtr& CardDesign::IconFor(CardType type) const {
  switch (type) {
    case CardType::Clubs: return cardIcons[0];
    case CardType::Diamonds: return cardIcons[1];
    case CardType::Hearts: return cardIcons[2];
    default: return cardIcons[3];
  }
}

const std::array<engine::SpritePtr, 3>& CardDesign::FaceIconsFor(CardType type) const {
  switch (type) {
    case CardType::Clubs: return faceIconsClubs;
    case CardType::Diamonds: return faceIconsDiamonds;
    case CardType::Hearts: return faceIconsHearts;
    default: return faceIconsSpades;
  }
}

engine::SpritePtr CardDesign::FaceIconFor(CardType type, int value) const {
  if (value < 11 || value > 13) return nullptr;
  return FaceIconsFor(type)[static_cast<size_t>(13 - value)];
}

bool CardDesign::HasArt() const {
  auto all = [](const auto& sprites) {
    return std::all_of(sprites.begin(), sprites.end(), [](const engine::SpritePtr& s) { return s != nullptr; });
  };
  return cardGround && cardBack && preview && all(cardIcons) && all(faceIconsClubs) && all(faceIconsDiamonds) &&
         all(faceIconsHearts) && all(faceIconsSpades);
}

bool CardDesign::LoadArt(engine::Resources& resources) {
  if (HasArt()) return true;
  if (artFolder.empty()) {
    engine::Log::Warning("CardDesign: '" + name + "' has no art folder");
    return false;
  }
  LoadFaceSprites(*this, resources);
  // The preview is composed from the sprites above, so it comes last.
  preview = resources.LoadSprite(artFolder + "/Preview");
  return HasArt();
}

std::shared_ptr<CardDesign> CardDesign::Load(const std::string& path, engine::Resources& resources) {
  auto design = resources.LoadRecord<CardDesign>(path);
  if (!design && !resources.LoadRecord<CardDesign>(CardArt::RecordPath(0))) {
    CardArt::Register(resources);
    design = resources.LoadRecord<CardDesign>(path);
  }
  if (!design) {
    engine::Log::Warning("CardDesign: no card design at '" + path + "', using " + CardArt::RecordPath(0));
    design = resources.LoadRecord<CardDesign>(CardArt::RecordPath(0));
    if (!design) return nullptr;
  }
  design->LoadArt(resources);
  return design;
}
