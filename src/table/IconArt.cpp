// The table's icons and interface pieces (see IconArt.h).
#include "table/IconArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "cards/CardStyle.h"
#include "cards/SuitIconArt.h"
#include "engine/Painter.h"

using namespace engine::art;

namespace {

Color Hex(uint32_t rgb, float a = 1) { return CardStyle::Hex(rgb, a); }

const Color kGold = Hex(0xF4C542);
const Color kGoldLight = Hex(0xFFF1A8);
const Color kGoldDark = Hex(0xA8741A);
const Color kInk = Hex(0x2B2118);

// A soft drop shadow under a rounded rectangle: widening translucent rings
// (the inside is covered by what casts the shadow).
void SoftShadow(Painter& p, float x, float y, float w, float h, float r, float spread, float alpha) {
  const int steps = 5;
  const float inset = std::min(std::min(w, h) * 0.25f, r + spread);
  for (int i = steps; i >= 1; --i) {
    float g = spread * i / steps;
    Path ring;
    ring.AddRoundedRect(x - g, y - g, w + 2 * g, h + 2 * g, r + g);
    ring.AddRoundedRect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, std::max(1.0f, r - inset)).Hole();
    p.Fill(ring, Color(0, 0, 0, alpha / steps));
  }
}

void SoftCircleShadow(Painter& p, Vector2 c, float r, float spread, float alpha) {
  const int steps = 6;
  for (int i = steps; i >= 1; --i) p.FillCircle(c, r + spread * i / steps, Color(0, 0, 0, alpha / steps));
}

// A glossy disc: a body gradient, a darker rim, a light band on top.
void GlossyDisc(Painter& p, Vector2 c, float r, Color base, Color rim) {
  p.FillCircle(c, r, Paint::Linear({c.x, c.y - r}, {c.x, c.y + r}, Shade(base, 1.25f), Shade(base, 0.72f)));
  p.StrokeCircle(c, r - 2, 4, rim);
  Path gloss;
  gloss.AddEllipse({c.x, c.y - r * 0.42f}, r * 0.7f, r * 0.42f);
  p.Fill(gloss, Paint::Linear({c.x, c.y - r * 0.84f}, {c.x, c.y}, Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0.0f)));
}

