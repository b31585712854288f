// The table designs, the room glow and the betting rooms' pictures (see TableArt.h).
#include "table/TableArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "cards/CardPaint.h"
#include "cards/CardStyle.h"
#include "cards/SuitIconArt.h"
#include "engine/Painter.h"
#include "profile/BetRooms.h"
#include "table/IconArt.h"

using namespace engine::art;

namespace {

// The felt is painted at 720 x 1280, and the lengths and positions in the felt code below are in
// these pixels.
constexpr int kW = TableArt::FeltWidth;
constexpr int kH = TableArt::FeltHeight;

Color Hex(uint32_t rgb, float a = 1) { return CardStyle::Hex(rgb, a); }

enum class Cloth { Baize, Linen, Velvet, Pinstripe, Dots, Waves, Leather, Carbon };
enum class Rail { Walnut, Leather, Mahogany, Gold, Chrome, Oak, Brass, Neon };
enum class Emblem { Rosette, Compass, Lozenge, Crown, Moon, CompassRose, Sun, Gem };

// One row of the design table. The cloth and rail kinds choose how a surface is painted and the
// colours only tint it, so two designs can share a kind and still look different.
struct FeltStyle {
  const char* name;
  Cloth cloth;
  Color centre, edge;  // cloth gradient
  Rail rail;
  Color railLight, railDark, accent;  // accent: the printed line and the emblem
  Emblem emblem;
};

// The position in this array is the design index, which also goes into the sprite paths and
// decides which designs are free (the first FreeDesignCount). Moving a row therefore renames
// sprites and changes what the choosers offer. The table is built on the first call and shared
// afterwards.
const std::array<FeltStyle, TableArt::DesignCount>& Styles() {
  static const std::array<FeltStyle, TableArt::DesignCount> styles = {{
      {"Classic", Cloth::Baize, Hex(0x2E9A5A), Hex(0x0B4A28), Rail::Walnut, Hex(0x9A6232), Hex(0x4A2A12), Hex(0xF2D27A),
       Emblem::Rosette},
      {"Royal", Cloth::Linen, Hex(0x2F6FC8), Hex(0x0E2A66), Rail::Leather, Hex(0x3A3A44), Hex(0x101014), Hex(0xD8E4FF),
       Emblem::Compass},
      {"Bordeaux", Cloth::Velvet, Hex(0xA02A40), Hex(0x42081A), Rail::Mahogany, Hex(0xB2552E), Hex(0x4E1A0C),
       Hex(0xF0C080), Emblem::Lozenge},
      {"Emerald", Cloth::Pinstripe, Hex(0x14A07A), Hex(0x02402E), Rail::Gold, Hex(0xFFE8A0), Hex(0x9A6A16),
       Hex(0xFFD766), Emblem::Crown},
      {"Midnight", Cloth::Dots, Hex(0x5A3AA8), Hex(0x160A3A), Rail::Chrome, Hex(0xF2F5FA), Hex(0x5A6270), Hex(0xE6DCFF),
       Emblem::Moon},
      {"Lagoon", Cloth::Waves, Hex(0x1FB0B8), Hex(0x044A5A), Rail::Oak, Hex(0xE8D2A8), Hex(0x9A7A4E), Hex(0xFFFFFF),
       Emblem::CompassRose},
      {"Saddle", Cloth::Leather, Hex(0xB8763E), Hex(0x4A2410), Rail::Brass, Hex(0xF6D68A), Hex(0x7A5418), Hex(0xFFE0A0),
       Emblem::Sun},
      {"Onyx", Cloth::Carbon, Hex(0x3A3F4A), Hex(0x0A0B10), Rail::Neon, Hex(0x1A1C24), Hex(0x050608), Hex(0x38E8FF),
       Emblem::Gem},
  }};
  return styles;
}

// Clamping makes every index usable: -1 gives Classic and 12 gives Onyx. The upper bound is the
// last row of Styles() and has to grow with it.
const FeltStyle& StyleOf(int design) { return Styles()[static_cast<size_t>(std::clamp(design, 0, 7))]; }

float Hash(int a, int b, int c = 0) { return CardPaint::Hash(a, b, c); }

// Smooth value noise on a grid of `cell` pixels, wrapping at `period` cells.
float ValueNoise(float x, float y, float cell, int period, int seed) {
  float gx = x / cell, gy = y / cell;
  int x0 = static_cast<int>(std::floor(gx)), y0 = static_cast<int>(std::floor(gy));
  float fx = gx - x0, fy = gy - y0;
  // The fractions are eased so that the slope is zero at each grid point. With plain linear
  // fractions the grid would show as creases in the cloth.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  // The double remainder keeps indices in 0..period-1 for negative cells too: with period 8, -1 %
  // 8 is -1, and adding 8 before the second remainder gives 7.
  auto at = [&](int i, int j) {
    return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  // Blends along the upper edge of the cell, then moves towards the blend along the lower edge by
  // fy.
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// A texture tile of light and dark (white or black with an alpha), drawn pixel by pixel.
std::shared_ptr<const Image> TextureTile(Cloth cloth) {
  // The regular patterns below repeat every 4, 16, 32 or 64 pixels. These all divide 128, so
  // stripes, dots and waves run on unbroken where two tiles meet. A new tile size or pattern step
  // should keep that.
  const int n = 128;
  auto tile = std::make_shared<Image>(n, n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      float v = 0;  // -1 dark .. +1 light
      // Fine per-pixel noise, shifted down by a half so that it darkens as well as lightens. Every
      // cloth mixes some of it in.
      float grain = Hash(x, y, 7) - 0.5f;
      switch (cloth) {
        // Here cell times period is 16 * 8 = 128, the tile size, so the soft blotches wrap exactly
        // at the tile's edge.
        case Cloth::Baize: v = grain * 0.5f + (ValueNoise(x, y, 16, 8, 1) - 0.5f) * 0.5f; break;
        case Cloth::Linen: {
          // At whole pixels the sine runs 0, 1, 0, -1, so the threads go 0.5, 1, 0.5, 0 and repeat
          // every four pixels. Subtracting the weft from the warp makes columns and rows cross as
          // light and dark.
          float warp = 0.5f + 0.5f * std::sin(x * Pi / 2);
          float weft = 0.5f + 0.5f * std::sin(y * Pi / 2);
          v = (warp - weft) * 0.35f + grain * 0.3f + (ValueNoise(x, y, 32, 4, 2) - 0.5f) * 0.4f;
          break;
        }
        case Cloth::Velvet:
          v = (ValueNoise(x, y, 32, 4, 3) - 0.5f) * 1.0f + (ValueNoise(x, y, 8, 16, 4) - 0.5f) * 0.4f + grain * 0.2f;
          break;
        case Cloth::Pinstripe: {
          // Since d depends on x + y, the stripes run diagonally. Two pixels of every 32 are
          // light: x + y = 33 gives d = 1 and is on a stripe, 34 gives 2 and is not.
          float d = std::fmod(static_cast<float>(x + y), 32.0f);
          v = (d < 2.0f ? 0.8f : 0.0f) + grain * 0.35f + (ValueNoise(x, y, 16, 8, 5) - 0.5f) * 0.3f;
          break;
        }
        case Cloth::Dots: {
          // The distance to the centre of a 32-pixel square. The pair below does the same for a
          // grid shifted by half a square, so the dots stand in staggered rows.
          float cx = std::fmod(static_cast<float>(x), 32.0f) - 16, cy = std::fmod(static_cast<float>(y), 32.0f) - 16;
          float ox = std::fmod(static_cast<float>(x + 16), 32.0f) - 16,
                oy = std::fmod(static_cast<float>(y + 16), 32.0f) - 16;
          // The 0.8 added to the second distance makes the in-between dots smaller. With the clamp
          // below, a main dot is full out to 1.6 pixels and gone at 2.6, a small one full to 0.8
          // and gone at 1.8.
          float r = std::min(std::sqrt(cx * cx + cy * cy), std::sqrt(ox * ox + oy * oy) + 0.8f);
          v = std::clamp(2.6f - r, 0.0f, 1.0f) * 0.7f + grain * 0.3f;
          break;
        }
        case Cloth::Waves: {
          float wave = std::sin((y + 6 * std::sin(x * 2 * Pi / 64)) * 2 * Pi / 16);
          v = (wave > 0.85f ? 0.6f : 0.0f) + grain * 0.3f + (ValueNoise(x, y, 32, 4, 6) - 0.5f) * 0.4f;
          break;
        }
        case Cloth::Leather: {
          float cells = ValueNoise(x, y, 6, 21, 8);
          // The creases follow the places where a broader noise passes through its middle value. A
          // band of 0.03 around 0.5 is narrow, so they come out as thin winding lines rather than
          // patches.
          float crease = std::fabs(ValueNoise(x, y, 20, 6, 9) - 0.5f);
          v = (cells - 0.5f) * 0.7f - (crease < 0.03f ? 0.7f : 0.0f) + grain * 0.2f;
          break;
        }
        case Cloth::Carbon: {
          // A checkerboard of 8-pixel squares: where both parities agree the shade rises from left
          // to right, elsewhere from top to bottom. The alternating ramps look like woven strands.
          int bx = (x / 8) % 2, by = (y / 8) % 2;
          float fx = (x % 8) / 8.0f, fy = (y % 8) / 8.0f;
          float shade = (bx == by) ? fx : fy;
          v = (shade - 0.5f) * 0.9f + grain * 0.15f;
          break;
        }
      }
      v = std::clamp(v, -1.0f, 1.0f);
      // The sign picks white or black and the size gives the alpha: 0.5 becomes white at 0.11,
      // -0.5 black at 0.15. The tile holds no colour of its own, so it can lie over any gradient,
      // as the leather rail also uses it.
      Color c = v >= 0 ? Color(1, 1, 1, v * 0.22f) : Color(0, 0, 0, -v * 0.30f);
      tile->At(x, y) = engine::PackColor(c);
    }
  }
  return tile;
}

// Wood grain for the rails, drawn pixel by pixel where the rails lie (the
// grain runs along each side; the middle stays empty).
std::shared_ptr<const Image> RailWood(Color light, Color dark, float seed, float band) {
  auto wood = std::make_shared<Image>(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const int dx = std::min(x, kW - 1 - x), dy = std::min(y, kH - 1 - y);
      if (dx > band && dy > band) continue;
      // The nearer edge decides which way the grain runs, so the direction changes on the corner
      // diagonals like a mitred joint. Pixel (10, 600) is 10 from the side and samples (10, 600);
      // pixel (300, 5) is 5 from the top and samples (5, 300).
      const bool alongY = dx <= dy;
      Vector2 q = alongY ? Vector2{static_cast<float>(dx), static_cast<float>(y)}
                         : Vector2{static_cast<float>(dy), static_cast<float>(x)};
      // The distance to the edge is the same on opposite sides, so without these shifts the left
      // and right rails, and the top and bottom ones, would be mirror images.
      q.x += (alongY ? (x < kW / 2 ? 0 : 37) : (y < kH / 2 ? 71 : 113));
      wood->At(x, y) = engine::PackColor(CardPaint::Wood(q, light, dark, 1.6f, seed));
    }
  }
  return wood;
}

constexpr float kRail = 40;  // rail width in felt pixels
constexpr float kOuterRadius = 64;

// A rounded rectangle set in from the felt's edge by the same amount on all sides. The radius
// shrinks by 0.6 per pixel of inset but stays at 4 or more: inset 40 with radius 64 gives 40,
// while the inner printed line, inset 84 with radius 48, would come to -2.4 and is held at 4.
Path RoundedFrame(float inset, float radius) {
  return Path().AddRoundedRect(inset, inset, kW - 2 * inset, kH - 2 * inset, std::max(4.0f, radius - inset * 0.6f));
}

// Paints the base material first, then bevels and ornaments, and the inner shadow last, partly
// over the cloth. PaintFelt therefore has to finish the cloth before calling it.
void PaintRail(Painter& p, const FeltStyle& s) {
  Path ring = RoundedFrame(0, kOuterRadius);
  // The inner frame is added as a hole, so the fills below colour only the border and leave the
  // finished cloth alone.
  ring.Append(RoundedFrame(kRail, kOuterRadius)).Hole();
  switch (s.rail) {
    case Rail::Walnut:
    case Rail::Mahogany:
    case Rail::Oak:
      p.Fill(ring, Paint::Picture(RailWood(s.railLight, s.railDark, s.rail == Rail::Oak ? 3.1f : 1.7f, kRail + 2)));
      // One gradient across the whole table, lighter at the top left and darker at the bottom
      // right, lights the four separately grained sides as one piece.
      p.Fill(ring, Paint::Linear({0, 0}, {kW, kH}, Color(1, 1, 1, 0.10f), Color(0, 0, 0, 0.18f)));
      break;
    case Rail::Leather: {
      p.Fill(ring, Paint::Radial({kW * 0.3f, kH * 0.2f}, kH, s.railLight, s.railDark));
      // The leather cloth's tile serves here too; the rail's own colour comes from the gradient
      // beneath it.
      p.Fill(ring, Paint::Tiled(TextureTile(Cloth::Leather)));
      break;
    }
    case Rail::Gold:
    case Rail::Brass:
      // Alternating light and dark stops look like reflections on polished metal. Chrome below
      // does the same with a pure white band in the middle.
      p.Fill(ring,
             Paint::Linear(
                 {0, 0}, {kW, kH * 0.25f},
                 {{0, s.railLight}, {0.3f, s.railDark}, {0.55f, s.railLight}, {0.8f, s.railDark}, {1, s.railLight}}));
      break;
    case Rail::Chrome:
      p.Fill(ring,
             Paint::Linear(
                 {0, 0}, {kW * 0.4f, kH},
                 {{0, s.railLight}, {0.2f, s.railDark}, {0.45f, Hex(0xFFFFFF)}, {0.7f, s.railDark}, {1, s.railLight}}));
      break;
    case Rail::Neon: p.Fill(ring, Paint::Linear({0, 0}, {0, kH}, s.railLight, s.railDark)); break;
  }
  // Bevels: a light edge outside, a shadow falling onto the cloth inside.
  p.Stroke(RoundedFrame(1.5f, kOuterRadius), 3, Color(1, 1, 1, 0.28f));
  p.Stroke(RoundedFrame(kRail * 0.5f, kOuterRadius), 1.2f, Color(1, 1, 1, 0.12f));
  if (s.rail == Rail::Leather) {  // stitching
    Path seam = RoundedFrame(kRail * 0.5f, kOuterRadius);
    // The seam is turned into short straight pieces so that the stitches can be measured along its
    // length, round the corners as well.
    auto lines = seam.Flatten({}, 0.5f);
    for (const auto& line : lines) {
      // Carries the length already walked from piece to piece. Starting again at zero for each
      // piece would break the stitch rhythm in the corners, where the pieces are short.
      float acc = 0;
      for (size_t i = 1; i < line.points.size(); ++i) {
        Vector2 a = line.points[i - 1], b = line.points[i];
        float len = (b - a).Length();
        for (float t = 0; t < len; t += 1) {
          // Seven pixels of thread, seven of gap: at acc = 20 and t = 3 the remainder is 9, a gap.
          // The dots are one pixel apart and merge into a stitch. A piece of zero length never
          // enters this loop, so the division by len is not reached.
          if (std::fmod(acc + t, 14.0f) < 7) p.FillCircle(a + (b - a) * (t / len), 1.3f, Hex(0xD8C8A0, 0.85f));
        }
        acc += len;
      }
    }
  }
  if (s.rail == Rail::Neon) {
    // Widest and faintest first: 14 pixels at 0.18, 8 at 0.35, then the solid 3-pixel tube, which
    // must come last to stay bright on top of its glow.
    for (float w : {14.0f, 8.0f, 3.0f})
      p.Stroke(RoundedFrame(kRail * 0.5f, kOuterRadius), w, s.accent.WithAlpha(w > 10 ? 0.18f : w > 5 ? 0.35f : 1.0f));
  }
  if (s.rail == Rail::Gold || s.rail == Rail::Brass || s.rail == Rail::Chrome) {
    // Studs along the rail.
    for (int i = 0; i < 9; ++i) {
      // Nine studs from y = 104 to y = 1176 in steps of 134, which leaves the same 104 pixels free
      // at the top and the bottom, clear of the rounded corners.
      float y = kOuterRadius + 40 + i * (kH - 2 * kOuterRadius - 80) / 8.0f;
      for (float x : {kRail * 0.5f, kW - kRail * 0.5f})
        p.FillCircle({x, y}, 5, Paint::Radial({x - 1.5f, y - 1.5f}, 6, Hex(0xFFFFFF), Shade(s.railDark, 0.8f)));
    }
  }
  // The stroke is centred on the rail's inner edge, so half of it darkens the rail and half the
  // cloth. The fainter one below covers the next pixels inwards and softens the shadow.
  p.Stroke(RoundedFrame(kRail, kOuterRadius), 6, Color(0, 0, 0, 0.45f));
  p.Stroke(RoundedFrame(kRail + 4, kOuterRadius), 8, Color(0, 0, 0, 0.18f));
}

void Star(Painter& p, Vector2 c, float outer, float inner, int points, const Paint& paint, float rotation = 0) {
  std::vector<Vector2> pts;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and inner corners take turns, so a star of n points has 2n corners. Taking off a
    // quarter turn points the first tip up: with five points the corners follow every 36 degrees
    // from there.
    float a = rotation - Pi / 2 + i * Pi / points;
    float r = (i % 2 == 0) ? outer : inner;
    pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  p.FillPolygon(pts, paint);
}

// The emblem printed in the middle of the cloth.
void PaintEmblem(Painter& p, const FeltStyle& s, Vector2 c) {
  // Both inks are translucent, so the weave shows through and the emblem looks printed on the
  // cloth.
  const Color ink = s.accent.WithAlpha(0.30f), faint = s.accent.WithAlpha(0.16f);
  // All four inks are the same, so hearts and spades appear in the design's accent instead of card
  // colours.
  CardStyle::SuitInk suitInk{ink, ink, ink, ink};
  switch (s.emblem) {
    case Emblem::Rosette:
      p.StrokeCircle(c, 150, 4, ink);
      p.StrokeCircle(c, 138, 1.5f, faint);
      for (int i = 0; i < 24; ++i) {
        float a = i * 2 * Pi / 24;
        p.FillCircle({c.x + std::cos(a) * 162, c.y + std::sin(a) * 162}, 3, faint);
      }
      SuitIconArt::PaintRosette(p, c, 62, 38, CardStyle::IconStyle::Flat, suitInk, suitInk);
      break;
    case Emblem::Compass:
      p.StrokeCircle(c, 160, 3, ink);
      p.StrokeCircle(c, 118, 2, faint);
      Star(p, c, 150, 34, 4, ink);
      // Turned by 45 degrees, the smaller star's tips show between those of the larger one.
      Star(p, c, 96, 26, 4, faint, Pi / 4);
      p.FillCircle(c, 14, ink);
      break;
    case Emblem::Lozenge: {
      Vector2 outer[4] = {{c.x, c.y - 190}, {c.x + 140, c.y}, {c.x, c.y + 190}, {c.x - 140, c.y}};
      Vector2 inner[4] = {{c.x, c.y - 164}, {c.x + 120, c.y}, {c.x, c.y + 164}, {c.x - 120, c.y}};
      p.StrokePolyline(outer, 4, ink, true);
      p.StrokePolyline(inner, 1.5f, faint, true);
      SuitIconArt::PaintSuit(p, CardStyle::Hearts, {c.x, c.y - 52}, 42, CardStyle::IconStyle::Flat, suitInk);
      SuitIconArt::PaintSuit(p, CardStyle::Spades, {c.x, c.y + 52}, 42, CardStyle::IconStyle::Flat, suitInk);
      break;
    }
    case Emblem::Crown: {
      p.StrokeCircle(c, 170, 3, ink);
      Vector2 crown[9] = {{c.x - 110, c.y + 60}, {c.x - 125, c.y - 50}, {c.x - 60, c.y},
                          {c.x, c.y - 90},       {c.x + 60, c.y},       {c.x + 125, c.y - 50},
                          {c.x + 110, c.y + 60}, {c.x, c.y + 72},       {c.x - 110, c.y + 60}};
      p.FillPolygon(crown, faint);
      p.StrokePolyline(crown, 4, ink, true);
      for (Vector2 q : {Vector2{c.x - 125, c.y - 62}, Vector2{c.x, c.y - 104}, Vector2{c.x + 125, c.y - 62}})
        p.FillCircle(q, 12, ink);
      p.FillRoundedRect(c.x - 110, c.y + 80, 220, 22, 8, ink);
      break;
    }
    case Emblem::Moon: {
      Path moon;
      moon.AddCircle(c, 120);
      moon.AddCircle({c.x + 52, c.y - 30}, 104).Hole();
      p.Fill(moon, ink);
      Star(p, {c.x + 70, c.y - 70}, 26, 10, 5, ink);
      Star(p, {c.x + 120, c.y + 40}, 16, 6, 5, faint);
      Star(p, {c.x - 150, c.y - 110}, 14, 5, 5, faint);
      Star(p, {c.x + 10, c.y + 150}, 12, 5, 5, faint);
      break;
    }
    case Emblem::CompassRose:
      p.StrokeCircle(c, 150, 8, faint);
      p.StrokeCircle(c, 150, 2.5f, ink);
      // Eight spokes, 45 degrees apart, run from the hub at 40 through the ring at 150 and end in
      // knobs at 190.
      for (int i = 0; i < 8; ++i) {
        float a = i * Pi / 4;
        Vector2 tip{c.x + std::cos(a) * 190, c.y + std::sin(a) * 190};
        p.DrawLine({c.x + std::cos(a) * 40, c.y + std::sin(a) * 40}, tip, 10, faint);
        p.FillCircle(tip, 16, ink);
      }
      p.StrokeCircle(c, 40, 6, ink);
      break;
    case Emblem::Sun:
      for (int i = 0; i < 16; ++i) {
        float a = i * Pi / 8;
        float r0 = 80, r1 = (i % 2) ? 150 : 185;
        // Points across the ray, so adding and subtracting it gives a base 28 pixels wide. For a =
        // 0 the base corners are 80 right of the centre and 14 above and below it, with the tip at
        // 185; odd rays stop at 150.
        Vector2 side{-std::sin(a) * 14, std::cos(a) * 14};
        Vector2 ray[3] = {Vector2{c.x + std::cos(a) * r0, c.y + std::sin(a) * r0} + side,
                          {c.x + std::cos(a) * r1, c.y + std::sin(a) * r1},
                          Vector2{c.x + std::cos(a) * r0, c.y + std::sin(a) * r0} - side};
        p.FillPolygon(ray, i % 2 ? faint : ink);
      }
      p.FillCircle(c, 68, faint);
      p.StrokeCircle(c, 68, 4, ink);
      break;
    case Emblem::Gem: {
      Vector2 gem[5] = {
          {c.x - 130, c.y - 40}, {c.x - 70, c.y - 110}, {c.x + 70, c.y - 110}, {c.x + 130, c.y - 40}, {c.x, c.y + 150}};
      // Two wide, faint outlines make a glow and are drawn first, so that the sharp outline stays
      // on top.
      for (float w : {18.0f, 9.0f}) p.StrokePolyline(gem, w, s.accent.WithAlpha(w > 10 ? 0.08f : 0.15f), true);
      p.StrokePolyline(gem, 3, ink, true);
      p.DrawLine({c.x - 130, c.y - 40}, {c.x + 130, c.y - 40}, 2.5f, ink);
      for (float x : {-70.0f, 0.0f, 70.0f}) p.DrawLine({c.x + x * 0.6f, c.y - 40}, {c.x, c.y + 150}, 1.6f, faint);
      p.DrawLine({c.x - 70, c.y - 110}, {c.x - 40, c.y - 40}, 1.6f, faint);
      p.DrawLine({c.x + 70, c.y - 110}, {c.x + 40, c.y - 40}, 1.6f, faint);
      break;
    }
  }
}

// The layers go from the bottom up, and their order matters: colour, weave, sheen, print,
// vignette, rail. The vignette follows the print so that lines and emblem darken with the cloth,
// and the rail comes last because it lies over the cloth's edge and shades it.
Image PaintFelt(const FeltStyle& s) {
  Image image(kW, kH);
  Painter p(image);
  Path cloth = RoundedFrame(kRail, kOuterRadius);
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  // The bright spot sits a little above the middle, at 0.92 of the half height.
  p.Fill(cloth, Paint::Radial({c.x, c.y * 0.92f}, kH * 0.62f, s.centre, s.edge));
  p.Fill(cloth, Paint::Tiled(TextureTile(s.cloth)));
  if (s.cloth == Cloth::Velvet)  // the sheen of velvet
    p.Fill(cloth, Paint::Linear({0, 0}, {kW, kH},
                                {{0, Color(1, 1, 1, 0)}, {0.45f, Color(1, 1, 1, 0.08f)}, {0.6f, Color(1, 1, 1, 0)}}));
  // A printed line around the playing area.
  p.Stroke(RoundedFrame(kRail + 34, kOuterRadius - 10), 3, s.accent.WithAlpha(0.32f));
  p.Stroke(RoundedFrame(kRail + 44, kOuterRadius - 16), 1.2f, s.accent.WithAlpha(0.18f));
  PaintEmblem(p, s, {c.x, c.y + 10});
  // Vignette: the light falls on the middle.
  p.Fill(cloth, Paint::Radial(c, kH * 0.72f,
                              {{0, Color(0, 0, 0, 0)}, {0.55f, Color(0, 0, 0, 0.05f)}, {1, Color(0, 0, 0, 0.45f)}}));
  PaintRail(p, s);
  return image;
}

// A room picture's colours: its metal from light to dark and its gem.
using RoomStyle = BetRoom::Picture;

// A poker chip seen from the front.
void Chip(Painter& p, Vector2 c, float r, const RoomStyle& s) {
  // The shadow is drawn first, shifted right and down, so that only a sliver shows beside the
  // chip.
  p.FillCircle({c.x + 4, c.y + 8}, r, Color(0, 0, 0, 0.4f));
  p.FillCircle(c, r, Paint::Linear({c.x - r, c.y - r}, {c.x + r, c.y + r}, s.light, s.dark));
  for (int i = 0; i < 8; ++i) {
    // Eight marks 45 degrees apart, each 18 degrees wide, between 0.72 and 0.98 of the radius.
    // They stop short of the rim and of the face at 0.66, so the metal shows on both sides.
    float a0 = i * Pi / 4, a1 = a0 + Pi / 10;
    Path notch;
    notch.MoveTo({c.x + std::cos(a0) * r * 0.72f, c.y + std::sin(a0) * r * 0.72f});
    notch.LineTo({c.x + std::cos(a0) * r * 0.98f, c.y + std::sin(a0) * r * 0.98f});
    notch.LineTo({c.x + std::cos(a1) * r * 0.98f, c.y + std::sin(a1) * r * 0.98f});
    notch.LineTo({c.x + std::cos(a1) * r * 0.72f, c.y + std::sin(a1) * r * 0.72f}).Close();
    p.Fill(notch, Color(1, 1, 1, 0.85f));
  }
  p.FillCircle(c, r * 0.66f, Paint::Radial({c.x - r * 0.2f, c.y - r * 0.25f}, r * 0.8f, s.light, s.mid));
  p.StrokeCircle(c, r * 0.66f, r * 0.04f, s.dark);
  p.StrokeCircle(c, r * 0.56f, r * 0.02f, Shade(s.dark, 1.2f).WithAlpha(0.7f));
}

// A cut stone as wide as 2r, with every measure and line width a share of r, so it scales as a
// whole.
void Gem(Painter& p, Vector2 c, float r, Color gem) {
  Vector2 outline[6] = {{c.x - r, c.y - r * 0.3f},
                        {c.x - r * 0.55f, c.y - r * 0.8f},
                        {c.x + r * 0.55f, c.y - r * 0.8f},
                        {c.x + r, c.y - r * 0.3f},
                        {c.x, c.y + r},
                        {c.x - r, c.y - r * 0.3f}};
  // Only the first five points are used: the sixth repeats the first, and the outline stroke at
  // the end closes the shape by itself.
  p.FillPolygon(std::span<const Vector2>(outline, 5),
                Paint::Linear({c.x - r, c.y - r}, {c.x + r, c.y + r}, Shade(gem, 1.3f), Shade(gem, 0.55f)));
  Vector2 table[4] = {{c.x - r * 0.55f, c.y - r * 0.8f},
                      {c.x + r * 0.55f, c.y - r * 0.8f},
                      {c.x + r * 0.3f, c.y - r * 0.3f},
                      {c.x - r * 0.3f, c.y - r * 0.3f}};
  p.FillPolygon(table, Color(1, 1, 1, 0.45f));
  p.DrawLine({c.x - r, c.y - r * 0.3f}, {c.x + r, c.y - r * 0.3f}, r * 0.05f, Color(1, 1, 1, 0.6f));
  p.DrawLine({c.x - r * 0.3f, c.y - r * 0.3f}, {c.x, c.y + r}, r * 0.04f, Color(1, 1, 1, 0.35f));
  p.DrawLine({c.x + r * 0.3f, c.y - r * 0.3f}, {c.x, c.y + r}, r * 0.04f, Color(1, 1, 1, 0.35f));
  p.StrokePolyline(std::span<const Vector2>(outline, 5), r * 0.05f, Shade(gem, 0.4f), true);
}

// Paints from back to front: metal plate, darker panel, rays, side stacks, big chip, gem,
// sparkles, and last the border lines that tidy the edges.
Image RoomPicture(int room) {
  const RoomStyle& s = BetRooms::At(room).picture;
  const float w = TableArt::RoomPictureWidth, h = TableArt::RoomPictureHeight;
  Image image(static_cast<int>(w), static_cast<int>(h));
  Painter p(image);
  const float r = 36;
  p.FillRoundedRect(0, 0, w, h, r, Paint::Linear({0, 0}, {0, h}, s.light, s.dark));
  // The panel is set in by 10 pixels, and the strip of the plate left around it becomes the metal
  // frame.
  p.FillRoundedRect(10, 10, w - 20, h - 20, r - 8,
                    Paint::Radial({w / 2, h * 0.42f}, h * 0.9f, Shade(s.mid, 0.9f), Shade(s.dark, 0.55f)));
  // Rays behind the chip.
  for (int i = 0; i < 18; ++i) {
    // Eighteen rays, 20 degrees apart and 7.5 degrees wide.
    float a0 = i * 2 * Pi / 18, a1 = a0 + Pi / 24;
    Vector2 c{w / 2, h * 0.46f};
    Vector2 ray[3] = {
        c, {c.x + std::cos(a0) * w, c.y + std::sin(a0) * w}, {c.x + std::cos(a1) * w, c.y + std::sin(a1) * w}};
    p.Save();
    // The rays are as long as the picture is wide and reach past its edges, so they are cut to the
    // panel to keep the frame free. Save and Restore around this stop the clip from cutting what
    // is drawn later.
    p.ClipRect(10, 10, w - 20, h - 20);
    p.FillPolygon(ray, Color(1, 1, 1, 0.06f));
    p.Restore();
  }
  // A stack of chips on each side, the big chip in the middle with the room's gem.
  for (int side = -1; side <= 1; side += 2) {
    for (int k = 0; k < 4; ++k) {
      // The stacks stand at x = 90 and x = 390. Each chip lies 14 pixels above the one before, so
      // painting from the bottom up leaves only the front edges of the lower ones visible.
      Vector2 c{w / 2 + side * 150.0f, h * 0.74f - k * 14.0f};
      // The same ellipse, darker and 6 pixels lower, serves as the chip's thickness.
      p.FillEllipse({c.x, c.y + 6}, 52, 18, Shade(s.dark, 0.8f));
      p.FillEllipse(c, 52, 18, Paint::Linear({c.x - 52, 0}, {c.x + 52, 0}, s.light, s.mid));
      p.StrokeEllipse(c, 52, 18, 2, s.dark);
      for (int n = 0; n < 6; ++n) {
        float a = n * Pi / 3;
        // The marks follow an ellipse of 40 by 13 instead of a circle, to match the flat angle at
        // which the stack is seen.
        p.FillEllipse({c.x + std::cos(a) * 40, c.y + std::sin(a) * 13}, 6, 3, Color(1, 1, 1, 0.8f));
      }
    }
  }
  Chip(p, {w / 2, h * 0.46f}, 104, s);
  Gem(p, {w / 2, h * 0.44f}, 42, s.gem);
  // Sparkles.
  for (int i = 0; i < 7; ++i) {
    // The places come from a hash of the room and the sparkle's number, so a room gets the same
    // sparkles each time it is drawn.
    Vector2 q{30 + Hash(room, i, 1) * (w - 60), 24 + Hash(room, i, 2) * (h * 0.5f)};
    float size = 6 + Hash(room, i, 3) * 10;
    Vector2 cross[8] = {{q.x, q.y - size}, {q.x + size * 0.2f, q.y - size * 0.2f},
                        {q.x + size, q.y}, {q.x + size * 0.2f, q.y + size * 0.2f},
                        {q.x, q.y + size}, {q.x - size * 0.2f, q.y + size * 0.2f},
                        {q.x - size, q.y}, {q.x - size * 0.2f, q.y - size * 0.2f}};
    p.FillPolygon(cross, Color(1, 1, 1, 0.85f));
  }
  p.StrokeRoundedRect(2, 2, w - 4, h - 4, r - 1, 4, s.light);
  p.StrokeRoundedRect(9, 9, w - 18, h - 18, r - 7, 2, Shade(s.dark, 0.7f));
  return image;
}

// A path that already has a sprite keeps it, so art registered earlier is not replaced and calling
// Register again adds nothing.
void AddOnce(engine::Resources& r, const std::string& path, engine::Resources::SpriteFactory factory) {
  if (!r.HasSprite(path)) r.AddSpriteFactory(path, std::move(factory));
}

}  // namespace

