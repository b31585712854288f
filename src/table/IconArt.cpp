// The table's icons and interface pieces (see IconArt.h): the palette and
// the shared look, the badges (coin, heart, lock, level gauge) and the
// catalogue of every piece.
#include "table/IconArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "cards/CardStyle.h"
#include "engine/Painter.h"
#include "table/IconArtPieces.h"

using namespace engine::art;

namespace icons {

Color Hex(uint32_t rgb, float a) { return CardStyle::Hex(rgb, a); }

// The light and dark golds are the two ends of the gradients on the coin and the lock body, so
// changing one alters both badges.
const Color kGold = Hex(0xF4C542);
const Color kGoldLight = Hex(0xFFF1A8);
const Color kGoldDark = Hex(0xA8741A);
const Color kInk = Hex(0x2B2118);

// Stacks five rounded rings, each with a fifth of the alpha, from the widest to the narrowest.
// With a spread of 10 they reach out 10, 8, 6, 4 and 2, so all five overlap near the box and only
// one is left at the rim. An alpha of 0.5 builds up to about 0.41 where all overlap.
void SoftShadow(Painter& p, float x, float y, float w, float h, float r, float spread, float alpha) {
  const int steps = 5;
  // Limits the hole's inset to a quarter of the shorter side, so the hole keeps at least half of
  // each side. A 100 by 40 box with r 8 and spread 10 gets 10 rather than 18, leaving a hole of 80
  // by 20.
  const float inset = std::min(std::min(w, h) * 0.25f, r + spread);
  for (int i = steps; i >= 1; --i) {
    float g = spread * i / steps;
    Path ring;
    ring.AddRoundedRect(x - g, y - g, w + 2 * g, h + 2 * g, r + g);
    // The hole keeps the shadow from darkening the middle of the box. Its corner radius is held at
    // 1 or more, because r - inset can be negative, as with 8 - 10.
    ring.AddRoundedRect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, std::max(1.0f, r - inset)).Hole();
    p.Fill(ring, Color(0, 0, 0, alpha / steps));
  }
}

// Full discs without a hole, so the middle is darkened too and the shadow has to be painted before
// the object that covers it.
void SoftCircleShadow(Painter& p, Vector2 c, float r, float spread, float alpha) {
  const int steps = 6;
  for (int i = steps; i >= 1; --i) p.FillCircle(c, r + spread * i / steps, Color(0, 0, 0, alpha / steps));
}

void GlossyDisc(Painter& p, Vector2 c, float r, Color base, Color rim) {
  p.FillCircle(c, r, Paint::Linear({c.x, c.y - r}, {c.x, c.y + r}, Shade(base, 1.25f), Shade(base, 0.72f)));
  p.StrokeCircle(c, r - 2, 4, rim);
  Path gloss;
  // The highlight spans from 0.84 r above the centre down to the centre itself. The gradient uses
  // the same two ends and reaches zero alpha at the lower one, so no edge shows across the disc.
  gloss.AddEllipse({c.x, c.y - r * 0.42f}, r * 0.7f, r * 0.42f);
  p.Fill(gloss, Paint::Linear({c.x, c.y - r * 0.84f}, {c.x, c.y}, Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0.0f)));
}

}  // namespace icons

using namespace icons;

namespace {

// The gold coin with an embossed rim and a star.
void DrawCoin(Painter& p, float s) {
  Vector2 c{s / 2, s / 2};
  float r = s * 0.46f;
  // The shadow disc is offset by 0.025 s and still fits: at 128 its lower edge is at 64 + 3.2 +
  // 58.9, about 126.
  p.FillCircle({c.x, c.y + s * 0.025f}, r, Hex(0x7A4E0C, 0.55f));
  p.FillCircle(c, r, Paint::Linear({c.x - r, c.y - r}, {c.x + r, c.y + r}, kGoldLight, kGoldDark));
  // The gradient runs the opposite way to the outer disc's, which makes the inner face look sunk
  // behind a raised rim.
  p.FillCircle(c, r * 0.8f, Paint::Linear({c.x + r, c.y + r}, {c.x - r, c.y - r}, Hex(0xFFE27A), Hex(0xC98E1E)));
  p.StrokeCircle(c, r * 0.8f, s * 0.018f, Hex(0x9A6512, 0.9f));
  for (int i = 0; i < 24; ++i) {
    float a = i * 2 * Pi / 24;
    // The 24 dots sit at 0.9 r, midway between the inner face at 0.8 r and the outer edge, one
    // every 15 degrees.
    Vector2 q{c.x + std::cos(a) * r * 0.9f, c.y + std::sin(a) * r * 0.9f};
    p.FillCircle(q, s * 0.012f, Hex(0xFFF6C8, 0.8f));
  }
  std::vector<Vector2> star;
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, which points up because y grows downwards, and turns 36 degrees a
    // step. Even points are tips at 0.5 r, odd ones the notches at 0.22 r.
    float a = -Pi / 2 + i * Pi / 5;
    float rr = (i % 2 == 0) ? r * 0.5f : r * 0.22f;
    star.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
  }
  std::vector<Vector2> shadowStar = star;
  for (auto& q : shadowStar) q = q + Vector2{s * 0.012f, s * 0.018f};
  p.FillPolygon(shadowStar, Hex(0x8A5A10, 0.7f));
  p.FillPolygon(star, Paint::Linear({c.x, c.y - r * 0.5f}, {c.x, c.y + r * 0.5f}, Hex(0xFFF7D0), Hex(0xF0B53A)));
  Path gloss;
  gloss.AddEllipse({c.x - r * 0.2f, c.y - r * 0.45f}, r * 0.5f, r * 0.22f);
  p.Fill(gloss, Color(1, 1, 1, 0.25f));
}

