// The back patterns of the nine designs (see CardBackArt.h).
#include "cards/CardBackArt.h"

#include <cmath>
#include <functional>
#include <memory>

#include "cards/CardDesign.h"
#include "cards/CardPaint.h"
#include "cards/SuitIconArt.h"
#include "engine/Painter.h"

using namespace engine::art;
using BackStyle = CardStyle::BackStyle;
using IconStyle = CardStyle::IconStyle;
using SuitInk = CardStyle::SuitInk;

namespace {

// Paints a card back into a new image by choosing one of nine pattern functions from the style.
// Each pattern begins by filling the card outline, then layers its field, frames and centre motif
// on top, so the order of the calls decides what stays visible. Small repeating motifs are drawn
// once on a tile, while scenes that don't repeat get a card-sized layer; both are then used as the
// paint for a rounded shape, which trims them to its edge. The four style colours backA to backD
// have no fixed role: each pattern assigns them its own.
constexpr int kW = CardLayout::CardPixelsWide;
constexpr int kH = CardLayout::CardPixelsHigh;

// Callers pass an inset as x and y and take twice that inset off the width and height, which keeps
// the margins equal on opposite sides.
Path RectOutline(float x, float y, float w, float h, float r) { return Path().AddRoundedRect(x, y, w, h, r); }

// One colour for every part of a suit's ink (the medallions' flat suits).
SuitInk Solid(Color c) { return {c, c, c, c}; }

// A picture drawn on its own layer, for masking by a filled shape.
std::shared_ptr<const Image> Layer(int w, int h, const std::function<void(Painter&)>& draw) {
  return engine::MakeTile(w, h, draw);
}

void LatticeBack(Painter& p, const CardStyle& s) {
  p.Fill(CardPaint::CardOutline(0, s.cornerRadius), s.backA);
  p.Stroke(CardPaint::CardOutline(0.8f, s.cornerRadius), 1.2f, CardStyle::Hex(0xB8B8B8));
  const float m = 12;
  const int t = 20;
  auto tile = engine::MakeTile(t, t, [&](Painter& q) {
    q.Clear(s.backB);
    // Besides the main diagonal, the neighbours one tile to each side are drawn. With t = 20 they
    // pass through the corners (0,20) and (20,0), filling in the part of the line width that
    // spills over from adjacent tiles; without them the lattice would show nicks at the joins.
    for (int k = -1; k <= 1; ++k) {
      float o = static_cast<float>(k * t);
      // Runs one pixel past the tile at both ends, so the flat line ends fall outside it and leave
      // no gap.
      q.DrawLine({o - 1, -1}, {o + t + 1, t + 1.0f}, 1.5f, s.backD.WithAlpha(0.5f), engine::LineCap::Butt);
      q.DrawLine({o - 1, t + 1.0f}, {o + t + 1, -1}, 1.5f, s.backD.WithAlpha(0.5f), engine::LineCap::Butt);
    }
    q.Fill(CardPaint::Rhombus({t * 0.5f, t * 0.5f}, 2.6f, 2.6f), s.backD.WithAlpha(0.85f));
  });
  Path field = RectOutline(m, m, kW - 2 * m, kH - 2 * m, s.cornerRadius - m * 0.6f);
  // Moves the tile origin to the field's corner, so the pattern starts with a whole tile there
  // instead of one cut by the margin.
  p.Fill(field, Paint::Tiled(tile, engine::Transform2D::Translation(m, m)));
  // Lies over the lattice and tints it from nothing at the top to 55% backC at the bottom, so it
  // has to follow the tiled fill.
  p.Fill(field, Paint::Linear({0, m}, {0, kH - m}, {{0, Color::Clear()}, {1, s.backC.WithAlpha(0.55f)}}));
  p.Stroke(RectOutline(m + 6, m + 6, kW - 2 * m - 12, kH - 2 * m - 12, 4), 1.5f, s.backD.WithAlpha(0.9f));
  // Medallion with the four suits.
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.FillEllipse(c, 38, 50, s.backB);
  p.StrokeEllipse(c, 38, 50, 2.2f, s.backD);
  p.StrokeEllipse(c, 33, 45, 0.9f, s.backD.WithAlpha(0.8f));
  // Passed for both inks of the rosette, so its suits come out in the single colour backD.
  const SuitInk white = Solid(s.backD);
  SuitIconArt::PaintRosette(p, c, 17, 8.5f, IconStyle::Flat, white, white);
}

void TrianglesBack(Painter& p, const CardStyle& s) {
  p.Fill(CardPaint::CardOutline(0, s.cornerRadius), s.backA);
  p.Stroke(CardPaint::CardOutline(0.6f, s.cornerRadius), 1.2f, s.border);
  const float m = 10;
  const Color shades[4] = {s.backB, s.backD, Color::Lerp(s.backB, s.backC, 0.45f), Color::Lerp(s.backB, s.backD, 0.5f)};
  auto layer = Layer(kW, kH, [&](Painter& q) {
    q.Clear(s.backB);
    // An equilateral triangle is its side times half the square root of 3 high, so a side of 40
    // gives rows of about 34.6 pixels.
    const float side = 40, rowH = side * 0.8660254f;
    for (int row = -1; row * rowH < kH; ++row) {
      float y0 = row * rowH, y1 = y0 + rowH;
      // Odd rows move by half a side, 20 pixels, so that triangle corners meet between rows. Row
      // -1 counts as odd too, which keeps the alternation intact above the card.
      float shift = (row & 1) ? side * 0.5f : 0;
      // Starts one column early and ends one side late, so the slanted and shifted triangles still
      // cover both edges.
      for (int col = -1; col * side < kW + side; ++col) {
        float x = col * side + shift;
        // The up and down triangles share the slanted edge from (x + 20, y0) to (x + 40, y1), so a
        // pair forms a parallelogram and the pairs fill the row without gaps.
        Vector2 up[3] = {{x, y1}, {x + side * 0.5f, y0}, {x + side, y1}};
        Vector2 down[3] = {{x + side * 0.5f, y0}, {x + side * 1.5f, y0}, {x + side, y1}};
        // Hash must return at least 0 and less than 1 here, or the index leaves the four shades;
        // 0.6 gives 2.4 and so shade 2. The last argument, 1 or 2, gives the two triangles of a
        // cell separate picks.
        q.FillPolygon(up, shades[static_cast<int>(CardPaint::Hash(row, col, 1) * 4)]);
        q.FillPolygon(down, shades[static_cast<int>(CardPaint::Hash(row, col, 2) * 4)]);
      }
    }
  });
  p.Fill(RectOutline(m, m, kW - 2 * m, kH - 2 * m, s.cornerRadius - 6), Paint::Picture(layer));
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.FillCircle(c, 36, s.backA);
  const SuitInk ink = Solid(s.backB), accent = Solid(CardStyle::Hex(0xE63946));
  SuitIconArt::PaintRosette(p, c, 15, 9, IconStyle::Flat, ink, accent);
}

void OrnateBack(Painter& p, const CardStyle& s) {
  p.Fill(CardPaint::CardOutline(0, s.cornerRadius),
         Paint::Linear({0, 0}, {0, kH}, s.backA, Color::Lerp(s.backA, CardStyle::Hex(0xD9C49A), 0.5f)));
  p.Stroke(CardPaint::CardOutline(0.8f, s.cornerRadius), 1.4f, s.border);
  const float m = 12;
  Path field = RectOutline(m, m, kW - 2 * m, kH - 2 * m, 5);
  p.Fill(field, Paint::Radial({kW * 0.5f, kH * 0.5f}, kH * 0.6f, Color::Lerp(s.backB, CardStyle::Hex(0xA03040), 0.25f),
                              s.backC));
  const int t = 36;
  const Color gold = s.backD;
  auto tile = engine::MakeTile(t, t, [&](Painter& q) {
    const float h = t * 0.5f;
    // With h = 18 the four circles sit 9 pixels from the middle with radius 9. They all pass
    // through the tile's centre and touch the middle of its edges, where the next tile's circles
    // meet them.
    for (Vector2 o : {Vector2{h - 9, h}, Vector2{h + 9, h}, Vector2{h, h - 9}, Vector2{h, h + 9}}) {
      q.StrokeCircle(o, 9, 1.1f, gold.WithAlpha(0.42f));
    }
    q.FillCircle({h, h}, 2.0f, gold.WithAlpha(0.8f));
    // The dots sit on the tile corners, so a tile holds a quarter of each and four adjoining tiles
    // complete one dot.
    for (Vector2 o : {Vector2{0, 0}, Vector2{t, 0}, Vector2{0, t}, Vector2{t, t}})
      q.FillCircle(o, 1.6f, gold.WithAlpha(0.7f));
  });
  p.Fill(field, Paint::Tiled(tile, engine::Transform2D::Translation(m + 2, m + 6)));
  // Double gold frame and corner scrolls.
  p.Stroke(RectOutline(m + 6, m + 6, kW - 2 * m - 12, kH - 2 * m - 12, 4), 1.6f, gold);
  p.Stroke(RectOutline(m + 10, m + 10, kW - 2 * m - 20, kH - 2 * m - 20, 3), 0.8f, gold);
  // Bit 0 of k picks the right side and bit 1 the bottom. The origin moves to that corner and the
  // axes are flipped to point inward, so one set of scrolls serves four corners: for k = 3 the
  // point (42,42) lands at (kW - 42, kH - 42).
  for (int k = 0; k < 4; ++k) {
    p.Save();
    p.Translate(k & 1 ? kW : 0, k & 2 ? kH : 0);
    p.Scale(k & 1 ? -1 : 1, k & 2 ? -1 : 1);
    p.StrokeCubic({30, 62}, {30, 38}, {38, 30}, {62, 30}, 1.3f, gold);
    p.StrokeCubic({36, 54}, {36, 42}, {42, 36}, {54, 36}, 1.0f, gold.WithAlpha(0.8f));
    // This curl and the next are the same curve with x and y swapped, which keeps the scroll
    // symmetric about the corner's diagonal.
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
  // 24 beads 15 degrees apart, at radius 54 so that they stand just outside the disc of radius 50.
  for (int i = 0; i < 24; ++i) {
    float a = i * 2 * Pi / 24;
    p.FillCircle({c.x + 54 * std::cos(a), c.y + 54 * std::sin(a)}, 1.4f, gold);
  }
  // The petal is built along the x axis from 12 to 42 and turned in steps of 22.5 degrees. Moving
  // to the centre before rotating makes it turn about the centre and not about the card's corner.
  for (int i = 0; i < 16; ++i) {
    p.Save();
    p.Translate(c.x, c.y);
    p.Rotate(i * 2 * Pi / 16);
    Path petal;
    petal.MoveTo({12, 0}).CubicTo({20, -8}, {34, -6}, {42, 0}).CubicTo({34, 6}, {20, 8}, {12, 0}).Close();
    p.Fill(petal, Paint::Linear({12, 0}, {42, 0}, gold.WithAlpha(0.95f), Color::Lerp(gold, s.backA, 0.5f)));
    p.Stroke(petal, 0.7f, s.backC);
    p.Restore();
  }
  // Painted after the petals because its radius of 13 covers their inner tips at 12.
  p.FillCircle(c, 13, s.backB);
  p.StrokeCircle(c, 13, 1.4f, gold);
  p.FillCircle(c, 4, gold);
}

void StripesBack(Painter& p, const CardStyle& s) {
  p.Fill(CardPaint::CardOutline(0, s.cornerRadius), s.backA);
  // A stroke extends half its width to each side of the path, so a 3-pixel line inset by 1.5 ends
  // at the card's edge.
  p.Stroke(CardPaint::CardOutline(1.5f, s.cornerRadius), 3, s.backB);
  const float m = 11;
  const int t = 24;
  auto tile = engine::MakeTile(t, t, [&](Painter& q) {
    q.Clear(s.backB);
    // The middle stripe joins two corners of the tile; the ones at k = -1 and 1 cut across the
    // other two, (0,0) and (24,24). Leaving them out would break the wide stripes at the tile
    // joins.
    for (int k = -1; k <= 1; ++k) {
      float o = static_cast<float>(k * t);
      q.DrawLine({o - 2, t + 2.0f}, {o + t + 2, -2}, 6.5f, s.backC, engine::LineCap::Butt);
    }
  });
  Path field = RectOutline(m, m, kW - 2 * m, kH - 2 * m, 5);
  p.Fill(field, Paint::Tiled(tile, engine::Transform2D::Translation(m, m)));
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.FillCircle(c, 46, s.backC);
  // Width 7 around radius 39 covers 35.5 to 42.5, so a rim of the backC disc remains visible out
  // to 46.
  p.StrokeCircle(c, 39, 7, s.backB);
  const SuitInk black = Solid(s.backB), red = Solid(s.backD);
  SuitIconArt::PaintRosette(p, c, 15, 9.5f, IconStyle::Flat, black, red);
}

void HoneycombBack(Painter& p, const CardStyle& s) {
  p.Fill(CardPaint::CardOutline(0, s.cornerRadius), s.backA);
  const float m = 8;
  // One tile spans two staggered rows: a hexagon is 28 wide and 32 high, and rows are 24 apart, so
  // the pattern repeats after 48. Changing the hexagon's points means changing these sizes with
  // them.
  const int tw = 28, th = 48;
  auto tile = engine::MakeTile(tw, th, [&](Painter& q) {
    q.Clear(s.backB);
    auto hex = [&](float cx, float cy) {
      Vector2 pts[6] = {{cx, cy - 16}, {cx + 14, cy - 8}, {cx + 14, cy + 8},
                        {cx, cy + 16}, {cx - 14, cy + 8}, {cx - 14, cy - 8}};
      q.StrokePolyline(pts, 1.6f, s.backC, true);
    };
    // Hexagons on the four corners and one in the middle give the stagger. They share vertices:
    // the corner one at (0,0) has a vertex at (14,8), which is also the top of the middle one at
    // (14,24).
    for (Vector2 o : {Vector2{0, 0}, Vector2{tw, 0}, Vector2{tw * 0.5f, 24}, Vector2{0, th}, Vector2{tw, th}})
      hex(o.x, o.y);
  });
  Path field = RectOutline(m, m, kW - 2 * m, kH - 2 * m, s.cornerRadius - 4);
  p.Fill(field, Paint::Tiled(tile, engine::Transform2D::Translation(m + 6, m + 4)));
  p.Fill(field,
         Paint::Radial({kW * 0.5f, kH * 0.5f}, kH * 0.55f, {{0, s.backD.WithAlpha(0.10f)}, {1, Color::Clear()}}));
  p.Stroke(RectOutline(m + 8, m + 8, kW - 2 * m - 16, kH - 2 * m - 16, 6), 1.0f, CardStyle::Hex(0x4A515E));
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.FillCircle(c, 42, s.backB);
  // Three strokes on one circle make a glow, from wide and faint to narrow and solid. The sharp
  // line comes last so the haze does not lie over it.
  p.StrokeCircle(c, 40, 10, s.backD.WithAlpha(0.08f));
  p.StrokeCircle(c, 40, 5, s.backD.WithAlpha(0.18f));
  p.StrokeCircle(c, 40, 1.8f, s.backD);
  const SuitInk light = Solid(CardStyle::Hex(0xE8E8EA)), coral = Solid(CardStyle::Hex(0xFF6B6B));
  SuitIconArt::PaintRosette(p, c, 16, 9, IconStyle::Flat, light, coral);
}

// Imitates a metallic sheen with a gradient that runs from dark to light and back, brightest at
// 55% of the way from a to b.
Paint GoldPaint(const CardStyle& s, Vector2 a, Vector2 b) {
  return Paint::Linear(a, b, {{0, s.backD}, {0.3f, s.backC}, {0.55f, s.backB}, {0.8f, s.backC}, {1, s.backD}});
}

void DecoBack(Painter& p, const CardStyle& s) {
  p.Fill(CardPaint::CardOutline(0, s.cornerRadius), s.backA);
  const Paint gold = GoldPaint(s, {0, 0}, {kW, kH});
  p.Stroke(CardPaint::CardOutline(8, s.cornerRadius), 2, gold);
  p.Stroke(CardPaint::CardOutline(14, s.cornerRadius), 1, gold);
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.Save();
  p.ClipRect(16, 16, kW - 32, kH - 32);
  // Steps over every second of 48 sectors, giving 24 rays of 7.5 degrees with equal gaps. They run
  // 260 pixels out, and the clip stops them 16 pixels from the card's edges.
  for (int i = 0; i < 48; i += 2) {
    float a0 = i * 2 * Pi / 48, a1 = (i + 1) * 2 * Pi / 48;
    Vector2 ray[3] = {
        c, {c.x + 260 * std::cos(a0), c.y + 260 * std::sin(a0)}, {c.x + 260 * std::cos(a1), c.y + 260 * std::sin(a1)}};
    p.FillPolygon(ray, s.backB.WithAlpha(0.10f));
  }
  p.Restore();
  // Goes from the largest diamond, 94 by 132, to the smallest, 34 by 48, so inner ones are not
  // painted over. The outermost fill is fully transparent; each further one adds 55% backA, so the
  // rays fade step by step towards the centre, while line opacity rises from 0.44 to 1.
  for (int k = 4; k >= 0; --k) {
    p.Fill(CardPaint::Rhombus(c, 34 + k * 15.0f, 48 + k * 21.0f), s.backA.WithAlpha(k == 4 ? 0.0f : 0.55f));
    p.Stroke(CardPaint::Rhombus(c, 34 + k * 15.0f, 48 + k * 21.0f), k == 0 ? 2.0f : 1.1f,
             gold.WithOpacity(1.0f - k * 0.14f));
  }
  // The smaller backA diamond painted next leaves just a band of this gold one showing.
  p.Fill(CardPaint::Rhombus(c, 26, 37), gold);
  p.Fill(CardPaint::Rhombus(c, 21, 30), s.backA);
  SuitInk foil{s.backB, s.backC, s.backD, s.backD};
  SuitIconArt::PaintSuit(p, CardStyle::Spades, c, 14, IconStyle::Foil, foil);
  // Corner fans.
  for (int k = 0; k < 4; ++k) {
    p.Save();
    p.Translate(k & 1 ? kW : 0, k & 2 ? kH : 0);
    p.Scale(k & 1 ? -1 : 1, k & 2 ? -1 : 1);
    // Starts at the circles' own centre (15,15), so only the quarter facing into the card
    // survives, which turns full circles into a fan.
    p.ClipRect(15, 15, 44, 44);
    p.FillCircle({15, 15}, 12, gold);
    for (float r : {19.0f, 26.0f, 33.0f}) p.StrokeCircle({15, 15}, r, 1.2f, gold);
    p.Restore();
  }
}

void SynthwaveBack(Painter& p, const CardStyle& s) {
  const Color top = s.backA, mid = CardStyle::Hex(0x1D0B38), low = CardStyle::Hex(0x2E0A40);
  // Shared by the stars, the sun and the grid, so moving it shifts the whole scene together.
  const float horizon = 196;
  auto layer = Layer(kW, kH, [&](Painter& q) {
    q.FillRect(0, 0, kW, kH, Paint::Linear({0, 0}, {0, kH}, {{0, top}, {0.55f, mid}, {1, low}}));
    for (int i = 0; i < 46; ++i) {
      // A different second number for Hash gives x, y, size and brightness their own values.
      // Heights stop 70 pixels above the horizon, at 126, so a Hash of 0.5 puts a star at 63.
      Vector2 at{CardPaint::Hash(i, 7) * kW, CardPaint::Hash(i, 8) * (horizon - 70)};
      q.FillCircle(at, 0.5f + CardPaint::Hash(i, 9), Color::White().WithAlpha(0.25f + 0.5f * CardPaint::Hash(i, 10)));
    }
    // Sun with its cut bands.
    const Vector2 sun{kW * 0.5f, horizon - 44};
    q.Save();
    // The sun's centre is at 152 and its radius is 58, so it would reach down to 210; the clip
    // cuts it off at the horizon, 196.
    q.ClipRect(0, 0, kW, horizon);
    q.FillCircle(sun, 68, s.backB.WithAlpha(0.10f));
    q.FillCircle(sun, 58, Paint::Linear({0, sun.y - 52}, {0, horizon}, s.backD, s.backB));
    // Bands start every 9 pixels from 156 to 192 and thicken from 1.5 to 5.9 downwards. The last
    // would end at 197.9 and is trimmed by the clip.
    for (int k = 0; k < 5; ++k) {
      float y = sun.y + 4 + k * 9.0f;
      q.FillRect(0, y, kW, 1.5f + k * 1.1f, Color::Lerp(mid, low, 0.2f));
    }
    q.Restore();
    // Perspective grid.
    const Color line = s.backB;
    for (int k = 0; k < 9; ++k) {
      // The power makes the gaps grow towards the viewer: the first lines fall at about 199, 202.6
      // and 210.7, the ninth near 322.
      float y = horizon + 3 + std::pow(static_cast<float>(k), 1.7f) * 3.6f;
      q.DrawLine({0, y}, {kW, y}, 4, line.WithAlpha(0.14f), engine::LineCap::Butt);
      q.DrawLine({0, y}, {kW, y}, 1.3f, line, engine::LineCap::Butt);
    }
    for (int i = -7; i <= 7; ++i) {
      // Lines are 8 pixels apart at the horizon and 64 at the bottom, so they spread as if from a
      // vanishing point above the horizon.
      Vector2 a{kW * 0.5f + i * 8.0f, horizon}, b{kW * 0.5f + i * 64.0f, kH + 4.0f};
      q.DrawLine(a, b, 4, line.WithAlpha(0.14f), engine::LineCap::Butt);
      q.DrawLine(a, b, 1.3f, line, engine::LineCap::Butt);
    }
    // Drawn after the grid so that it covers the upper ends of the slanted lines.
    q.DrawLine({0, horizon}, {kW, horizon}, 6, s.backC.WithAlpha(0.2f), engine::LineCap::Butt);
    q.DrawLine({0, horizon}, {kW, horizon}, 1.6f, Color::Lerp(s.backC, Color::White(), 0.5f), engine::LineCap::Butt);
  });
  p.Fill(CardPaint::CardOutline(0, s.cornerRadius), Paint::Picture(layer));
  p.Stroke(CardPaint::CardOutline(8, s.cornerRadius), 8, s.backC.WithAlpha(0.12f));
  p.Stroke(CardPaint::CardOutline(8, s.cornerRadius), 4, s.backC.WithAlpha(0.3f));
  p.Stroke(CardPaint::CardOutline(8, s.cornerRadius), 1.6f, Color::Lerp(s.backC, Color::White(), 0.35f));
  p.Stroke(CardPaint::CardOutline(0.8f, s.cornerRadius), 1.2f, s.backC.WithAlpha(0.4f));
}

void MarquetryBack(Painter& p, const CardStyle& s) {
  const Color walnut = s.backA, walnutDark = s.backB, maple = s.backC, oak = s.backD;
  const Color ebony = CardStyle::Hex(0x24160B);
  p.Fill(CardPaint::CardOutline(0, s.cornerRadius), CardPaint::WoodPanel(walnut, walnutDark, 1.0f, 2.1f));
  // Checkered inlay strip around the field.
  const float m0 = 10, m1 = 18;
  Path strip = RectOutline(m0, m0, kW - 2 * m0, kH - 2 * m0, 3);
  // The hole turns the rectangle into a frame 8 pixels wide, the size of one checker square. Keep
  // m1 - m0 equal to that square if either is changed.
  strip.Append(RectOutline(m1, m1, kW - 2 * m1, kH - 2 * m1, 2)).Hole();
  // Two maple squares on the diagonal of an ebony tile; repeated, they alternate in both
  // directions.
  auto checker = engine::MakeTile(16, 16, [&](Painter& q) {
    q.Clear(ebony);
    q.FillRect(0, 0, 8, 8, maple);
    q.FillRect(8, 8, 8, 8, maple);
  });
  p.Fill(strip, Paint::Tiled(checker, engine::Transform2D::Translation(m0, m0)));
  p.Stroke(RectOutline(m0, m0, kW - 2 * m0, kH - 2 * m0, 3), 1.2f, ebony);
  p.Stroke(RectOutline(m1, m1, kW - 2 * m1, kH - 2 * m1, 2), 1.2f, ebony);
  Path field = RectOutline(m1 + 1, m1 + 1, kW - 2 * m1 - 2, kH - 2 * m1 - 2, 2);
  p.Fill(field, CardPaint::WoodPanel(Color::Lerp(walnut, walnutDark, 0.3f), walnutDark, 1.3f, 5.0f, true));
  // Compass star.
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.StrokeCircle(c, 84, 3.5f, maple);
  p.StrokeCircle(c, 84, 0.9f, ebony);
  p.StrokeCircle(c, 90, 1.2f, maple);
  // Points are 22.5 degrees apart, starting straight up because of the -Pi / 2. This pass paints
  // just the odd ones, 34 pixels long, so that the longer points of the next pass lie over them.
  for (int k = 0; k < 16; ++k) {
    float a = k * 2 * Pi / 16 - Pi / 2;
    float len = k % 4 == 0 ? 80.0f : (k % 2 == 0 ? 56.0f : 34.0f);
    float half = k % 4 == 0 ? 0.24f : (k % 2 == 0 ? 0.22f : 0.2f);
    float inner = 19;
    Vector2 tip{c.x + len * std::cos(a), c.y + len * std::sin(a)};
    // The point is a kite through the centre, this shoulder, the tip and the opposite shoulder.
    // Painting its two halves in different shades makes it look faceted.
    Vector2 l{c.x + inner * std::cos(a - half * 2), c.y + inner * std::sin(a - half * 2)};
    Vector2 r{c.x + inner * std::cos(a + half * 2), c.y + inner * std::sin(a + half * 2)};
    if (k % 2 == 1) {
      Vector2 tri[3] = {c, l, tip};
      Vector2 tri2[3] = {c, tip, r};
      p.FillPolygon(tri, oak);
      p.FillPolygon(tri2, Color::Lerp(oak, walnutDark, 0.45f));
    }
  }
  // Even points: multiples of 4 reach 80 pixels along the axes, the others 56 along the diagonals.
  for (int k = 0; k < 16; k += 2) {
    float a = k * 2 * Pi / 16 - Pi / 2;
    float len = k % 4 == 0 ? 80.0f : 56.0f;
    float half = k % 4 == 0 ? 0.24f : 0.22f;
    float inner = 19;
    Vector2 tip{c.x + len * std::cos(a), c.y + len * std::sin(a)};
    Vector2 l{c.x + inner * std::cos(a - half * 2), c.y + inner * std::sin(a - half * 2)};
    Vector2 r{c.x + inner * std::cos(a + half * 2), c.y + inner * std::sin(a + half * 2)};
    Vector2 tri[3] = {c, l, tip};
    Vector2 tri2[3] = {c, tip, r};
    p.FillPolygon(tri, maple);
    p.FillPolygon(tri2, Color::Lerp(maple, oak, 0.6f));
    Vector2 outline[4] = {c, l, tip, r};
    p.StrokePolyline(outline, 0.7f, ebony, true);
  }
  // Covers the centre where the points converge, so it must come after both passes.
  p.FillCircle(c, 9, ebony);
  p.FillCircle(c, 5, maple);
  // Corner diamonds.
  for (int k = 0; k < 4; ++k) {
    // The bits of k choose the corner as in the other backs, but the diamond is symmetric and
    // needs no mirrored axes.
    Vector2 at{k & 1 ? kW - 36.0f : 36.0f, k & 2 ? kH - 36.0f : 36.0f};
    p.Fill(CardPaint::Rhombus(at, 7, 10), maple);
    p.Stroke(CardPaint::Rhombus(at, 7, 10), 0.8f, ebony);
  }
}

void CrownShape(Painter& p, Vector2 c, float size, const Paint& gold, Color line, Color jewelA, Color jewelB) {
  // Crown centred at c, `size` pixels wide.
  p.Save();
  p.Translate(c.x, c.y);
  // The shape is drawn in units 44 wide, from -22 to 22, so size 50 scales it by about 1.14, line
  // widths and jewels included.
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
  // A translucent shadow over the lowest 6 units marks the headband on which the jewels are set.
  p.FillRect(-22, 8, 44, 6, Color(0, 0, 0, 0.18f));
  // A line colour with zero alpha leaves out both this outline and the ones around the tips.
  if (line.a > 0) p.Stroke(crown, 1.1f, line);
  // These are the crown path's upper points repeated, so the balls stay on the spikes only if both
  // lists change together.
  for (Vector2 tip : {Vector2{-22, -4}, Vector2{-11, -10}, Vector2{0, -14}, Vector2{11, -10}, Vector2{22, -4}}) {
    p.FillCircle(tip, 2.3f, gold);
    if (line.a > 0) p.StrokeCircle(tip, 2.3f, 0.8f, line);
  }
  p.FillCircle({-11, 10.5f}, 2.0f, jewelA);
  p.FillCircle({0, 10.5f}, 2.4f, jewelB);
  p.FillCircle({11, 10.5f}, 2.0f, jewelA);
  p.Restore();
}

void CrownBack(Painter& p, const CardStyle& s) {
  const Paint gold =
      Paint::Linear({0, 0}, {kW, kH},
                    {{0, CardStyle::Hex(0x9C7A1E)}, {0.35f, s.backD}, {0.65f, s.backA}, {1, CardStyle::Hex(0x9C7A1E)}});
  // Gold covers the whole card first; the field inset by 8 then leaves it visible as a rim.
  p.Fill(CardPaint::CardOutline(0, s.cornerRadius), gold);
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
  // Puts the middle of a tile on the card's centre, so the pattern is cut off equally at opposite
  // edges.
  p.Fill(field, Paint::Tiled(tile, engine::Transform2D::Translation(kW * 0.5f - t * 0.5f, kH * 0.5f - t * 0.5f)));
  p.Stroke(RectOutline(m + 7, m + 7, kW - 2 * m - 14, kH - 2 * m - 14, 5), 1.3f, s.backD);
  p.Stroke(RectOutline(m + 10, m + 10, kW - 2 * m - 20, kH - 2 * m - 20, 4), 0.7f, s.backD.WithAlpha(0.7f));
  const Vector2 c{kW * 0.5f, kH * 0.5f};
  p.FillCircle(c, 48, s.backC);
  p.StrokeCircle(c, 48, 2.2f, gold);
  p.StrokeCircle(c, 43, 0.9f, s.backD);
  for (int i = 0; i < 20; ++i) {
    float a = i * 2 * Pi / 20;
    p.FillCircle({c.x + 53 * std::cos(a), c.y + 53 * std::sin(a)}, 1.5f, s.backD);
  }
  // The balls on the tips take the crown 16.3 units above its origin but its base ends 14 below,
  // and the 2-pixel shift down offsets this inside the ring.
  CrownShape(p, {c.x, c.y + 2}, 50, gold, CardStyle::Hex(0x5E4510), CardStyle::Hex(0xC1121F), CardStyle::Hex(0x2E6BD6));
}

}  // namespace

// There is no default case, so a style without one returns the image with nothing painted on it. A
// new BackStyle value needs its own case here.
Image CardBackArt::Draw(const CardStyle& s) {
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
