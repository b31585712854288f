// The suit shapes and their paint treatments (see SuitIconArt.h).
#include "cards/SuitIconArt.h"

#include <algorithm>
#include <cmath>

#include "cards/CardDesign.h"
#include "cards/CardPaint.h"

using namespace engine::art;
using IconStyle = CardStyle::IconStyle;
using SuitInk = CardStyle::SuitInk;
using enum CardStyle::Suit;

namespace {

constexpr int kIcon = CardLayout::IconPixels;

// Suit shapes, in unit coordinates: centred on the origin, about -1..1, y down.

Vector2 OuterTangent(Vector2 from, Vector2 centre, float r, bool left) {
  // The two tangents from `from` leave the line to the centre by asin(r/d) on either side and
  // touch the circle after sqrt(d*d - r*r). For the heart's left lobe, d is about 1.35 and r 0.52,
  // so each tangent is about 1.25 long.
  Vector2 v = centre - from;
  float d = v.Length();
  float base = std::atan2(v.y, v.x);
  // The clamps here and in `len` keep asin and sqrt in range when `from` lies inside the circle;
  // both results then fall on `from` itself.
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
  // The polygon fills the wedge between the lobes and the tip. Its long sides end at the tangent
  // points, so straight edge and arc join without a corner. Callers keep `spread` below `r` (0.47
  // against 0.52 and 0.5), which makes the lobes overlap on the middle axis.
  Vector2 poly[6] = {tip, OuterTangent(tip, cl, r, true), cl, {0, lobeY}, cr, OuterTangent(tip, cr, r, false)};
  p.AddPolygon(poly);
  return p;
}

Path StemPath() {
  Path p;
  // The stem's top edge, at 0.22, has to lie inside the body it is appended to, or a gap would
  // show: the club's middle circle reaches 0.24, the spade's lobes about 0.31 on the axis.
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
      // The three leaves do not touch each other (left and right are 1.0 apart, their diameter is
      // 0.77), so the smaller middle circle is what joins them.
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
    case Hearts: return LobesPath(-0.37f, 0.52f, 0.47f, 0.90f);
    // Spades, and also the shape for a value outside the four suits.
    default: {
      Path p = LobesPath(0.14f, 0.5f, 0.47f, -0.95f);
      p.Append(StemPath());
      return p;
    }
  }
}

}  // namespace

void SuitIconArt::PaintSuit(Painter& p, int suit, Vector2 c, float half, IconStyle style, const SuitInk& ink) {
  p.Save();
  p.Translate(c.x, c.y);
  p.Scale(half, half);
  const Path shape = SuitPath(suit);
  // Outline widths given in pixels are converted with this, but never fall below 0.08 units. At
  // half = 20, a 1.5 pixel outline is stroked 0.15 units (3 pixels) wide; from half = 37.5 up the
  // floor applies and the outline grows with the shape.
  const float px = 1.0f / half;  // one pixel in unit coordinates
  // Outlines are strokes of twice the width under the fill, so only the outer
  // half of the union's edge shows (the contours overlap inside the shape).
  auto outline = [&](float pixels, const Paint& paint) { p.Stroke(shape, std::max(0.08f, 2 * pixels * px), paint); };
  switch (style) {
    case IconStyle::Flat: p.Fill(shape, ink.main); break;
    case IconStyle::Shaded:
      p.Fill(shape, Paint::Linear({0, -1}, {0, 1}, {{0, ink.light}, {0.45f, ink.main}, {1, ink.dark}}));
      break;
    case IconStyle::Outlined:
      outline(1.5f, ink.outline);
      p.Fill(shape, Paint::Linear({0, -1}, {0, 1}, ink.light, ink.main));
      break;
    case IconStyle::Foil:
      outline(1.4f, ink.outline);
      p.Fill(shape,
             Paint::Linear({-1, -1}, {1, 1},
                           {{0, ink.light}, {0.3f, ink.main}, {0.55f, ink.dark}, {0.8f, ink.light}, {1, ink.main}}));
      break;
    case IconStyle::Neon:
      // The glow is built from the widest, faintest stroke inwards, so the layers add up towards
      // the edge. These widths are in unit coordinates and scale with the icon. The fill comes
      // last to cover the inner halves.
      p.Stroke(shape, 0.36f, ink.main.WithAlpha(0.07f));
      p.Stroke(shape, 0.24f, ink.main.WithAlpha(0.14f));
      p.Stroke(shape, 0.14f, ink.main.WithAlpha(0.4f));
      outline(3.2f, ink.light);
      p.Fill(shape, Color::Lerp(ink.dark, ink.main, 0.35f));
      break;
    case IconStyle::Inlay: {
      const Color light = ink.light, dark = ink.dark;
      const float s = half;
      outline(1.1f, ink.outline);
      // Scaling `q` by the pixel size ties the grain to pixels rather than to the shape: a tip is
      // sampled at 20 for half = 40 and at 10 for half = 20.
      p.Fill(shape, Paint::Function([light, dark, s](Vector2 q) {
               return CardPaint::Wood(q * (s * 0.5f), light, dark, 0.6f, 1.7f);
             }));
      break;
    }
    case IconStyle::Jewel:
      outline(1.6f, ink.outline);
      p.Fill(shape, Paint::Radial({-0.3f, -0.45f}, 1.5f, {{0, ink.light}, {0.45f, ink.main}, {1, ink.dark}}));
      break;
  }
  // Undoes the move and scale; PaintRosette relies on it when it paints four suits in a row with
  // one painter.
  p.Restore();
}

void SuitIconArt::PaintRosette(Painter& p, Vector2 c, float distance, float half, IconStyle style, const SuitInk& black,
                               const SuitInk& red) {
  PaintSuit(p, Spades, {c.x, c.y - distance}, half, style, black);
  PaintSuit(p, Hearts, {c.x + distance, c.y}, half, style, red);
  PaintSuit(p, Clubs, {c.x, c.y + distance}, half, style, black);
  PaintSuit(p, Diamonds, {c.x - distance, c.y}, half, style, red);
}

Image SuitIconArt::DrawIcon(const CardStyle& s, int suit) {
  Image img(kIcon, kIcon);
  Painter p(img);
  // At iconSize 1 the tips touch the picture's edge, which leaves no room for the strokes that lie
  // outside the shape.
  const float half = kIcon * 0.5f * s.iconSize;
  PaintSuit(p, suit, {kIcon * 0.5f, kIcon * 0.5f}, half, s.icons, s.InkFor(suit));
  return img;
}
