// The face ground and the composed face-up card (see CardFaceArt.h).
#include "cards/CardFaceArt.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cards/Card.h"
#include "cards/CardPaint.h"
#include "engine/Painter.h"

using namespace engine::art;
using engine::Vector3;
using GroundStyle = CardStyle::GroundStyle;

namespace {

// Paints card faces into pixel images. One entry point fills a design's card shape with its ground
// and then strokes the edge lines over it; the other takes a finished design record and stacks the
// ground sprite, corner labels, corner icons and middle picture. Later drawing covers earlier
// drawing, so the order of the calls decides what stays visible. Composition works in the card
// layout's world units and converts to pixels only when placing a part, while the ground is drawn
// directly in pixels.
constexpr int kW = CardLayout::CardPixelsWide;
constexpr int kH = CardLayout::CardPixelsHigh;

// Value labels for the composed preview: single-stroke glyphs, 1 unit tall.

Path GlyphPath(char ch, float& advance) {
  Path g;
  // Glyph coordinates run downwards: y 0 is the top of a capital and y 1 its baseline. Most glyphs
  // keep this advance; the wider Q and the narrow 1 set their own.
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
    case '0': g.AddEllipse({0.31f, 0.5f}, 0.29f, 0.5f); break;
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
    case '4': g.MoveTo({0.46f, 1}).LineTo({0.46f, 0}).LineTo({0.02f, 0.7f}).LineTo({0.64f, 0.7f}); break;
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
    case '7': g.MoveTo({0.02f, 0}).LineTo({0.62f, 0}).LineTo({0.22f, 1}); break;
    case '8':
      g.AddEllipse({0.31f, 0.25f}, 0.24f, 0.25f);
      g.AddEllipse({0.31f, 0.72f}, 0.29f, 0.28f);
      break;
    case '9':
      g.AddEllipse({0.3f, 0.3f}, 0.28f, 0.3f);
      g.MoveTo({0.58f, 0.32f}).CubicTo({0.58f, 0.9f}, {0.3f, 1.06f}, {0.08f, 0.94f});
      break;
    // An unknown character yields an empty path but keeps the default advance, so it leaves a
    // blank of 0.62 units in the label.
    default: break;
  }
  return g;
}

// Text centred at (0, 0) of the current transform, capitals `cap` tall.
void DrawLabel(Painter& p, const std::string& text, float cap, Color color) {
  const float gap = 0.1f;
  float total = 0;
  std::vector<std::pair<Path, float>> glyphs;
  for (char ch : text) {
    float advance = 0;
    Path g = GlyphPath(ch, advance);
    // The start offset is stored before the advance is added. For "10" the 1 starts at 0 and the 0
    // at 0.36 + 0.1 = 0.46.
    glyphs.push_back({std::move(g), total});
    total += advance + gap;
  }
  // Drops the gap after the last glyph, which would otherwise push the text off centre: "10"
  // measures 0.36 + 0.1 + 0.62 = 1.08 units.
  total -= gap;
  p.Save();
  // Scaling comes first, so the centring shift and the glyph offsets below are in capital heights,
  // not pixels.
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

}  // namespace

Image CardFaceArt::DrawGround(const CardStyle& s) {
  Image img(kW, kH);
  Painter p(img);
  const float r = s.cornerRadius;
  const Path body = CardPaint::CardOutline(0, r);
  switch (s.ground) {
    case GroundStyle::Plain:
    case GroundStyle::Foil:
    case GroundStyle::Neon:
    case GroundStyle::Royal: p.Fill(body, Paint::Linear({0, 0}, {0, kH}, s.groundTop, s.groundBottom)); break;
    case GroundStyle::Vignette: {
      // The centre lies slightly above the middle, at y 151.2, with a radius of about 208 pixels.
      // The side edges at that height are only 0.58 of the way out and stay near the light tone,
      // while the bottom corners, some 220 pixels away, take groundBottom in full.
      p.Fill(body,
             Paint::Radial(
                 {kW * 0.5f, kH * 0.45f}, kH * 0.62f,
                 {{0, s.groundTop}, {0.6f, Color::Lerp(s.groundTop, s.groundBottom, 0.35f)}, {1, s.groundBottom}}));
      // Faint paper speckle.
      for (int i = 0; i < 140; ++i) {
        Vector2 at{8 + CardPaint::Hash(i, 1) * (kW - 16), 8 + CardPaint::Hash(i, 2) * (kH - 16)};
        p.FillCircle(at, 0.5f + CardPaint::Hash(i, 3) * 0.8f,
                     s.border.WithAlpha(0.06f + 0.06f * CardPaint::Hash(i, 4)));
      }
      break;
    }
    case GroundStyle::Wood: {
      const Color light = s.groundTop, dark = s.groundBottom;
      p.Fill(body, CardPaint::WoodPanel(light, Color::Lerp(light, dark, 0.75f), 1.8f, 0.4f));
      break;
    }
  }
  // The second pass draws the edge over the filled ground. Foil, Neon and Royal finish here and
  // return; the other grounds fall through to the plain lines at the end.
  switch (s.ground) {
    case GroundStyle::Foil: {
      Paint foil = Paint::Linear(
          {0, 0}, {kW, kH},
          {{0, s.black.dark}, {0.3f, s.black.light}, {0.55f, s.black.main}, {0.8f, s.black.light}, {1, s.black.dark}});
      // A stroke straddles its path, so the outline is inset by half the width plus half a pixel:
      // a width of 4 gives an inset of 2.5 and covers 0.5 to 4.5.
      p.Stroke(CardPaint::CardOutline(s.borderWidth * 0.5f + 0.5f, r), s.borderWidth, foil);
      p.Stroke(CardPaint::CardOutline(7, r), 0.9f, foil);
      return img;
    }
    case GroundStyle::Neon:
      // The glow is one outline stroked three times, from wide and faint to narrow and bright. The
      // order matters, since the bright core must end up on top.
      p.Stroke(CardPaint::CardOutline(5, r), 7, s.border.WithAlpha(0.10f));
      p.Stroke(CardPaint::CardOutline(5, r), 3.5f, s.border.WithAlpha(0.25f));
      p.Stroke(CardPaint::CardOutline(5, r), 1.4f, Color::Lerp(s.border, Color::White(), 0.4f));
      p.Stroke(CardPaint::CardOutline(0.8f, r), 1.2f, s.border.WithAlpha(0.5f));
      return img;
    case GroundStyle::Royal:
      p.Stroke(CardPaint::CardOutline(s.borderWidth * 0.5f + 0.5f, r), s.borderWidth,
               Paint::Linear(
                   {0, 0}, {kW, kH},
                   {{0, CardStyle::Hex(0x9C7A1E)}, {0.5f, CardStyle::Hex(0xF3D98B)}, {1, CardStyle::Hex(0xB8901F)}}));
      p.Stroke(CardPaint::CardOutline(6.5f, r), 1.0f, s.innerLine);
      return img;
    default: break;
  }
  // Reached by Plain, Vignette and Wood only. A fully transparent innerLine or a borderWidth of 0
  // switches that line off.
  if (s.innerLine.a > 0) p.Stroke(CardPaint::CardOutline(6.5f, r), 1.0f, s.innerLine);
  if (s.borderWidth > 0) p.Stroke(CardPaint::CardOutline(s.borderWidth * 0.5f + 0.25f, r), s.borderWidth, s.border);
  return img;
}