// Runs from the bottom tip up the left side to the notch and back down the right. The right half
// mirrors the left with its points in reverse order, so a change to one side needs the same change
// on the other. The point c is not the middle of the shape: the tip lies 0.85 h below it and the
// notch 0.45 h above.
Path HeartPath(Vector2 c, float h) {
  Path path;
  path.MoveTo({c.x, c.y + h * 0.85f});
  path.CubicTo({c.x - h * 0.25f, c.y + h * 0.6f}, {c.x - h * 1.0f, c.y + h * 0.2f}, {c.x - h * 0.95f, c.y - h * 0.3f});
  path.CubicTo({c.x - h * 0.9f, c.y - h * 0.85f}, {c.x - h * 0.2f, c.y - h * 0.95f}, {c.x, c.y - h * 0.45f});
  path.CubicTo({c.x + h * 0.2f, c.y - h * 0.95f}, {c.x + h * 0.9f, c.y - h * 0.85f}, {c.x + h * 0.95f, c.y - h * 0.3f});
  path.CubicTo({c.x + h * 1.0f, c.y + h * 0.2f}, {c.x + h * 0.25f, c.y + h * 0.6f}, {c.x, c.y + h * 0.85f});
  path.Close();
  return path;
}

void DrawHeart(Painter& p, float s) {
  Vector2 c{s / 2, s / 2 + s * 0.02f};
  float h = s * 0.44f;
  // Shadow, body and outline come from the same path function, so they keep the same shape when it
  // is edited.
  p.Fill(HeartPath({c.x, c.y + s * 0.03f}, h), Hex(0x5A0A14, 0.5f));
  p.Fill(HeartPath(c, h), Paint::Radial({c.x - h * 0.3f, c.y - h * 0.4f}, h * 1.6f, Hex(0xFF7A8A), Hex(0xB3122B)));
  p.Stroke(HeartPath(c, h), s * 0.025f, Hex(0x7E0A1D));
  Path gloss;
  gloss.AddEllipse({c.x - h * 0.45f, c.y - h * 0.35f}, h * 0.22f, h * 0.14f);
  p.Fill(gloss, Color(1, 1, 1, 0.6f));
}

void DrawLock(Painter& p, float s) {
  float bw = s * 0.62f, bh = s * 0.46f, bx = (s - bw) / 2, by = s * 0.44f;
  Path shackle;
  // The shackle's legs run 4 pixels into the body, which is painted later and hides their ends.
  shackle.MoveTo({s * 0.33f, by + 4}).LineTo({s * 0.33f, s * 0.3f});
  shackle.CubicTo({s * 0.33f, s * 0.08f}, {s * 0.67f, s * 0.08f}, {s * 0.67f, s * 0.3f});
  shackle.LineTo({s * 0.67f, by + 4});
  // The wide dark stroke goes first; the narrower one on top leaves a rim of 0.025 s on either
  // side.
  p.Stroke(shackle, s * 0.11f, Hex(0x6D7480));
  p.Stroke(shackle, s * 0.06f, Paint::Linear({0, 0}, {s, 0}, Hex(0xE6EAF0), Hex(0x9AA3AF)));
  p.FillRoundedRect(bx, by + s * 0.03f, bw, bh, s * 0.08f, Color(0, 0, 0, 0.3f));
  p.FillRoundedRect(bx, by, bw, bh, s * 0.08f, Paint::Linear({0, by}, {0, by + bh}, kGoldLight, kGoldDark));
  p.StrokeRoundedRect(bx, by, bw, bh, s * 0.08f, s * 0.02f, Hex(0x8A5A10));
  Vector2 k{s / 2, by + bh * 0.42f};
  p.FillCircle(k, s * 0.06f, kInk);
  // The triangle's upper edge lies inside the circle, 0.02 s below its centre against a radius of
  // 0.06 s, so the two merge into one keyhole.
  Vector2 tri[3] = {{k.x - s * 0.035f, k.y + s * 0.02f}, {k.x + s * 0.035f, k.y + s * 0.02f}, {k.x, k.y + s * 0.16f}};
  p.FillPolygon(tri, kInk);
}

