// The table of the nine built-in designs: one CardStyle each, in design order
// (see CardArt.h for what each looks like). Classic is the defaults of
// CardStyle; every other design lists only what sets it apart from Classic.
#include "cards/CardStyle.h"

#include <algorithm>

#include "cards/CardArt.h"

using engine::Color;

// Three places must agree on nine: the return type of MakeTable, the static array in Of, and
// DesignCount, which Of uses as its upper bound. If DesignCount alone grew to 10, Of(9) would pass
// the clamp and read beyond the array, so the build stops here instead. The check compares
// numbers, not rows: a tenth row fails to compile by itself, but with a row left out the array
// still has nine entries, and the last one is filled from the member defaults, which makes it a
// second Classic.
static_assert(CardArt::DesignCount == 9, "one style per built-in design");

// A row's position is its design index, so reordering rows changes which look an index gives.
// Designated initialisers must follow the declaration order of CardStyle, and a field not named
// keeps its default: Jumbo omits groundTop and backA, and both stay white. A nested value is
// replaced whole: inks read main, light, dark, outline, and court entries robe, robeDark, trim.
// Court, suitInks and suitLabels run Clubs, Diamonds, Hearts, Spades, unlike CardLogic, which puts
// Spades before Hearts. Where fourColor is set, InkFor reads suitInks and ignores black and red.
std::array<CardStyle, 9> CardStyle::MakeTable() {
  return {{
      // 0 Classic: the defaults.
      {.name = "Classic"},
      // 1 Modern: flat colours, no outlines, teal triangle back
      {.name = "Modern",
       .labelBlack = Hex(0x222831), .labelRed = Hex(0xE63946),
       .groundTop = Hex(0xFBFBFB), .groundBottom = Hex(0xFBFBFB),
       .border = Hex(0xE2E4E8), .borderWidth = 1.2f, .cornerRadius = 18,
       .icons = IconStyle::Flat, .black = {Hex(0x222831), Hex(0x393E46), Hex(0x111111), Hex(0x111111)},
       .red = {Hex(0xE63946), Hex(0xF26B75), Hex(0xB02A35), Hex(0xB02A35)}, .iconSize = 0.84f,
       .back = BackStyle::Triangles,
       .backA = Hex(0xFBFBFB), .backB = Hex(0x0F766E), .backC = Hex(0x14B8A6), .backD = Hex(0x115E59),
       .courtTop = Hex(0xEEF2F6), .courtBottom = Hex(0xEEF2F6), .courtFrame = Color::Clear(),
       .courtLine = Color::Clear(),
       .skin = Hex(0xF6D2B3), .hair = Hex(0x3D2B1F), .gold = Hex(0xE9C46A), .courtLineWidth = 0,
       .court = {CourtInk{Hex(0x2A9D8F), Hex(0x21867A), Hex(0xE9C46A)},
                 CourtInk{Hex(0xF4A261), Hex(0xE07B39), Hex(0x264653)},
                 CourtInk{Hex(0xE63946), Hex(0xC1272F), Hex(0xE9C46A)},
                 CourtInk{Hex(0x264653), Hex(0x1B343D), Hex(0xE9C46A)}},
       .middleIconScale = {3.3f, 3.3f, 1}, .cardIconPosition = {0, -0.02f, 0}},
      // 2 Vintage: cream face, sepia and burgundy, ornate burgundy back
      {.name = "Vintage",
       .labelBlack = Hex(0x3B2A1A), .labelRed = Hex(0x9B2226),
       .ground = GroundStyle::Vignette, .groundTop = Hex(0xF7EFDC), .groundBottom = Hex(0xE6D5B2),
       .border = Hex(0x8B6B45), .innerLine = Hex(0xB89B72), .cornerRadius = 12,
       .icons = IconStyle::Outlined, .black = {Hex(0x3B2A1A), Hex(0x5C4630), Hex(0x24180D), Hex(0x1E140A)},
       .red = {Hex(0x9B2226), Hex(0xBF3A3E), Hex(0x6E1419), Hex(0x4F0E12)},
       .back = BackStyle::Ornate,
       .backA = Hex(0xF1E6CC), .backB = Hex(0x6B1E2A), .backC = Hex(0x4E1420), .backD = Hex(0xC9A45C),
       .courtTop = Hex(0xF6EBD0), .courtBottom = Hex(0xEBDABA), .courtFrame = Hex(0x8B6B45), .courtLine = Hex(0x3B2A1A),
       .skin = Hex(0xF1D3B0), .hair = Hex(0x6F4E37), .gold = Hex(0xC9A45C),
       .court = {CourtInk{Hex(0x3A5A40), Hex(0x2A4230), Hex(0xC9A45C)},
                 CourtInk{Hex(0xBC6C25), Hex(0x8E4F1A), Hex(0x3A5A40)},
                 CourtInk{Hex(0x9B2226), Hex(0x6E1419), Hex(0xC9A45C)},
                 CourtInk{Hex(0x1D3557), Hex(0x13243C), Hex(0xC9A45C)}},
       .shadedRobes = true},
      // 3 Jumbo: high contrast, huge pips, bold black border, striped back
      {.name = "Jumbo",
       .labelBlack = Hex(0x000000), .labelRed = Hex(0xD00000),
       .groundBottom = Hex(0xFFFFFF),
       .border = Hex(0x000000), .borderWidth = 4, .cornerRadius = 12,
       .icons = IconStyle::Flat, .black = {Hex(0x000000), Hex(0x222222), Hex(0x000000), Hex(0x000000)},
       .red = {Hex(0xD00000), Hex(0xFF2020), Hex(0x900000), Hex(0x900000)}, .iconSize = 0.9f,
       .back = BackStyle::Stripes,
       .backB = Hex(0x000000), .backC = Hex(0xFFFFFF), .backD = Hex(0xD00000),
       .courtTop = Hex(0xFFFFFF), .courtBottom = Hex(0xFFFFFF), .courtFrame = Hex(0x000000), .courtLine = Hex(0x000000),
       .skin = Hex(0xFFE0BD), .hair = Hex(0x111111), .gold = Hex(0xFFD400), .courtLineWidth = 2.0f,
       .court = {CourtInk{Hex(0x0B8A2E), Hex(0x06601F), Hex(0xFFD400)},
                 CourtInk{Hex(0x0A4FD6), Hex(0x06349A), Hex(0xFFD400)},
                 CourtInk{Hex(0xD00000), Hex(0x900000), Hex(0xFFD400)},
                 CourtInk{Hex(0x111111), Hex(0x000000), Hex(0xFFD400)}},
       .middleIconScale = {3.8f, 3.8f, 1}, .cardIconPosition = {0, -0.08f, 0}, .faceIconScale = {1.06f, 1.06f, 1},
       .disableBottomIcon = true,
       // Easy to read: four colours (clubs green, diamonds blue, hearts red,
       // spades black) and corner indices a fifth larger again than the others' large ones.
       .fourColor = true,
       .suitInks = {SuitInk{Hex(0x0B8A2E), Hex(0x2DB34F), Hex(0x06601F), Hex(0x06601F)},
                    SuitInk{Hex(0x0A4FD6), Hex(0x3B78F0), Hex(0x06349A), Hex(0x06349A)},
                    SuitInk{Hex(0xD00000), Hex(0xFF2020), Hex(0x900000), Hex(0x900000)},
                    SuitInk{Hex(0x000000), Hex(0x222222), Hex(0x000000), Hex(0x000000)}},
       .suitLabels = {Hex(0x087A28), Hex(0x0047C8), Hex(0xD00000), Hex(0x000000)},
       .labelScale = 1.2f, .labelPosition = {0.08f, -0.02f, 0}},
      // 4 Midnight: dark face with light labels, honeycomb back
      {.name = "Midnight",
       .labelBlack = Hex(0xE8E8EA), .labelRed = Hex(0xFF6B6B),
       .groundTop = Hex(0x272B33), .groundBottom = Hex(0x1D2026),
       .border = Hex(0x444B57), .borderWidth = 2,
       .icons = IconStyle::Flat, .black = {Hex(0xE8E8EA), Hex(0xFFFFFF), Hex(0xBFC3CA), Hex(0xBFC3CA)},
       .red = {Hex(0xFF6B6B), Hex(0xFF9A9A), Hex(0xD94B4B), Hex(0xD94B4B)},
       .back = BackStyle::Honeycomb,
       .backA = Hex(0x2E333D), .backB = Hex(0x1B1E24), .backC = Hex(0x323844), .backD = Hex(0x4FD1C5),
       .courtTop = Hex(0x30353F), .courtBottom = Hex(0x292D35), .courtFrame = Hex(0x4A515E), .courtLine = Hex(0x14161A),
       .skin = Hex(0xF2D0B5), .hair = Hex(0x1A1A1A), .gold = Hex(0xF6D365), .courtLineWidth = 1.2f,
       .court = {CourtInk{Hex(0x4FD1C5), Hex(0x319795), Hex(0xE8E8EA)},
                 CourtInk{Hex(0xF6AD55), Hex(0xDD8A2E), Hex(0xE8E8EA)},
                 CourtInk{Hex(0xFF6B6B), Hex(0xD94B4B), Hex(0xE8E8EA)},
                 CourtInk{Hex(0x90CDF4), Hex(0x5A9BD4), Hex(0xE8E8EA)}}},
      // 5 Gold Foil: black face, gold-foil suits, art-deco back
      {.name = "Gold Foil",
       .labelBlack = Hex(0xE9C46A), .labelRed = Hex(0xE5484D),
       .ground = GroundStyle::Foil, .groundTop = Hex(0x1C1C1C), .groundBottom = Hex(0x0E0E0E),
       .border = Hex(0xD4AF37), .innerLine = Hex(0xD4AF37), .borderWidth = 2.2f,
       .icons = IconStyle::Foil, .black = {Hex(0xD4AF37), Hex(0xFBE7A1), Hex(0x8C6A1C), Hex(0x5E4510)},
       .red = {Hex(0xC1121F), Hex(0xF25C54), Hex(0x6A040F), Hex(0xE9C46A)},
       .back = BackStyle::Deco,
       .backA = Hex(0x111111), .backB = Hex(0xD4AF37), .backC = Hex(0xFBE7A1), .backD = Hex(0x8C6A1C),
       .courtTop = Hex(0x1A1A1A), .courtBottom = Hex(0x111111), .courtFrame = Hex(0xD4AF37), .courtLine = Hex(0xD4AF37),
       .skin = Hex(0xE9CBA2), .hair = Hex(0x3A2612), .gold = Hex(0xE2BE52), .courtLineWidth = 1.2f,
       .court = {CourtInk{Hex(0x1F4D36), Hex(0x153626), Hex(0xE2BE52)},
                 CourtInk{Hex(0x7A1A1A), Hex(0x521010), Hex(0xE2BE52)},
                 CourtInk{Hex(0x9A1422), Hex(0x650C16), Hex(0xE2BE52)},
                 CourtInk{Hex(0x1E2A4A), Hex(0x141C33), Hex(0xE2BE52)}},
       .shadedRobes = true,
       .middleIconScale = {3.5f, 3.5f, 1}},
      // 6 Neon: glowing outlines on ink blue, synthwave back
      {.name = "Neon",
       .labelBlack = Hex(0x39F3FF), .labelRed = Hex(0xFF3CAC),
       .ground = GroundStyle::Neon, .groundTop = Hex(0x0E0F26), .groundBottom = Hex(0x160F30),
       .border = Hex(0x39F3FF),
       // Neon: main glows, light is the tube, dark the (opaque) inside.
       .icons = IconStyle::Neon, .black = {Hex(0x39F3FF), Hex(0xB8FBFF), Hex(0x123A52), Hex(0x39F3FF)},
       .red = {Hex(0xFF3CAC), Hex(0xFFB8E0), Hex(0x4A1242), Hex(0xFF3CAC)}, .iconSize = 0.74f,
       .back = BackStyle::Synthwave,
       .backA = Hex(0x0A0A1F), .backB = Hex(0xFF2975), .backC = Hex(0x39F3FF), .backD = Hex(0xFFD319),
       .courtTop = Hex(0x12133A), .courtBottom = Hex(0x0C0C24), .courtFrame = Hex(0x39F3FF), .courtLine = Hex(0xE6F7FF),
       .skin = Hex(0xFFD9C4), .hair = Hex(0x2A1650), .gold = Hex(0xFFD319), .courtLineWidth = 1.1f,
       .court = {CourtInk{Hex(0x0096B4), Hex(0x006C85), Hex(0x39F3FF)},
                 CourtInk{Hex(0xFF7A00), Hex(0xC25A00), Hex(0xFFD319)},
                 CourtInk{Hex(0xE0207A), Hex(0xA3145A), Hex(0xFF9AD5)},
                 CourtInk{Hex(0x6A4CFF), Hex(0x4A30C9), Hex(0x39F3FF)}},
       .middleIconScale = {3.9f, 3.9f, 1}},
      // 7 Marquetry: maple face, inlaid wood suits, walnut compass-star back
      {.name = "Marquetry",
       .labelBlack = Hex(0x2B1A0E), .labelRed = Hex(0x8E2A1C),
       .ground = GroundStyle::Wood, .groundTop = Hex(0xF0DCB4), .groundBottom = Hex(0xDDC090),
       .border = Hex(0x5C3A1E), .innerLine = Hex(0x3B2412), .borderWidth = 3, .cornerRadius = 12,
       .icons = IconStyle::Inlay, .black = {Hex(0x2E1D10), Hex(0x5A3A24), Hex(0x1A0F08), Hex(0x120A05)},
       .red = {Hex(0x98301F), Hex(0xC0553F), Hex(0x641A10), Hex(0x40100A)},
       .back = BackStyle::Marquetry,
       .backA = Hex(0x6B4526), .backB = Hex(0x4A2E17), .backC = Hex(0xEBCF98), .backD = Hex(0xB8874E),
       .courtTop = Hex(0xF0DAB0), .courtBottom = Hex(0xE4C995), .courtFrame = Hex(0x5C3A1E), .courtLine = Hex(0x2B1A0E),
       .skin = Hex(0xF0D2AA), .hair = Hex(0x3B2412), .gold = Hex(0xD2A85A),
       .court = {CourtInk{Hex(0x566B3A), Hex(0x3F4F2A), Hex(0xD2A85A)},
                 CourtInk{Hex(0xB5652B), Hex(0x8A4A1D), Hex(0xEBCF98)},
                 CourtInk{Hex(0x98301F), Hex(0x641A10), Hex(0xD2A85A)},
                 CourtInk{Hex(0x40314F), Hex(0x2C2137), Hex(0xD2A85A)}},
       .shadedRobes = true},
      // 8 Royal: ivory and gold, jewel-tone suits, purple crown back
      {.name = "Royal",
       .labelBlack = Hex(0x1B1F3B), .labelRed = Hex(0xA4161A),
       .ground = GroundStyle::Royal, .groundTop = Hex(0xFFFDF5), .groundBottom = Hex(0xF5EEDA),
       .border = Hex(0xC9A227), .innerLine = Hex(0x5B2A86), .borderWidth = 2.6f,
       .icons = IconStyle::Jewel, .black = {Hex(0x1B1F3B), Hex(0x4A5190), Hex(0x0B0D1F), Hex(0xC9A227)},
       .red = {Hex(0xA4161A), Hex(0xE5383B), Hex(0x660708), Hex(0xC9A227)},
       .back = BackStyle::Crown,
       .backA = Hex(0xC9A227), .backB = Hex(0x5B2A86), .backC = Hex(0x2A0F45), .backD = Hex(0xF3D98B),
       .courtTop = Hex(0xFCF8EA), .courtBottom = Hex(0xF3EBD2), .courtFrame = Hex(0xC9A227), .courtLine = Hex(0x1B1F3B),
       .skin = Hex(0xF8DCC0), .hair = Hex(0x4A2C17), .gold = Hex(0xD9B437),
       .court = {CourtInk{Hex(0x2D6A4F), Hex(0x1F4D39), Hex(0xD9B437)},
                 CourtInk{Hex(0x7B2CBF), Hex(0x5A1F8C), Hex(0xD9B437)},
                 CourtInk{Hex(0xA4161A), Hex(0x6E0E11), Hex(0xD9B437)},
                 CourtInk{Hex(0x1B1F3B), Hex(0x101326), Hex(0xD9B437)}},
       .shadedRobes = true},
  }};
}

// Accepts any int and always yields a style: -1 gives Classic (0) and 12 gives Royal (8), so a
// caller can't tell from the result that its index was out of range. The reference points into a
// table that lives until the program's static objects are destroyed and is never rebuilt, so
// callers may keep it or compare addresses to see whether two indices share a style. It is const,
// so a variation of a design has to start from a copy.
const CardStyle& CardStyle::Of(int design) {
  // Built on the first call and reused afterwards; the language guarantees that this happens once,
  // even if several threads arrive together. Being local to the function, the table also works
  // when the first call comes from the initialisation of a static object in another source file,
  // where a namespace-level table might not be constructed yet. The cost is that edits to a row
  // take effect only in a new run, as nothing here refreshes the table.
  static const std::array<CardStyle, 9> styles = MakeTable();
  // The clamp has to come before the cast: a negative int turned into size_t becomes a huge index,
  // and operator[] of std::array need not check its range. The upper bound is DesignCount - 1,
  // here 8, the last row. Both bounds are ints like `design`, since std::clamp deduces one type
  // for its three arguments.
  return styles[static_cast<size_t>(std::clamp(design, 0, CardArt::DesignCount - 1))];
}
