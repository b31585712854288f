// The table's panels and buttons drawn by code, with the pieces of the seats
// and the result screens: the turn ring and its glow, avatar frames, the
// podium, the place mark, ribbons, stars, the trophy, pills, the totals'
// badge, the desk's count and confetti (see IconArtPieces.h).
#include <cmath>
#include <vector>

#include "table/IconArtPieces.h"

using namespace engine::art;

namespace icons {

// Panel: a deep blue body with a gold frame and a lighter inset.
void DrawPanel(Painter& p, float w, float h) {
  // The layers sit at growing distances from this margin: the gold frame at 0, the blue body at 8,
  // the inset at 26. Their radii shrink with them (48, 40, 26), so change these numbers together
  // or the bands get uneven corners. The margin also leaves the shadow room to spread.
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
    // The diamond stops 6 px short of each tile edge, so neighbouring diamonds stand 12 px apart
    // and no line crosses a seam when the tile repeats.
    Vector2 d[4] = {{24, 6}, {42, 24}, {24, 42}, {6, 24}};
    q.StrokePolyline(d, 1.2f, Color(1, 1, 1, 0.05f), true);
  });
  Path inner;
  // Two pixels further in than the thin gold line at m + 26, so the pattern doesn't run over it.
  inner.AddRoundedRect(m + 28, m + 28, w - 2 * m - 56, h - 2 * m - 56, r - 24);
  p.Fill(inner, Paint::Tiled(tile));
  // Top gloss.
  Path gloss;
  // The gloss fades to nothing at m + 70, which is its own lower edge (m + 10 plus 60), so no line
  // shows where it ends.
  gloss.AddRoundedRect(m + 10, m + 10, w - 2 * m - 20, 60, 40);
  p.Fill(gloss, Paint::Linear({0, m + 10}, {0, m + 70}, Color(1, 1, 1, 0.18f), Color(1, 1, 1, 0)));
  for (Vector2 corner : {Vector2{m + 14, m + 14}, Vector2{w - m - 14, m + 14}, Vector2{m + 14, h - m - 14},
                         Vector2{w - m - 14, h - m - 14}})
    p.FillCircle(corner, 7, Paint::Radial({corner.x - 2, corner.y - 2}, 8, kGoldLight, kGoldDark));
}

// A pill button; pressed sinks onto its lip.
void DrawButton(Painter& p, float w, float h, Color base, bool pressed) {
  // The lip is the darker base showing below the face. With h = 100 the lip is 9 and the face 79
  // high: released, the face spans 6 to 85 over a base spanning 15 to 94; pressed, it drops 7.2 to
  // span 13.2 to 92.2, leaving 1.8 of lip.
  float lip = h * 0.09f, r = h * 0.32f;
  float top = pressed ? lip * 0.8f : 0;
  SoftShadow(p, 8, 10 + lip, w - 16, h - 20 - lip, r, 8, 0.35f);
  p.FillRoundedRect(6, 6 + lip, w - 12, h - 12 - lip, r, Shade(base, 0.5f));
  // Face and base share this height in both states, so pressing moves the face without resizing it
  // and the base stays where it is.
  float bh = h - 12 - lip;
  float y = 6 + top;
  p.FillRoundedRect(
      6, y, w - 12, bh, r,
      Paint::Linear({0, y}, {0, y + bh}, Shade(base, pressed ? 1.0f : 1.3f), Shade(base, pressed ? 0.7f : 0.85f)));
  p.StrokeRoundedRect(7, y + 1, w - 14, bh - 2, r, 3, Shade(base, 0.55f));
  Path gloss;
  // The radius is half the band's height (0.19 of 0.38), which gives the gloss fully round ends.
  // It hangs from y, so it sinks with the face, and it is dimmer when pressed.
  gloss.AddRoundedRect(18, y + 6, w - 36, bh * 0.38f, bh * 0.19f);
  p.Fill(gloss, Paint::Linear({0, y + 6}, {0, y + 6 + bh * 0.38f}, Color(1, 1, 1, pressed ? 0.25f : 0.45f),
                              Color(1, 1, 1, 0.05f)));
}