const char* TableArt::DesignName(int design) { return StyleOf(design).name; }

const char* TableArt::RoomName(int room) { return BetRooms::At(room).name; }

std::string TableArt::FeltPath(int design) {
  // Clamped here although DesignName clamps too, because the number goes into the path as well: 9
  // becomes "7_Onyx", where the raw index would give "9_Onyx".
  design = std::clamp(design, 0, DesignCount - 1);
  return "ingame/rooms/" + std::to_string(design) + "_" + DesignName(design);
}

std::string TableArt::GlowPath() { return "ingame/roomGlows/0_Glow"; }

std::string TableArt::RoomPicturePath(int room) {
  // The number and the metal name must belong to the same room, so the index is clamped once for
  // both.
  room = std::clamp(room, 0, BetRooms::Count - 1);
  return "Rooms/" + std::to_string(room) + "_" + BetRooms::At(room).metal;
}

Image TableArt::DrawFelt(int design) { return PaintFelt(StyleOf(design)); }

Image TableArt::DrawGlow() {
  Image image(GlowSize, GlowSize);
  Painter p(image);
  // Half the size is both centre and radius, so the circle just touches the image's edges. Its
  // last stop has alpha 0, which lets the light fade out without a visible rim.
  const float h = GlowSize * 0.5f;
  p.FillCircle(
      {h, h}, h,
      Paint::Radial(
          {h, h}, h,
          {{0, Color(1, 0.96f, 0.82f, 0.42f)}, {0.45f, Color(1, 0.94f, 0.78f, 0.16f)}, {1, Color(1, 0.92f, 0.7f, 0)}}));
  return image;
}