// The gold coin with an embossed rim and a star.
void DrawCoin(Painter& p, float s) {
  Vector2 c{s / 2, s / 2};
  float r = s * 0.46f;
  p.FillCircle({c.x, c.y + s * 0.025f}, r, Hex(0x7A4E0C, 0.55f));
  p.FillCircle(c, r, Paint::Linear({c.x - r, c.y - r}, {c.x + r, c.y + r}, kGoldLight, kGoldDark));
  p.FillCircle(c, r * 0.8f, Paint::Linear({c.x + r, c.y + r}, {c.x - r, c.y - r}, Hex(0xFFE27A), Hex(0xC98E1E)));
  p.StrokeCircle(c, r * 0.8f, s * 0.018f, Hex(0x9A6512, 0.9f));
  for (int i = 0; i < 24; ++i) {
    float a = i * 2 * Pi / 24;
    Vector2 q{c.x + std::cos(a) * r * 0.9f, c.y + std::sin(a) * r * 0.9f};
    p.FillCircle(q, s * 0.012f, Hex(0xFFF6C8, 0.8f));
  }
  std::vector<Vector2> star;
  for (int i = 0; i < 10; ++i) {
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
  shackle.MoveTo({s * 0.33f, by + 4}).LineTo({s * 0.33f, s * 0.3f});
  shackle.CubicTo({s * 0.33f, s * 0.08f}, {s * 0.67f, s * 0.08f}, {s * 0.67f, s * 0.3f});
  shackle.LineTo({s * 0.67f, by + 4});
  p.Stroke(shackle, s * 0.11f, Hex(0x6D7480));
  p.Stroke(shackle, s * 0.06f, Paint::Linear({0, 0}, {s, 0}, Hex(0xE6EAF0), Hex(0x9AA3AF)));
  p.FillRoundedRect(bx, by + s * 0.03f, bw, bh, s * 0.08f, Color(0, 0, 0, 0.3f));
  p.FillRoundedRect(bx, by, bw, bh, s * 0.08f, Paint::Linear({0, by}, {0, by + bh}, kGoldLight, kGoldDark));
  p.StrokeRoundedRect(bx, by, bw, bh, s * 0.08f, s * 0.02f, Hex(0x8A5A10));
  Vector2 k{s / 2, by + bh * 0.42f};
  p.FillCircle(k, s * 0.06f, kInk);
  Vector2 tri[3] = {{k.x - s * 0.035f, k.y + s * 0.02f}, {k.x + s * 0.035f, k.y + s * 0.02f}, {k.x, k.y + s * 0.16f}};
  p.FillPolygon(tri, kInk);
}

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

// A round action button: a coloured glossy disc on a gold-rimmed base.
void RoundButtonBase(Painter& p, float s, Color base, bool active) {
  Vector2 c{s / 2, s / 2 - s * 0.01f};
  float r = s * 0.44f;
  SoftCircleShadow(p, {c.x, c.y + s * 0.03f}, r, s * 0.04f, 0.45f);
  p.FillCircle({c.x, c.y + s * 0.025f}, r, Shade(base, 0.45f));
  p.FillCircle(c, r, Paint::Linear({0, c.y - r}, {0, c.y + r}, active ? kGoldLight : Hex(0xD8D8D8),
                                   active ? kGoldDark : Hex(0x7A7A7A)));
  GlossyDisc(p, c, r * 0.86f, base, Shade(base, 0.6f));
}

// The knock glyph: a fist of three knuckles striking, with impact lines.
void KnockGlyph(Painter& p, Vector2 c, float u, Color ink, Color light) {
  // Mallet: handle and head, tilted.
  p.Save();
  p.Translate(c.x, c.y);
  p.Rotate(-0.6f);
  p.FillRoundedRect(-u * 0.12f, -u * 0.1f, u * 0.24f, u * 1.05f, u * 0.1f, Shade(ink, 0.8f));
  p.FillRoundedRect(-u * 0.08f, -u * 0.08f, u * 0.1f, u * 0.95f, u * 0.05f, light.WithAlpha(0.35f));
  p.FillRoundedRect(-u * 0.55f, -u * 0.55f, u * 1.1f, u * 0.5f, u * 0.12f, ink);
  p.FillRoundedRect(-u * 0.5f, -u * 0.52f, u * 1.0f, u * 0.16f, u * 0.08f, light.WithAlpha(0.45f));
  p.Restore();
  // Impact lines.
  for (int i = 0; i < 3; ++i) {
    float a = -2.5f + i * 0.45f;
    Vector2 from{c.x - u * 0.6f + std::cos(a) * u * 0.25f, c.y - u * 0.45f + std::sin(a) * u * 0.25f};
    Vector2 to{c.x - u * 0.6f + std::cos(a) * u * 0.5f, c.y - u * 0.45f + std::sin(a) * u * 0.5f};
    p.DrawLine(from, to, u * 0.09f, ink);
  }
}

void DrawKnockButton(Painter& p, float s, bool active) {
  Color base = active ? Hex(0xE8502E) : Hex(0x8C8C8C);
  RoundButtonBase(p, s, base, active);
  KnockGlyph(p, {s * 0.56f, s * 0.5f}, s * 0.36f, Color::White(), Hex(0xFFFFFF));
}

// A small card for glyphs: white with a suit mark.
void MiniCard(Painter& p, Vector2 c, float w, float h, float angle, int suit, bool grey) {
  p.Save();
  p.Translate(c.x, c.y);
  p.Rotate(angle);
  p.FillRoundedRect(-w / 2 + 2, -h / 2 + 3, w, h, w * 0.14f, Color(0, 0, 0, 0.3f));
  p.FillRoundedRect(-w / 2, -h / 2, w, h, w * 0.14f, Paint::Linear({0, -h / 2}, {0, h / 2}, Hex(0xFFFFFF), Hex(0xE4E4EA)));
  p.StrokeRoundedRect(-w / 2, -h / 2, w, h, w * 0.14f, w * 0.04f, Hex(0x5A5A66));
  bool red = CardStyle::IsRed(suit);
  Color ink = grey ? Hex(0x777777) : (red ? Hex(0xD7263D) : Hex(0x1D1D27));
  CardStyle::SuitInk si{ink, Shade(ink, 1.3f), Shade(ink, 0.7f), ink};
  SuitIconArt::PaintSuit(p, suit, {0, 0}, w * 0.28f, CardStyle::IconStyle::Flat, si);
  p.Restore();
}

void DrawSpreadButton(Painter& p, float s, bool active) {
  Color base = active ? Hex(0x2FA84F) : Hex(0x8C8C8C);
  RoundButtonBase(p, s, base, active);
  Vector2 c{s / 2, s * 0.53f};
  float w = s * 0.2f, h = s * 0.28f;
  MiniCard(p, {c.x - s * 0.12f, c.y + s * 0.01f}, w, h, -0.38f, 0, !active);
  MiniCard(p, {c.x, c.y - s * 0.02f}, w, h, 0, 3, !active);
  MiniCard(p, {c.x + s * 0.12f, c.y + s * 0.01f}, w, h, 0.38f, 1, !active);
}

void DrawSortFace(Painter& p, float s, bool melds) {
  Vector2 c{s / 2, s / 2};
  float r = s * 0.44f;
  SoftCircleShadow(p, {c.x, c.y + s * 0.03f}, r, s * 0.04f, 0.4f);
  p.FillCircle(c, r, Paint::Linear({0, c.y - r}, {0, c.y + r}, Hex(0xF3F6FF), Hex(0xA9B4CF)));
  GlossyDisc(p, c, r * 0.86f, melds ? Hex(0x3A6FD8) : Hex(0x8A44C8), Hex(0x1E2E60));
  float w = s * 0.17f, h = s * 0.24f;
  if (melds) {  // a run of one suit, stepping up
    for (int i = 0; i < 3; ++i) MiniCard(p, {c.x + (i - 1) * s * 0.15f, c.y + s * 0.05f - i * s * 0.05f}, w, h, 0, 3, false);
  } else {  // three of a kind in different suits
    for (int i = 0; i < 3; ++i) MiniCard(p, {c.x + (i - 1) * s * 0.15f, c.y}, w, h, 0, i == 1 ? 1 : (i == 0 ? 2 : 0), false);
  }
}

// Small round switch button with a glyph.
void SwitchBase(Painter& p, float s, Color base) {
  Vector2 c{s / 2, s / 2};
  float r = s * 0.44f;
  SoftCircleShadow(p, {c.x, c.y + s * 0.03f}, r, s * 0.04f, 0.4f);
  p.FillCircle(c, r, Paint::Linear({0, c.y - r}, {0, c.y + r}, kGoldLight, kGoldDark));
  GlossyDisc(p, c, r * 0.84f, base, Shade(base, 0.55f));
}

void DrawExit(Painter& p, float s) {
  SwitchBase(p, s, Hex(0xD6453A));
  float u = s / 100;
  // An arrow pointing left out of a door frame.
  Path door;
  door.MoveTo({58 * u, 30 * u}).LineTo({70 * u, 30 * u}).LineTo({70 * u, 70 * u}).LineTo({58 * u, 70 * u});
  p.Stroke(door, 7 * u, Color::White());
  p.DrawLine({62 * u, 50 * u}, {30 * u, 50 * u}, 8 * u, Color::White());
  Vector2 head[3] = {{26 * u, 50 * u}, {42 * u, 37 * u}, {42 * u, 63 * u}};
  p.FillPolygon(head, Color::White());
}

void DrawSound(Painter& p, float s, bool on) {
  SwitchBase(p, s, on ? Hex(0x2F8FE0) : Hex(0x7D8794));
  float u = s / 100;
  Vector2 body[6] = {{28 * u, 42 * u}, {38 * u, 42 * u}, {52 * u, 30 * u}, {52 * u, 70 * u}, {38 * u, 58 * u}, {28 * u, 58 * u}};
  p.FillPolygon(body, Color::White());
  if (on) {
    Path w1, w2;
    w1.MoveTo({60 * u, 40 * u}).QuadTo({67 * u, 50 * u}, {60 * u, 60 * u});
    w2.MoveTo({66 * u, 33 * u}).QuadTo({78 * u, 50 * u}, {66 * u, 67 * u});
    p.Stroke(w1, 5 * u, Color::White());
    p.Stroke(w2, 5 * u, Color::White());
  } else {
    p.DrawLine({60 * u, 40 * u}, {74 * u, 60 * u}, 6 * u, Color::White());
    p.DrawLine({74 * u, 40 * u}, {60 * u, 60 * u}, 6 * u, Color::White());
  }
}

void DrawHint(Painter& p, float s, bool on) {
  SwitchBase(p, s, on ? Hex(0xF0A020) : Hex(0x7D8794));
  float u = s / 100;
  Vector2 c{50 * u, 43 * u};
  if (on) p.FillCircle(c, 22 * u, Color(1, 1, 0.7f, 0.35f));
  p.FillCircle(c, 15 * u, on ? Hex(0xFFF6B0) : Hex(0xE0E0E0));
  Vector2 neck[4] = {{41 * u, 52 * u}, {59 * u, 52 * u}, {56 * u, 62 * u}, {44 * u, 62 * u}};
  p.FillPolygon(neck, on ? Hex(0xFFF6B0) : Hex(0xE0E0E0));
  p.FillRoundedRect(43 * u, 62 * u, 14 * u, 10 * u, 3 * u, Hex(0x5A6270));
  if (!on) p.DrawLine({30 * u, 28 * u}, {70 * u, 72 * u}, 6 * u, Hex(0xC03030));
}

// The hint's pointing hand: a white glove, the index finger up at the left,
// the other fingers curled into the fist, the thumb across its front.
void DrawFinger(Painter& p, float s) {
  float u = s / 100;
  Color glove = Hex(0xFFFFFF), line = Hex(0x2B2B36), shadow = Hex(0xC9CCD8);
  auto hand = [&](float dx, float dy, float grow) {
    Path h;
    h.AddRoundedRect((30 + dx - grow) * u, (6 + dy - grow) * u, (18 + 2 * grow) * u, (56 + 2 * grow) * u, (9 + grow) * u);
    h.AddRoundedRect((28 + dx - grow) * u, (42 + dy - grow) * u, (50 + 2 * grow) * u, (42 + 2 * grow) * u, (15 + grow) * u);
    for (Vector2 k : {Vector2{56, 47}, Vector2{67, 49}, Vector2{76, 54}})  // curled fingers
      h.AddCircle({(k.x + dx) * u, (k.y + dy) * u}, (8 + grow) * u);
    h.AddRoundedRect((16 + dx - grow) * u, (54 + dy - grow) * u, (30 + 2 * grow) * u, (14 + 2 * grow) * u, (7 + grow) * u);
    return h;
  };
  p.Fill(hand(3, 4, 2.2f), Color(0, 0, 0, 0.3f));
  p.Fill(hand(0, 0, 2.2f), line);
  p.Fill(hand(0, 0, 0), Paint::Linear({0, 8 * u}, {0, 86 * u}, glove, shadow));
  // Creases between the curled fingers and along the thumb.
  p.DrawLine({61.5f * u, 52 * u}, {61.5f * u, 62 * u}, 1.8f * u, line.WithAlpha(0.7f));
  p.DrawLine({71.5f * u, 55 * u}, {71.5f * u, 64 * u}, 1.8f * u, line.WithAlpha(0.7f));
  p.DrawLine({24 * u, 61 * u}, {44 * u, 61 * u}, 1.6f * u, line.WithAlpha(0.5f));
  p.FillRoundedRect(30 * u, 84 * u, 46 * u, 10 * u, 4 * u, Hex(0x3A7BD5));
  p.StrokeRoundedRect(30 * u, 84 * u, 46 * u, 10 * u, 4 * u, 1.5f * u, line);
}

// The knocker: a wooden mallet whose head lies 175 px from the picture's
// centre at 189 degrees (y up), so that turned to 345 degrees at (1, 1) it
// lands on the drum's skin at (-0.6, 0.5), 120 px to a world unit.
void DrawKnocker(Painter& p, float s) {
  Vector2 c{s / 2, s / 2};
  float a = 189 * engine::Deg2Rad;
  Vector2 dir{std::cos(a), -std::sin(a)};
  float angle = std::atan2(dir.y, dir.x);
  p.Save();
  p.Translate(c.x, c.y);
  p.Rotate(angle);
  // Handle from -205 to +130 along the axis, head centred at +175 (s = 480 reference).
  float k = s / 480;
  Color woodL = Hex(0xD9A066), woodD = Hex(0x8A5228);
  p.FillRoundedRect(-205 * k, -15 * k + 6 * k, 340 * k, 30 * k, 15 * k, Color(0, 0, 0, 0.3f));
  p.FillRoundedRect(-205 * k, -15 * k, 340 * k, 30 * k, 15 * k, Paint::Linear({0, -15 * k}, {0, 15 * k}, woodL, woodD));
  for (int i = 0; i < 5; ++i)
    p.FillRoundedRect((-200 + i * 16) * k, -17 * k, 8 * k, 34 * k, 4 * k, Hex(0x3B2A1E));  // grip wrap
  p.FillRoundedRect(-212 * k, -19 * k, 16 * k, 38 * k, 7 * k, Hex(0xC9A24A));
  // Head: a barrel of wood with brass bands.
  float hx = 175 * k, hw = 62 * k, hh = 118 * k;
  p.FillRoundedRect(hx - hw / 2 + 5 * k, -hh / 2 + 7 * k, hw, hh, 24 * k, Color(0, 0, 0, 0.35f));
  p.FillRoundedRect(hx - hw / 2, -hh / 2, hw, hh, 24 * k, Paint::Linear({hx - hw / 2, 0}, {hx + hw / 2, 0}, Hex(0xE7B57A), Hex(0x7A4520)));
  for (float y : {-hh / 2 + 14 * k, hh / 2 - 24 * k})
    p.FillRect(hx - hw / 2, y, hw, 10 * k, Paint::Linear({hx - hw / 2, 0}, {hx + hw / 2, 0}, kGoldLight, kGoldDark));
  for (int i = 0; i < 4; ++i) {
    float gx = hx - hw / 2 + 12 * k + i * 12 * k;
    p.DrawLine({gx, -hh / 2 + 30 * k}, {gx + 3 * k, hh / 2 - 30 * k}, 1.6f * k, Hex(0x6A3A18, 0.5f));
  }
  p.Restore();
}

// The drum: a wooden block with a leather top, seen from the side.
void DrawDrum(Painter& p, float w, float h) {
  float cx = w / 2, top = h * 0.2f, bottom = h * 0.86f, rx = w * 0.44f, ry = h * 0.12f;
  p.FillEllipse({cx + 6, bottom + 8}, rx, ry, Color(0, 0, 0, 0.35f));
  Path body;
  body.MoveTo({cx - rx, top}).LineTo({cx - rx, bottom});
  body.CubicTo({cx - rx, bottom + ry * 1.33f}, {cx + rx, bottom + ry * 1.33f}, {cx + rx, bottom});
  body.LineTo({cx + rx, top}).Close();
  p.Fill(body, Paint::Linear({cx - rx, 0}, {cx + rx, 0}, {{0, Hex(0x7A3E1C)}, {0.35f, Hex(0xC77A3E)}, {1, Hex(0x5A2A12)}}));
  for (int i = 1; i < 6; ++i) {
    float x = cx - rx + i * rx * 2 / 6;
    p.DrawLine({x, top + ry}, {x, bottom + ry * 0.6f}, 2, Hex(0x4A2410, 0.45f));
  }
  for (float y : {top + (bottom - top) * 0.3f, top + (bottom - top) * 0.75f}) {
    Path band;
    band.MoveTo({cx - rx, y}).CubicTo({cx - rx, y + ry * 1.33f}, {cx + rx, y + ry * 1.33f}, {cx + rx, y});
    p.Stroke(band, 10, Paint::Linear({cx - rx, 0}, {cx + rx, 0}, kGoldLight, kGoldDark));
  }
  p.FillEllipse({cx, top}, rx, ry, Paint::Radial({cx - rx * 0.2f, top - ry * 0.3f}, rx, Hex(0xF5E3C0), Hex(0xC9A878)));
  p.StrokeEllipse({cx, top}, rx, ry, 5, Hex(0x7A4A22));
  for (int i = 0; i < 10; ++i) {
    float a = i * 2 * Pi / 10;
    p.FillCircle({cx + std::cos(a) * (rx - 1), top + std::sin(a) * (ry - 1)}, 3.5f, kGold);
  }
}

// Panel: a deep blue body with a gold frame and a lighter inset.
void DrawPanel(Painter& p, float w, float h) {
  float m = 22, r = 48;
  SoftShadow(p, m, m + 8, w - 2 * m, h - 2 * m, r, 16, 0.5f);
  p.FillRoundedRect(m, m, w - 2 * m, h - 2 * m, r, Paint::Linear({0, m}, {0, h - m}, kGoldLight, kGoldDark));
  p.FillRoundedRect(m + 8, m + 8, w - 2 * m - 16, h - 2 * m - 16, r - 8,
                    Paint::Linear({0, m}, {0, h - m}, Hex(0x2D3F8F), Hex(0x141C48)));
  p.FillRoundedRect(m + 26, m + 26, w - 2 * m - 52, h - 2 * m - 52, r - 22,
                    Paint::Radial({w / 2, h * 0.35f}, h * 0.75f, Hex(0x3C56B8), Hex(0x18225A)));
  p.StrokeRoundedRect(m + 26, m + 26, w - 2 * m - 52, h - 2 * m - 52, r - 22, 2.5f, Hex(0xF4C542, 0.5f));
  // A faint diamond pattern inside.
  auto tile = engine::MakeTile(48, 48, [](Painter& q) {
    Vector2 d[4] = {{24, 6}, {42, 24}, {24, 42}, {6, 24}};
    q.StrokePolyline(d, 1.2f, Color(1, 1, 1, 0.05f), true);
  });
  Path inner;
  inner.AddRoundedRect(m + 28, m + 28, w - 2 * m - 56, h - 2 * m - 56, r - 24);
  p.Fill(inner, Paint::Tiled(tile));
  // Top gloss.
  Path gloss;
  gloss.AddRoundedRect(m + 10, m + 10, w - 2 * m - 20, 60, 40);
  p.Fill(gloss, Paint::Linear({0, m + 10}, {0, m + 70}, Color(1, 1, 1, 0.18f), Color(1, 1, 1, 0)));
  for (Vector2 corner : {Vector2{m + 14, m + 14}, Vector2{w - m - 14, m + 14}, Vector2{m + 14, h - m - 14},
                         Vector2{w - m - 14, h - m - 14}})
    p.FillCircle(corner, 7, Paint::Radial({corner.x - 2, corner.y - 2}, 8, kGoldLight, kGoldDark));
}

// A pill button; pressed sinks onto its lip.
void DrawButton(Painter& p, float w, float h, Color base, bool pressed) {
  float lip = h * 0.09f, r = h * 0.32f;
  float top = pressed ? lip * 0.8f : 0;
  SoftShadow(p, 8, 10 + lip, w - 16, h - 20 - lip, r, 8, 0.35f);
  p.FillRoundedRect(6, 6 + lip, w - 12, h - 12 - lip, r, Shade(base, 0.5f));
  float bh = h - 12 - lip;
  float y = 6 + top;
  p.FillRoundedRect(6, y, w - 12, bh, r, Paint::Linear({0, y}, {0, y + bh}, Shade(base, pressed ? 1.0f : 1.3f), Shade(base, pressed ? 0.7f : 0.85f)));
  p.StrokeRoundedRect(7, y + 1, w - 14, bh - 2, r, 3, Shade(base, 0.55f));
  Path gloss;
  gloss.AddRoundedRect(18, y + 6, w - 36, bh * 0.38f, bh * 0.19f);
  p.Fill(gloss, Paint::Linear({0, y + 6}, {0, y + 6 + bh * 0.38f}, Color(1, 1, 1, pressed ? 0.25f : 0.45f), Color(1, 1, 1, 0.05f)));
}

void DrawTurnRing(Painter& p, float s) {
  Vector2 c{s / 2, s / 2};
  float r = s * 0.44f;
  p.StrokeCircle(c, r, s * 0.07f, Hex(0x0E3A12, 0.6f));
  p.StrokeCircle(c, r, s * 0.055f, Paint::Linear({0, c.y - r}, {0, c.y + r}, Hex(0xB8FF6A), Hex(0x20B040)));
  p.StrokeCircle(c, r - s * 0.012f, s * 0.012f, Color(1, 1, 1, 0.55f));
}

void DrawTurnGlow(Painter& p, float s) {
  Vector2 c{s / 2, s / 2};
  p.FillCircle(c, s / 2, Paint::Radial(c, s / 2, {{0, Color(1, 0.95f, 0.5f, 0.0f)}, {0.62f, Color(1, 0.9f, 0.35f, 0.0f)},
                                                  {0.72f, Color(1, 0.88f, 0.3f, 0.85f)}, {1, Color(1, 0.8f, 0.2f, 0)}}));
}

void DrawAvatarFrame(Painter& p, float s, bool player) {
  Vector2 c{s / 2, s / 2};
  float r = s * 0.46f;
  SoftCircleShadow(p, {c.x, c.y + s * 0.02f}, r, s * 0.035f, 0.5f);
  Color a = player ? kGoldLight : Hex(0xEEF3FF), b = player ? kGoldDark : Hex(0x6C7A96);
  Path ring;
  ring.AddCircle(c, r);
  ring.AddCircle(c, r * 0.84f).Hole();
  p.Fill(ring, Paint::Linear({c.x - r, c.y - r}, {c.x + r, c.y + r}, a, b));
  p.StrokeCircle(c, r * 0.84f, s * 0.012f, Shade(b, 0.6f));
  p.StrokeCircle(c, r - 1, s * 0.01f, Color(1, 1, 1, 0.6f));
  for (int i = 0; i < 4; ++i) {
    float ang = -Pi / 2 + i * Pi / 2;
    Vector2 q{c.x + std::cos(ang) * r * 0.92f, c.y + std::sin(ang) * r * 0.92f};
    p.FillCircle(q, s * 0.028f, player ? Hex(0xE8402A) : Hex(0x3A7BD5));
    p.StrokeCircle(q, s * 0.028f, s * 0.008f, Color(1, 1, 1, 0.7f));
  }
}

// The avatar's backing disc (under the portrait, inside the frame).
void DrawAvatarBack(Painter& p, float s) {
  Vector2 c{s / 2, s / 2};
  p.FillCircle(c, s * 0.48f, Paint::Radial({c.x, c.y * 0.8f}, s * 0.55f, Hex(0x41507A), Hex(0x141A30)));
}

void DrawPodium(Painter& p, float w, float h) {
  // Three steps: second on the left, first in the middle, third on the right.
  struct Step { float x, top; Color a, b; };
  float sw = w / 3;
  const Step steps[3] = {{0, h * 0.3f, Hex(0xE6ECF5), Hex(0x8C9AB0)},
                         {sw, 0.0f, kGoldLight, kGoldDark},
                         {2 * sw, h * 0.5f, Hex(0xF0B07A), Hex(0x9A5A2A)}};
  for (const Step& st : steps) {
    float x = st.x + 6, bw = sw - 12, y = st.top + 20;
    p.FillRoundedRect(x + 4, y + 8, bw, h - y - 8, 14, Color(0, 0, 0, 0.35f));
    p.FillRoundedRect(x, y, bw, h - y - 4, 14, Paint::Linear({x, 0}, {x + bw, 0}, st.a, st.b));
    p.FillRoundedRect(x, y, bw, 26, 12, Paint::Linear({0, y}, {0, y + 26}, Color(1, 1, 1, 0.7f), Color(1, 1, 1, 0.15f)));
    p.StrokeRoundedRect(x, y, bw, h - y - 4, 14, 3, Shade(st.b, 0.7f));
  }
}

void DrawRedCircle(Painter& p, float s) {
  Vector2 c{s / 2, s / 2};
  float r = s * 0.44f;
  p.StrokeCircle(c, r, s * 0.07f, Hex(0x5A0000, 0.5f));
  p.StrokeCircle(c, r, s * 0.05f, Paint::Linear({0, 0}, {0, s}, Hex(0xFF5A4A), Hex(0xC0101A)));
}

void DrawRibbon(Painter& p, float w, float h, bool win) {
  Color a = win ? Hex(0xFF5A3C) : Hex(0x6C7A96), b = win ? Hex(0xB01C1C) : Hex(0x36405A);
  float m = h * 0.18f;
  // Tails.
  for (int side = 0; side < 2; ++side) {
    float x0 = side ? w - w * 0.2f : 0, x1 = side ? w : w * 0.2f;
    float notch = side ? w - w * 0.06f : w * 0.06f;
    float inner = side ? x0 : x1;
    float outer = side ? x1 : x0;
    Vector2 tail[5] = {{inner, m + h * 0.2f}, {outer, m + h * 0.2f}, {notch, m + h * 0.5f}, {outer, h - 6}, {inner, h - 6}};
    p.FillPolygon(tail, Shade(b, 0.8f));
  }
  Path band;
  band.MoveTo({w * 0.12f, m}).QuadTo({w / 2, m - h * 0.14f}, {w * 0.88f, m});
  band.LineTo({w * 0.88f, h - m - h * 0.1f}).QuadTo({w / 2, h - m - h * 0.24f}, {w * 0.12f, h - m - h * 0.1f}).Close();
  p.Fill(band, Paint::Linear({0, 0}, {0, h}, a, b));
  p.Stroke(band, 4, win ? kGoldLight : Hex(0xC8D0E0));
}

void DrawStar(Painter& p, float s) {
  Vector2 c{s / 2, s / 2 + s * 0.03f};
  std::vector<Vector2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = -Pi / 2 + i * Pi / 5;
    float rr = (i % 2 == 0) ? s * 0.46f : s * 0.2f;
    pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
  }
  p.FillPolygon(pts, Paint::Linear({0, 0}, {0, s}, Hex(0xFFF3A0), Hex(0xE89A10)));
  p.StrokePolyline(pts, s * 0.03f, Hex(0xA8600A), true);
}

