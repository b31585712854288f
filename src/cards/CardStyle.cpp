// The table of the nine built-in designs: one CardStyle each, in design order
// (see CardArt.h for what each looks like). Designs after the first start as a
// copy of Classic and change what sets them apart.
#include "cards/CardStyle.h"

#include <algorithm>

#include "cards/CardArt.h"

using engine::Color;
using engine::Vector3;

static_assert(CardArt::DesignCount == 9, "one style per built-in design");

Color CardStyle::Hex(uint32_t rgb, float alpha) {
  return Color::Rgb(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                    static_cast<int>(rgb & 0xFF), static_cast<int>(alpha * 255.0f + 0.5f));
}

std::array<CardStyle, 9> CardStyle::MakeTable() {
  std::array<CardStyle, 9> st{};
  const Vector3 one{1, 1, 1};

  CardStyle& classic = st[0];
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

  CardStyle& modern = st[1];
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

  CardStyle& vintage = st[2];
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

  CardStyle& jumbo = st[3];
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
  // Easy to read: four colours (clubs green, diamonds blue, hearts red,
  // spades black) and corner indices half as large again.
  jumbo.fourColor = true;
  jumbo.suitInks = {SuitInk{Hex(0x0B8A2E), Hex(0x2DB34F), Hex(0x06601F), Hex(0x06601F)},
                    SuitInk{Hex(0x0A4FD6), Hex(0x3B78F0), Hex(0x06349A), Hex(0x06349A)},
                    SuitInk{Hex(0xD00000), Hex(0xFF2020), Hex(0x900000), Hex(0x900000)},
                    SuitInk{Hex(0x000000), Hex(0x222222), Hex(0x000000), Hex(0x000000)}};
  jumbo.suitLabels = {Hex(0x087A28), Hex(0x0047C8), Hex(0xD00000), Hex(0x000000)};
  jumbo.court = {CourtInk{Hex(0x0B8A2E), Hex(0x06601F), Hex(0xFFD400)},
                 CourtInk{Hex(0x0A4FD6), Hex(0x06349A), Hex(0xFFD400)},
                 CourtInk{Hex(0xD00000), Hex(0x900000), Hex(0xFFD400)},
                 CourtInk{Hex(0x111111), Hex(0x000000), Hex(0xFFD400)}};
  jumbo.middleIconScale = {4.3f, 4.3f, 1};
  jumbo.faceIconScale = {1.06f, 1.06f, 1};
  jumbo.disableBottomIcon = true;
  jumbo.labelScale = 1.5f;
  jumbo.labelPosition = {0.05f, -0.08f, 0};
  jumbo.cardIconPosition = {0, -0.15f, 0};

  CardStyle& midnight = st[4];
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

  CardStyle& gold = st[5];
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

  CardStyle& neon = st[6];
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

  CardStyle& wood = st[7];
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

  CardStyle& royal = st[8];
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

const CardStyle& CardStyle::Of(int design) {
  static const std::array<CardStyle, 9> styles = MakeTable();
  return styles[static_cast<size_t>(std::clamp(design, 0, CardArt::DesignCount - 1))];
}