// Draws either the empty trough or the bar that lies over it. Both use the same 4 pixel inset, so
// with equal sizes the bar covers the trough's inner area and leaves the gold frame visible: at a
// height of 52 the bar is 44 high with a radius of 22.
void DrawGauge(Painter& p, float w, float h, bool fill) {
  float r = h / 2;
  if (!fill) {
    p.FillRoundedRect(0, 0, w, h, r, Hex(0x1B1030, 0.85f));
    p.FillRoundedRect(4, 4, w - 8, h - 8, r - 4, Paint::Linear({0, 0}, {0, h}, Hex(0x0D0818), Hex(0x2E2248)));
    p.StrokeRoundedRect(1.5f, 1.5f, w - 3, h - 3, r - 1.5f, 3, Hex(0xC9A24A));
    return;
  }
  p.FillRoundedRect(4, 4, w - 8, h - 8, r - 4, Paint::Linear({0, 4}, {0, h - 4}, Hex(0x9DFF7A), Hex(0x1E9E3A)));
  p.FillRoundedRect(10, 7, w - 20, (h - 8) * 0.35f, (h - 8) * 0.17f, Color(1, 1, 1, 0.35f));
}

// Size in pixels, the function that paints it and the pixels per world unit; entries that leave
// out the last value get 100.
struct Piece {
  int w, h;
  std::function<void(Painter&)> draw;
  float ppu = 100;
};

// Built on the first call and kept for the rest of the run. The size in an entry is the size of
// the image, while the numbers inside its lambda are what the piece is drawn for, so both have to
// be changed together.
const std::map<std::string, Piece>& Pieces() {
  static const std::map<std::string, Piece> pieces = [] {
    std::map<std::string, Piece> m;
    m["Coin"] = {128, 128, [](Painter& p) { DrawCoin(p, 128); }};
    m["Heart"] = {128, 128, [](Painter& p) { DrawHeart(p, 128); }};
    m["Lock"] = {128, 128, [](Painter& p) { DrawLock(p, 128); }};
    m["GaugeBack"] = {420, 52, [](Painter& p) { DrawGauge(p, 420, 52, false); }};
    m["GaugeFill"] = {420, 52, [](Painter& p) { DrawGauge(p, 420, 52, true); }};
    m["KnockActive"] = {200, 200, [](Painter& p) { DrawKnockButton(p, 200, true); }};
    m["KnockPassive"] = {200, 200, [](Painter& p) { DrawKnockButton(p, 200, false); }};
    m["SpreadActive"] = {200, 200, [](Painter& p) { DrawSpreadButton(p, 200, true); }};
    m["SpreadPassive"] = {200, 200, [](Painter& p) { DrawSpreadButton(p, 200, false); }};
    m["SortMelds"] = {150, 150, [](Painter& p) { DrawSortFace(p, 150, true); }};
    m["SortSuits"] = {150, 150, [](Painter& p) { DrawSortFace(p, 150, false); }};
    m["Exit"] = {120, 120, [](Painter& p) { DrawExit(p, 120); }};
    m["SoundOn"] = {120, 120, [](Painter& p) { DrawSound(p, 120, true); }};
    m["SoundOff"] = {120, 120, [](Painter& p) { DrawSound(p, 120, false); }};
    m["HintOn"] = {120, 120, [](Painter& p) { DrawHint(p, 120, true); }};
    m["HintOff"] = {120, 120, [](Painter& p) { DrawHint(p, 120, false); }};
    m["Finger"] = {160, 160, [](Painter& p) { DrawFinger(p, 160); }};
    // At 120 pixels per unit the 480 pixel image is 4 units wide instead of 4.8.
    m["Knocker"] = {480, 480, [](Painter& p) { DrawKnocker(p, 480); }, 120};
    m["Drum"] = {280, 260, [](Painter& p) { DrawDrum(p, 280, 260); }, 120};
    // The big panels are drawn at two thirds of their canvas size (shown stretched).
    m["Panel"] = {627, 827, [](Painter& p) {
                    // The two axes have their own factors because the image size is rounded to
                    // whole pixels: two thirds of 940 by 1240 is 626.67 by 826.67. The drawing
                    // keeps the full canvas coordinates.
                    p.Scale(627.0f / 940, 827.0f / 1240);
                    DrawPanel(p, 940, 1240);
                  }};
    m["PanelSmall"] = {574, 427, [](Painter& p) {
                         p.Scale(574.0f / 860, 427.0f / 640);
                         DrawPanel(p, 860, 640);
                       }};
    const std::pair<const char*, uint32_t> buttons[] = {
        {"Green", 0x2FB24C}, {"Orange", 0xF39A1E}, {"Red", 0xD9413A}, {"Blue", 0x2F7FE0}};
    // Each colour yields two entries, such as ButtonGreen and ButtonGreenPressed. The colour is
    // captured by value because the lambdas outlive the loop.
    for (auto [name, rgb] : buttons) {
      Color base = Hex(rgb);
      m[std::string("Button") + name] = {400, 132, [base](Painter& p) { DrawButton(p, 400, 132, base, false); }};
      m[std::string("Button") + name + "Pressed"] = {400, 132,
                                                     [base](Painter& p) { DrawButton(p, 400, 132, base, true); }};
    }
    m["TurnRing"] = {200, 200, [](Painter& p) { DrawTurnRing(p, 200); }};
    m["TurnGlow"] = {240, 240, [](Painter& p) { DrawTurnGlow(p, 240); }};
    m["AvatarFrame"] = {180, 180, [](Painter& p) { DrawAvatarFrame(p, 180, false); }};
    m["AvatarFramePlayer"] = {180, 180, [](Painter& p) { DrawAvatarFrame(p, 180, true); }};
    m["AvatarBack"] = {160, 160, [](Painter& p) { DrawAvatarBack(p, 160); }};
    m["Podium"] = {840, 300, [](Painter& p) { DrawPodium(p, 840, 300); }};
    m["RedCircle"] = {200, 200, [](Painter& p) { DrawRedCircle(p, 200); }};
    m["RibbonWin"] = {820, 200, [](Painter& p) { DrawRibbon(p, 820, 200, true); }};
    m["RibbonLost"] = {820, 200, [](Painter& p) { DrawRibbon(p, 820, 200, false); }};
    m["Star"] = {96, 96, [](Painter& p) { DrawStar(p, 96); }};
    m["Trophy"] = {300, 300, [](Painter& p) { DrawTrophy(p, 300, true); }};
    m["TrophyLost"] = {300, 300, [](Painter& p) { DrawTrophy(p, 300, false); }};
    m["Pill"] = {320, 84, [](Painter& p) { DrawPill(p, 320, 84, false); }};
    m["PillGold"] = {320, 84, [](Painter& p) { DrawPill(p, 320, 84, true); }};
    m["TotalMark"] = {150, 96, [](Painter& p) { DrawMark(p, 150, 96); }};
    m["CardStack"] = {96, 96, [](Painter& p) { DrawCardStack(p, 96); }};
    m["Confetti0"] = {28, 16, [](Painter& p) { DrawConfetti(p, 0); }};
    m["Confetti1"] = {20, 20, [](Painter& p) { DrawConfetti(p, 1); }};
    m["Confetti2"] = {26, 27, [](Painter& p) { DrawConfetti(p, 2); }};
    return m;
  }();
  return pieces;
}

}  // namespace