// The trophy (or a cracked grey one for a loss).
void DrawTrophy(Painter& p, float s, bool win) {
  float u = s / 100;
  Color a = win ? kGoldLight : Hex(0xD0D6E0), b = win ? kGoldDark : Hex(0x5A6474);
  Paint metal = Paint::Linear({20 * u, 0}, {80 * u, 0}, {{0, b}, {0.35f, a}, {1, b}});
  if (win) p.FillCircle({50 * u, 40 * u}, 46 * u, Paint::Radial({50 * u, 40 * u}, 46 * u, Color(1, 0.95f, 0.6f, 0.55f), Color(1, 0.9f, 0.4f, 0)));
  // Handles.
  p.StrokeEllipse({28 * u, 32 * u}, 11 * u, 13 * u, 5 * u, Shade(b, 0.9f));
  p.StrokeEllipse({72 * u, 32 * u}, 11 * u, 13 * u, 5 * u, Shade(b, 0.9f));
  Path cup;
  cup.MoveTo({26 * u, 16 * u}).LineTo({74 * u, 16 * u});
  cup.CubicTo({74 * u, 46 * u}, {62 * u, 58 * u}, {54 * u, 60 * u});
  cup.LineTo({46 * u, 60 * u}).CubicTo({38 * u, 58 * u}, {26 * u, 46 * u}, {26 * u, 16 * u}).Close();
  p.Fill(cup, metal);
  p.FillEllipse({50 * u, 16 * u}, 24 * u, 5 * u, Shade(b, 0.7f));
  p.FillRect(45 * u, 59 * u, 10 * u, 14 * u, metal);
  p.FillRoundedRect(32 * u, 72 * u, 36 * u, 8 * u, 2 * u, metal);
  p.FillRoundedRect(27 * u, 80 * u, 46 * u, 12 * u, 3 * u, Paint::Linear({0, 80 * u}, {0, 92 * u}, Hex(0x6A3A20), Hex(0x3A1E10)));
  p.FillRoundedRect(38 * u, 83 * u, 24 * u, 6 * u, 1.5f * u, win ? kGold : Hex(0x9AA3AF));
  if (win) {
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
      float ang = -Pi / 2 + i * Pi / 5;
      float rr = (i % 2 == 0) ? 10 * u : 4.2f * u;
      star.push_back({50 * u + std::cos(ang) * rr, 34 * u + std::sin(ang) * rr});
    }
    p.FillPolygon(star, Hex(0xFFFBE0));
  } else {
    Vector2 crack[5] = {{44 * u, 17 * u}, {52 * u, 28 * u}, {46 * u, 36 * u}, {55 * u, 46 * u}, {50 * u, 56 * u}};
    p.StrokePolyline(crack, 2.4f * u, Hex(0x2A303A));
  }
}