Image CardFaceArt::Render(const CardDesign& design, CardType type, int value) {
  Image img(kW, kH);
  Painter p(img);
  const float ppu = CardLayout::CardPixelsPerUnit;
  // World y points up and pixel y down, hence the minus. TopLabel (-0.72, 1.22) becomes pixel (48,
  // 46).
  auto toPixels = [&](Vector3 world) { return Vector2{kW * 0.5f + world.x * ppu, kH * 0.5f - world.y * ppu}; };
  // A sprite centred at a card-local position, scaled, optionally turned half a turn.
  auto place = [&](const engine::SpritePtr& sprite, Vector3 at, Vector2 scale, bool turned) {
    // A missing sprite is skipped, so the rest of the card is still composed.
    if (!sprite || !sprite->image) return;
    Vector2 size = sprite->WorldSize();
    // An index icon of 0.32 units at scale 1.3 comes out 41.6 pixels wide.
    float w = size.x * scale.x * ppu, h = size.y * scale.y * ppu;
    Vector2 c = toPixels(at);
    p.Save();
    p.Translate(c.x, c.y);
    if (turned) p.Rotate(Pi);
    p.DrawImage(*sprite->image, -w * 0.5f, -h * 0.5f, w, h);
    p.Restore();
  };
  if (design.cardGround && design.cardGround->image) p.DrawImage(*design.cardGround->image, 0, 0, kW, kH);
  const bool court = value >= 11 && value <= 13;
  const Color label = design.LabelColorFor(type);
  // The clamp affects the label text only; the court test above uses the value as passed.
  const std::string text = Card::ValueLabel(std::clamp(value, 1, 13));
  for (bool turned : {false, true}) {
    Vector2 c =
        toPixels(turned ? CardLayout::BottomLabel - design.labelPosition : CardLayout::TopLabel + design.labelPosition);
    p.Save();
    p.Translate(c.x, c.y);
    if (turned) p.Rotate(Pi);
    // At labelScale 1 the capitals are 0.46 * 100 = 46 pixels tall.
    DrawLabel(p, text, CardLayout::LabelCapHeight * design.labelScale * ppu, label);
    p.Restore();
  }
  const engine::SpritePtr& icon = design.IconFor(type);
  const Vector2 indexIcon{CardLayout::IndexIconScale, CardLayout::IndexIconScale};
  place(icon, CardLayout::TopIcon + design.cardIconPosition, indexIcon, false);
  // disableBottomIcon takes effect on court cards only; cards 1-10 keep both corner icons.
  if (!(court && design.disableBottomIcon))
    place(icon, CardLayout::BottomIcon - design.cardIconPosition, indexIcon, true);
  const Vector3 holder = design.faceIconScale;
  if (court) {
    // The offset is given inside the holder, so it grows with the holder's scale: 0.1 under a
    // scale of 1.5 moves the picture 0.15 units, or 15 pixels. CourtScale shrinks the picture but
    // not this offset.
    Vector3 offset = Vector3::Scale(design.faceIconPosition, holder);
    const float k = CardLayout::CourtScale;
    place(design.FaceIconFor(type, value), CardLayout::Middle + offset, {holder.x * k, holder.y * k}, false);
  } else {
    Vector3 s = Vector3::Scale(holder, design.middleIconScale);
    place(icon, CardLayout::Middle, {s.x, s.y}, false);
  }
  return img;
}