Image TableArt::DrawRoomPicture(int room) { return RoomPicture(room); }

// Only stores factories under their paths; the pictures are drawn later, when a sprite is needed.
// The factories run after the loops have ended, so they keep their own copies of the index and the
// path.
void TableArt::Register(engine::Resources& resources) {
  engine::Resources* res = &resources;
  for (int i = 0; i < DesignCount; ++i) {
    const std::string path = FeltPath(i);
    AddOnce(resources, path, [i, path] { return engine::MakeLazySprite(path, [i] { return DrawFelt(i); }); });
    // The choosers show the same picture.
    const std::string chooser = (i < FreeDesignCount ? "examples/rooms/" + std::to_string(i)
                                                     : "examples/shoprooms/" + std::to_string(i - FreeDesignCount)) +
                                "_" + DesignName(i);
    // Loads the felt through its path instead of drawing it again, so art registered for the table
    // shows in the chooser too. Design 1 is listed as "examples/rooms/1_Royal", design 3 as
    // "examples/shoprooms/0_Emerald". The captured pointer requires the resources to outlive this
    // factory.
    AddOnce(resources, chooser, [res, path] { return res->LoadSprite(path); });
  }
  AddOnce(resources, GlowPath(), [] { return engine::MakeLazySprite(GlowPath(), [] { return DrawGlow(); }); });
  for (int k = 0; k < BetRooms::Count; ++k) {
    const std::string path = RoomPicturePath(k);
    AddOnce(resources, path, [k, path] { return engine::MakeLazySprite(path, [k] { return DrawRoomPicture(k); }); });
  }
}