void DrawPill(Painter& p, float w, float h, bool gold) {
  float r = h / 2;
  p.FillRoundedRect(2, 4, w - 4, h - 4, r, Color(0, 0, 0, 0.3f));
  p.FillRoundedRect(2, 2, w - 4, h - 6, r - 2, Paint::Linear({0, 0}, {0, h}, Hex(0x1E1630, 0.88f), Hex(0x0A0814, 0.9f)));
  p.StrokeRoundedRect(3, 3, w - 6, h - 8, r - 3, 3, gold ? Hex(0xE9B949) : Hex(0xFFFFFF, 0.25f));
}

// White badge tinted by the mark colour.
void DrawMark(Painter& p, float w, float h) {
  float r = h * 0.3f;
  p.FillRoundedRect(4, 6, w - 8, h - 8, r, Color(0, 0, 0, 0.35f));
  p.FillRoundedRect(4, 2, w - 8, h - 8, r, Paint::Linear({0, 0}, {0, h}, Hex(0xFFFFFF), Hex(0xB8B8B8)));
  p.StrokeRoundedRect(5, 3, w - 10, h - 10, r, 3, Color(1, 1, 1, 0.9f));
}

void DrawCardStack(Painter& p, float s) {
  for (int i = 2; i >= 0; --i) {
    float o = i * s * 0.07f;
    float x = s * 0.24f + o, y = s * 0.14f + o, w = s * 0.5f, h = s * 0.68f;
    p.FillRoundedRect(x, y, w, h, s * 0.07f, Paint::Linear({x, y}, {x + w, y + h}, Hex(0x3B6FD8), Hex(0x1C3A88)));
    p.StrokeRoundedRect(x, y, w, h, s * 0.07f, s * 0.03f, Color::White());
  }
}