void DrawTurnRing(Painter& p, float s) {
  Vector2 c{s / 2, s / 2};
  float r = s * 0.44f;
  // The dark stroke goes first and is wider than the green one, leaving an edge of 0.0075 s on
  // both sides of it. Its outer edge reaches 0.44 + 0.035 = 0.475 of s, inside the picture's half
  // width of 0.5.
  p.StrokeCircle(c, r, s * 0.07f, Hex(0x0E3A12, 0.6f));
  p.StrokeCircle(c, r, s * 0.055f, Paint::Linear({0, c.y - r}, {0, c.y + r}, Hex(0xB8FF6A), Hex(0x20B040)));
  p.StrokeCircle(c, r - s * 0.012f, s * 0.012f, Color(1, 1, 1, 0.55f));
}

void DrawTurnGlow(Painter& p, float s) {
  Vector2 c{s / 2, s / 2};
  // The glow is a band, not a disc: clear up to 0.62 of the radius, strongest at 0.72, clear again
  // at the rim, so the middle doesn't cover what is behind it. The clear stops keep a yellow
  // colour so the fade doesn't pass through grey.
  p.FillCircle(c, s / 2,
               Paint::Radial(c, s / 2,
                             {{0, Color(1, 0.95f, 0.5f, 0.0f)},
                              {0.62f, Color(1, 0.9f, 0.35f, 0.0f)},
                              {0.72f, Color(1, 0.88f, 0.3f, 0.85f)},
                              {1, Color(1, 0.8f, 0.2f, 0)}}));
}

void DrawAvatarFrame(Painter& p, float s, bool player) {
  Vector2 c{s / 2, s / 2};
  float r = s * 0.46f;
  SoftCircleShadow(p, {c.x, c.y + s * 0.02f}, r, s * 0.035f, 0.5f);
  Color a = player ? kGoldLight : Hex(0xEEF3FF), b = player ? kGoldDark : Hex(0x6C7A96);
  Path ring;
  ring.AddCircle(c, r);
  // The inner circle is cut out rather than painted over, which leaves the middle of the frame
  // open for the portrait.
  ring.AddCircle(c, r * 0.84f).Hole();
  p.Fill(ring, Paint::Linear({c.x - r, c.y - r}, {c.x + r, c.y + r}, a, b));
  p.StrokeCircle(c, r * 0.84f, s * 0.012f, Shade(b, 0.6f));
  p.StrokeCircle(c, r - 1, s * 0.01f, Color(1, 1, 1, 0.6f));
  for (int i = 0; i < 4; ++i) {
    // Up is -Pi / 2 because y grows downwards; quarter turns then put the studs at the top, right,
    // bottom and left. Their distance of 0.92 r is the middle of the ring, which runs from 0.84 r
    // to r.
    float ang = -Pi / 2 + i * Pi / 2;
    Vector2 q{c.x + std::cos(ang) * r * 0.92f, c.y + std::sin(ang) * r * 0.92f};
    p.FillCircle(q, s * 0.028f, player ? Hex(0xE8402A) : Hex(0x3A7BD5));
    p.StrokeCircle(q, s * 0.028f, s * 0.008f, Color(1, 1, 1, 0.7f));
  }
}

// The avatar's backing disc (under the portrait, inside the frame).
void DrawAvatarBack(Painter& p, float s) {
  Vector2 c{s / 2, s / 2};
  // The gradient's centre lies at 0.4 s, above the disc's own centre at 0.5 s, so the light seems
  // to fall from above.
  p.FillCircle(c, s * 0.48f, Paint::Radial({c.x, c.y * 0.8f}, s * 0.55f, Hex(0x41507A), Hex(0x141A30)));
}

void DrawPodium(Painter& p, float w, float h) {
  // Three steps: second on the left, first in the middle, third on the right.
  struct Step {
    float x, top;
    Color a, b;
  };
  float sw = w / 3;
  // Each top is measured down from the picture's upper edge, so a smaller value makes a taller
  // step. With h = 300 the tops are 90, 0 and 150, and the 20 px of headroom added below turns
  // them into 110, 20 and 170.
  const Step steps[3] = {{0, h * 0.3f, Hex(0xE6ECF5), Hex(0x8C9AB0)},
                         {sw, 0.0f, kGoldLight, kGoldDark},
                         {2 * sw, h * 0.5f, Hex(0xF0B07A), Hex(0x9A5A2A)}};
  for (const Step& st : steps) {
    float x = st.x + 6, bw = sw - 12, y = st.top + 20;
    p.FillRoundedRect(x + 4, y + 8, bw, h - y - 8, 14, Color(0, 0, 0, 0.35f));
    // The height is taken from y, so all three steps end at h - 4 however high they start. The
    // shadow before it is offset by 4 and 8 and runs on to h.
    p.FillRoundedRect(x, y, bw, h - y - 4, 14, Paint::Linear({x, 0}, {x + bw, 0}, st.a, st.b));
    p.FillRoundedRect(x, y, bw, 26, 12,
                      Paint::Linear({0, y}, {0, y + 26}, Color(1, 1, 1, 0.7f), Color(1, 1, 1, 0.15f)));
    p.StrokeRoundedRect(x, y, bw, h - y - 4, 14, 3, Shade(st.b, 0.7f));
  }
}