// The names come in the map's sorted order, not in the order of the catalogue, and the list is
// built once.
const std::vector<std::string>& IconArt::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, piece] : Pieces()) out.push_back(name);
    return out;
  }();
  return names;
}

// Paints a new image on each call and keeps none; an unknown name gives an empty image.
Image IconArt::Draw(const std::string& name) {
  auto it = Pieces().find(name);
  if (it == Pieces().end()) return Image();
  Image image(it->second.w, it->second.h);
  Painter p(image);
  it->second.draw(p);
  return image;
}

float IconArt::PixelsPerUnit(const std::string& name) {
  auto it = Pieces().find(name);
  // The fallback for an unknown name equals the default in Piece.
  return it == Pieces().end() ? 100.0f : it->second.ppu;
}

// Adds a factory for each piece without drawing anything yet. It can be called again, since paths
// that already have a sprite are skipped, and a sprite put there earlier by other means stays in
// place.
void IconArt::Register(engine::Resources& resources) {
  for (const std::string& name : Names()) {
    std::string path = Path(name);
    if (resources.HasSprite(path)) continue;
    // The name and path are captured by value, as the factory runs after this loop has ended. The
    // drawing is handed on as a function in turn, so it is left to the lazy sprite.
    resources.AddSpriteFactory(path, [name, path] {
      return engine::MakeLazySprite(
          path, [name] { return Draw(name); }, PixelsPerUnit(name));
    });
  }
}

engine::SpritePtr IconArt::Get(const std::string& name) {
  engine::Resources& resources = engine::Resources::Shared();
  // Tested first, so an unknown name returns null without registering anything.
  if (!Pieces().contains(name)) return nullptr;
  // One missing piece triggers the registration of the whole catalogue, so callers need not call
  // Register beforehand.
  if (!resources.HasSprite(Path(name))) Register(resources);
  return resources.LoadSprite(Path(name));
}
