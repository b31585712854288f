// The table's controls drawn by code: the knock and spread buttons, the sort
// toggle's faces, the exit, sound and hint switches, the hint's pointing
// finger, and the knocker and drum of the knock animation (see IconArtPieces.h).
#include <cmath>

#include "cards/CardStyle.h"
#include "cards/SuitIconArt.h"
#include "table/IconArtPieces.h"

using namespace engine::art;

namespace icons {

namespace {

// A round action button: a coloured glossy disc on a gold-rimmed base.
void RoundButtonBase(Painter& p, float s, Color base, bool active) {
  Vector2 c{s / 2, s / 2 - s * 0.01f};
  float r = s * 0.44f;
  SoftCircleShadow(p, {c.x, c.y + s * 0.03f}, r, s * 0.04f, 0.45f);
  p.FillCircle({c.x, c.y + s * 0.025f}, r, Shade(base, 0.45f));
  p.FillCircle(c, r,
               Paint::Linear({0, c.y - r}, {0, c.y + r}, active ? kGoldLight : Hex(0xD8D8D8),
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

// A small card for glyphs: white with a suit mark.
void MiniCard(Painter& p, Vector2 c, float w, float h, float angle, int suit, bool grey) {
  p.Save();
  p.Translate(c.x, c.y);
  p.Rotate(angle);
  p.FillRoundedRect(-w / 2 + 2, -h / 2 + 3, w, h, w * 0.14f, Color(0, 0, 0, 0.3f));
  p.FillRoundedRect(-w / 2, -h / 2, w, h, w * 0.14f,
                    Paint::Linear({0, -h / 2}, {0, h / 2}, Hex(0xFFFFFF), Hex(0xE4E4EA)));
  p.StrokeRoundedRect(-w / 2, -h / 2, w, h, w * 0.14f, w * 0.04f, Hex(0x5A5A66));
  bool red = CardStyle::IsRed(suit);
  Color ink = grey ? Hex(0x777777) : (red ? Hex(0xD7263D) : Hex(0x1D1D27));
  CardStyle::SuitInk si{ink, Shade(ink, 1.3f), Shade(ink, 0.7f), ink};
  SuitIconArt::PaintSuit(p, suit, {0, 0}, w * 0.28f, CardStyle::IconStyle::Flat, si);
  p.Restore();
}

// Small round switch button with a glyph.
void SwitchBase(Painter& p, float s, Color base) {
  Vector2 c{s / 2, s / 2};
  float r = s * 0.44f;
  SoftCircleShadow(p, {c.x, c.y + s * 0.03f}, r, s * 0.04f, 0.4f);
  p.FillCircle(c, r, Paint::Linear({0, c.y - r}, {0, c.y + r}, kGoldLight, kGoldDark));
  GlossyDisc(p, c, r * 0.84f, base, Shade(base, 0.55f));
}

}  // namespace

void DrawKnockButton(Painter& p, float s, bool active) {
  Color base = active ? Hex(0xE8502E) : Hex(0x8C8C8C);
  RoundButtonBase(p, s, base, active);
  KnockGlyph(p, {s * 0.56f, s * 0.5f}, s * 0.36f, Color::White(), Hex(0xFFFFFF));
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
    for (int i = 0; i < 3; ++i)
      MiniCard(p, {c.x + (i - 1) * s * 0.15f, c.y + s * 0.05f - i * s * 0.05f}, w, h, 0, 3, false);
  } else {  // three of a kind in different suits
    for (int i = 0; i < 3; ++i)
      MiniCard(p, {c.x + (i - 1) * s * 0.15f, c.y}, w, h, 0, i == 1 ? 1 : (i == 0 ? 2 : 0), false);
  }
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
  Vector2 body[6] = {{28 * u, 42 * u}, {38 * u, 42 * u}, {52 * u, 30 * u},
                     {52 * u, 70 * u}, {38 * u, 58 * u}, {28 * u, 58 * u}};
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
    h.AddRoundedRect((30 + dx - grow) * u, (6 + dy - grow) * u, (18 + 2 * grow) * u, (56 + 2 * grow) * u,
                     (9 + grow) * u);
    h.AddRoundedRect((28 + dx - grow) * u, (42 + dy - grow) * u, (50 + 2 * grow) * u, (42 + 2 * grow) * u,
                     (15 + grow) * u);
    for (Vector2 k : {Vector2{56, 47}, Vector2{67, 49}, Vector2{76, 54}})  // curled fingers
      h.AddCircle({(k.x + dx) * u, (k.y + dy) * u}, (8 + grow) * u);
    h.AddRoundedRect((16 + dx - grow) * u, (54 + dy - grow) * u, (30 + 2 * grow) * u, (14 + 2 * grow) * u,
                     (7 + grow) * u);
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
  p.FillRoundedRect(hx - hw / 2, -hh / 2, hw, hh, 24 * k,
                    Paint::Linear({hx - hw / 2, 0}, {hx + hw / 2, 0}, Hex(0xE7B57A), Hex(0x7A4520)));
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
  p.Fill(body,
         Paint::Linear({cx - rx, 0}, {cx + rx, 0}, {{0, Hex(0x7A3E1C)}, {0.35f, Hex(0xC77A3E)}, {1, Hex(0x5A2A12)}}));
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

}  // namespace icons