void DrawRedCircle(Painter& p, float s) {
  Vector2 c{s / 2, s / 2};
  float r = s * 0.44f;
  // As with the turn ring, a wider dark stroke lies beneath and leaves an edge of 0.01 s on both
  // sides of the red one.
  p.StrokeCircle(c, r, s * 0.07f, Hex(0x5A0000, 0.5f));
  p.StrokeCircle(c, r, s * 0.05f, Paint::Linear({0, 0}, {0, s}, Hex(0xFF5A4A), Hex(0xC0101A)));
}

void DrawRibbon(Painter& p, float w, float h, bool win) {
  Color a = win ? Hex(0xFF5A3C) : Hex(0x6C7A96), b = win ? Hex(0xB01C1C) : Hex(0x36405A);
  float m = h * 0.18f;
  // Tails.
  for (int side = 0; side < 2; ++side) {
    // One loop draws both tails by mirroring the x values. For w = 100 the left tail has inner 20,
    // outer 0 and notch 6; the right one has inner 80, outer 100 and notch 94. The notch lies
    // inwards of the outer corners, which cuts the swallowtail.
    float x0 = side ? w - w * 0.2f : 0, x1 = side ? w : w * 0.2f;
    float notch = side ? w - w * 0.06f : w * 0.06f;
    float inner = side ? x0 : x1;
    float outer = side ? x1 : x0;
    Vector2 tail[5] = {
        {inner, m + h * 0.2f}, {outer, m + h * 0.2f}, {notch, m + h * 0.5f}, {outer, h - 6}, {inner, h - 6}};
    p.FillPolygon(tail, Shade(b, 0.8f));
  }
  Path band;
  // The band starts at 0.12 w and covers the tails' inner ends, which reach 0.2 w, so it must be
  // drawn after them. Both long edges bend by the same control offset of 0.14 h, so the band
  // arches by about 0.07 h in the middle and keeps its thickness.
  band.MoveTo({w * 0.12f, m}).QuadTo({w / 2, m - h * 0.14f}, {w * 0.88f, m});
  band.LineTo({w * 0.88f, h - m - h * 0.1f}).QuadTo({w / 2, h - m - h * 0.24f}, {w * 0.12f, h - m - h * 0.1f}).Close();
  p.Fill(band, Paint::Linear({0, 0}, {0, h}, a, b));
  p.Stroke(band, 4, win ? kGoldLight : Hex(0xC8D0E0));
}

void DrawStar(Painter& p, float s) {
  // A five-pointed star reaches less far down than up: 0.46 s to the top tip but about 0.37 s to
  // the lower ones. Moving the centre down by 0.03 s evens this out, with margins of about 0.07 s
  // above and 0.10 s below.
  Vector2 c{s / 2, s / 2 + s * 0.03f};
  std::vector<Vector2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = -Pi / 2 + i * Pi / 5;
    // Ten points 36 degrees apart, alternating between the tip radius and the notch radius; i = 0
    // is the tip pointing straight up.
    float rr = (i % 2 == 0) ? s * 0.46f : s * 0.2f;
    pts.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
  }
  p.FillPolygon(pts, Paint::Linear({0, 0}, {0, s}, Hex(0xFFF3A0), Hex(0xE89A10)));
  p.StrokePolyline(pts, s * 0.03f, Hex(0xA8600A), true);
}