void DrawConfetti(Painter& p, int kind) {
  if (kind == 0) p.FillRoundedRect(1, 1, 26, 14, 3, Color::White());
  else if (kind == 1) p.FillCircle({10, 10}, 9, Color::White());
  else {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
      float a = -Pi / 2 + i * Pi / 5;
      float rr = (i % 2 == 0) ? 12.5f : 5.5f;
      pts.push_back({13 + std::cos(a) * rr, 13.5f + std::sin(a) * rr});
    }
    p.FillPolygon(pts, Color::White());
  }
}

struct Piece {
  int w, h;
  std::function<void(Painter&)> draw;
  float ppu = 100;
};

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
    m["Knocker"] = {480, 480, [](Painter& p) { DrawKnocker(p, 480); }, 120};
    m["Drum"] = {280, 260, [](Painter& p) { DrawDrum(p, 280, 260); }, 120};
    // The big panels are drawn at two thirds of their canvas size (shown stretched).
    m["Panel"] = {627, 827, [](Painter& p) {
      p.Scale(627.0f / 940, 827.0f / 1240);
      DrawPanel(p, 940, 1240);
    }};
    m["PanelSmall"] = {574, 427, [](Painter& p) {
      p.Scale(574.0f / 860, 427.0f / 640);
      DrawPanel(p, 860, 640);
    }};
    const std::pair<const char*, uint32_t> buttons[] = {
        {"Green", 0x2FB24C}, {"Orange", 0xF39A1E}, {"Red", 0xD9413A}, {"Blue", 0x2F7FE0}};
    for (auto [name, rgb] : buttons) {
      Color base = Hex(rgb);
      m[std::string("Button") + name] = {400, 132, [base](Painter& p) { DrawButton(p, 400, 132, base, false); }};
      m[std::string("Button") + name + "Pressed"] = {400, 132, [base](Painter& p) { DrawButton(p, 400, 132, base, true); }};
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

const std::vector<std::string>& IconArt::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, piece] : Pieces()) out.push_back(name);
    return out;
  }();
  return names;
}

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
  return it == Pieces().end() ? 100.0f : it->second.ppu;
}

void IconArt::Register(engine::Resources& resources) {
  for (const std::string& name : Names()) {
    std::string path = Path(name);
    if (resources.HasSprite(path)) continue;
    resources.AddSpriteFactory(
        path, [name, path] { return engine::MakeLazySprite(path, [name] { return Draw(name); }, PixelsPerUnit(name)); });
  }
}

engine::SpritePtr IconArt::Get(const std::string& name) {
  engine::Resources& resources = engine::Resources::Shared();
  if (!Pieces().contains(name)) return nullptr;
  if (!resources.HasSprite(Path(name))) Register(resources);
  return resources.LoadSprite(Path(name));
}