// The trophy (or a cracked grey one for a loss).
void DrawTrophy(Painter& p, float s, bool win) {
  // Coordinates below are hundredths of the picture's side, so the trophy scales with s.
  float u = s / 100;
  Color a = win ? kGoldLight : Hex(0xD0D6E0), b = win ? kGoldDark : Hex(0x5A6474);
  // The gradient is fixed to the picture, not to a shape, so cup, stem and foot share one
  // highlight at x = 20 + 0.35 * 60 = 41.
  Paint metal = Paint::Linear({20 * u, 0}, {80 * u, 0}, {{0, b}, {0.35f, a}, {1, b}});
  if (win)
    p.FillCircle({50 * u, 40 * u}, 46 * u,
                 Paint::Radial({50 * u, 40 * u}, 46 * u, Color(1, 0.95f, 0.6f, 0.55f), Color(1, 0.9f, 0.4f, 0)));
  // Handles.
  p.StrokeEllipse({28 * u, 32 * u}, 11 * u, 13 * u, 5 * u, Shade(b, 0.9f));
  // Handles come before the cup, which then hides their inner parts: this one reaches in to x = 61
  // while the cup's rim extends to 74.
  p.StrokeEllipse({72 * u, 32 * u}, 11 * u, 13 * u, 5 * u, Shade(b, 0.9f));
  Path cup;
  cup.MoveTo({26 * u, 16 * u}).LineTo({74 * u, 16 * u});
  cup.CubicTo({74 * u, 46 * u}, {62 * u, 58 * u}, {54 * u, 60 * u});
  cup.LineTo({46 * u, 60 * u}).CubicTo({38 * u, 58 * u}, {26 * u, 46 * u}, {26 * u, 16 * u}).Close();
  p.Fill(cup, metal);
  p.FillEllipse({50 * u, 16 * u}, 24 * u, 5 * u, Shade(b, 0.7f));
  // The stem overlaps the cup above (59 against 60) and the foot below (73 against 72), so no gap
  // opens between them at small sizes.
  p.FillRect(45 * u, 59 * u, 10 * u, 14 * u, metal);
  p.FillRoundedRect(32 * u, 72 * u, 36 * u, 8 * u, 2 * u, metal);
  p.FillRoundedRect(27 * u, 80 * u, 46 * u, 12 * u, 3 * u,
                    Paint::Linear({0, 80 * u}, {0, 92 * u}, Hex(0x6A3A20), Hex(0x3A1E10)));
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
  // The shadow ends at h and the body at h - 4, so a 4 px strip of shadow shows below the pill.
  p.FillRoundedRect(2, 4, w - 4, h - 4, r, Color(0, 0, 0, 0.3f));
  p.FillRoundedRect(2, 2, w - 4, h - 6, r - 2,
                    Paint::Linear({0, 0}, {0, h}, Hex(0x1E1630, 0.88f), Hex(0x0A0814, 0.9f)));
  p.StrokeRoundedRect(3, 3, w - 6, h - 8, r - 3, 3, gold ? Hex(0xE9B949) : Hex(0xFFFFFF, 0.25f));
}

// White badge tinted by the mark colour.
void DrawMark(Painter& p, float w, float h) {
  float r = h * 0.3f;
  p.FillRoundedRect(4, 6, w - 8, h - 8, r, Color(0, 0, 0, 0.35f));
  // Only white and greys are used here, so the tint alone sets the hue while the shading remains.
  p.FillRoundedRect(4, 2, w - 8, h - 8, r, Paint::Linear({0, 0}, {0, h}, Hex(0xFFFFFF), Hex(0xB8B8B8)));
  p.StrokeRoundedRect(5, 3, w - 10, h - 10, r, 3, Color(1, 1, 1, 0.9f));
}

void DrawCardStack(Painter& p, float s) {
  // Painted from the rearmost card to the front one, since later cards cover earlier ones. The
  // rear card is offset by 0.14 s, so its far corner lies at 0.88 s across and 0.96 s down.
  for (int i = 2; i >= 0; --i) {
    float o = i * s * 0.07f;
    float x = s * 0.24f + o, y = s * 0.14f + o, w = s * 0.5f, h = s * 0.68f;
    p.FillRoundedRect(x, y, w, h, s * 0.07f, Paint::Linear({x, y}, {x + w, y + h}, Hex(0x3B6FD8), Hex(0x1C3A88)));
    p.StrokeRoundedRect(x, y, w, h, s * 0.07f, s * 0.03f, Color::White());
  }
}

void DrawConfetti(Painter& p, int kind) {
  // Sizes are fixed pixels, so the picture must fit them: the strip reaches 27 by 15 and the disc
  // 19 by 19. Any kind other than 0 and 1 gives the star.
  if (kind == 0)
    p.FillRoundedRect(1, 1, 26, 14, 3, Color::White());
  else if (kind == 1)
    p.FillCircle({10, 10}, 9, Color::White());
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

}  // namespace icons
