/*
 * Paints the menu's pictures with Painter calls and hands each one to the ArtCache of MenuArt
 * under a text key, together with the size and the lambda that draws it. Because the key is how a
 * finished picture is found again, it has to name everything that changes the drawing: the room
 * index, the arrow's side, the dot's state, or the size, radius and colours of a rounded plate.
 * Coordinates are pixels of the picture itself, with y growing downwards. The backdrop, the
 * medallions and the title share Suit for their signs, and Room may answer with registered table
 * art before the cache is asked.
 */
#include "menu/MenuArt.h"

#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "engine/Painter.h"
#include "menu/ArtCache.h"
#include "profile/BetRooms.h"

using namespace engine;

namespace {

// One suit sign, centred at c, about `size` tall.
void Suit(Painter& p, int suit, Vector2 c, float size, const Paint& paint) {
  // All offsets are shares of half the height, so a size of 40 gives s = 20 and a diamond from 20
  // above c to 20 below it.
  float s = size / 2;
  Path path;
  switch (suit) {
    case 0: {  // clubs
      // Three equal discs overlap into the leaf, and the stem widens from 0.24 s at the centre to
      // 0.7 s at the foot.
      p.FillCircle({c.x, c.y - s * 0.45f}, s * 0.42f, paint);
      p.FillCircle({c.x - s * 0.45f, c.y + s * 0.1f}, s * 0.42f, paint);
      p.FillCircle({c.x + s * 0.45f, c.y + s * 0.1f}, s * 0.42f, paint);
      const Vector2 stem[] = {
          {c.x - s * 0.12f, c.y}, {c.x + s * 0.12f, c.y}, {c.x + s * 0.35f, c.y + s}, {c.x - s * 0.35f, c.y + s}};
      p.FillPolygon(stem, paint);
      return;
    }
    case 1: {  // diamonds
      const Vector2 d[] = {{c.x, c.y - s}, {c.x + s * 0.72f, c.y}, {c.x, c.y + s}, {c.x - s * 0.72f, c.y}};
      p.FillPolygon(d, paint);
      return;
    }
    case 2: {  // spades
      // The outline starts at the tip, runs down the right side to the notch 0.35 s below the
      // centre and comes back mirrored on the left. The stem begins at 0.3 s, a little above that
      // notch, so no gap opens between them.
      path.MoveTo({c.x, c.y - s});
      path.CubicTo({c.x + s * 0.5f, c.y - s * 0.4f}, {c.x + s * 1.05f, c.y + s * 0.1f},
                   {c.x + s * 0.5f, c.y + s * 0.5f});
      path.CubicTo({c.x + s * 0.25f, c.y + s * 0.7f}, {c.x + s * 0.05f, c.y + s * 0.5f}, {c.x, c.y + s * 0.35f});
      path.CubicTo({c.x - s * 0.05f, c.y + s * 0.5f}, {c.x - s * 0.25f, c.y + s * 0.7f},
                   {c.x - s * 0.5f, c.y + s * 0.5f});
      path.CubicTo({c.x - s * 1.05f, c.y + s * 0.1f}, {c.x - s * 0.5f, c.y - s * 0.4f}, {c.x, c.y - s});
      path.Close();
      p.Fill(path, paint);
      const Vector2 stem[] = {{c.x - s * 0.1f, c.y + s * 0.3f},
                              {c.x + s * 0.1f, c.y + s * 0.3f},
                              {c.x + s * 0.35f, c.y + s},
                              {c.x - s * 0.35f, c.y + s}};
      p.FillPolygon(stem, paint);
      return;
    }
    default: {  // hearts
      // Two mirrored curves run from the lower point to the dip 0.45 s above the centre and back.
      // Callers pass 0 to 3, and any other number would also land here.
      path.MoveTo({c.x, c.y + s});
      path.CubicTo({c.x - s * 1.2f, c.y + s * 0.1f}, {c.x - s * 0.9f, c.y - s * 1.05f}, {c.x, c.y - s * 0.45f});
      path.CubicTo({c.x + s * 0.9f, c.y - s * 1.05f}, {c.x + s * 1.2f, c.y + s * 0.1f}, {c.x, c.y + s});
      path.Close();
      p.Fill(path, paint);
      return;
    }
  }
}

}  // namespace

// Table art that Room takes from Resources is not held in this cache and is not touched.
void MenuArt::ClearCache() { ArtCache::Of<MenuArt>().Clear(); }

SpritePtr MenuArt::Backdrop() {
  // Drawn at half the canvas's width and height, a quarter of its pixels, which soft gradients and
  // faint signs can bear.
  return ArtCache::Of<MenuArt>().Get("menu-backdrop", 540, 960, [](Painter& p) {
    p.FillRect(
        0, 0, 540, 960,
        Paint::Linear({0, 0}, {0, 960},
                      {{0, Color::Rgb(46, 22, 92)}, {0.55f, Color::Rgb(24, 16, 64)}, {1, Color::Rgb(10, 8, 34)}}));
    // The glow ends in the same violet at zero alpha, so it fades out without a visible rim.
    p.FillCircle({270, 380}, 420,
                 Paint::Radial({270, 380}, 420, Color::Rgb(120, 70, 200, 70), Color::Rgb(120, 70, 200, 0)));
    // A faint scatter of suit signs.
    for (int i = 0; i < 28; ++i) {
      // Fixed multipliers instead of random numbers give the same scatter on each drawing. For i =
      // 4, x is 548 % 540 = 8 and y is 1093 % 960 = 133, and the sign is a club of size 36.
      float x = static_cast<float>((i * 137) % 540);
      float y = static_cast<float>((i * 263 + 41) % 960);
      Suit(p, i % 4, {x, y}, 26 + static_cast<float>(i % 3) * 10, Color::Rgb(255, 255, 255, 14));
    }
  });
}

SpritePtr MenuArt::Room(int index) {
  // An unknown index becomes room 0 before it is used for the lookup, the art path, the cache key
  // and the emblem.
  if (!BetRooms::Has(index)) index = 0;
  const BetRoom& room = BetRooms::At(index);
  // The betting rooms' pictures of the table art, when they are registered.
  const std::string tablePath = "Rooms/" + std::to_string(index) + "_" + room.metal;
  if (Resources::Shared().HasSprite(tablePath))
    if (SpritePtr art = Resources::Shared().LoadSprite(tablePath)) return art;
  // The lambda gets its own copies of the colours and the index, so it holds no reference to this
  // call's locals.
  const BetRoom::Medallion m = room.medallion;
  return ArtCache::Of<MenuArt>().Get("menu-room-" + std::to_string(index), 560, 560, [m, index](Painter& p) {
    Vector2 c{280, 280};
    p.FillCircle({c.x, c.y + 14}, 262, Color::Rgb(0, 0, 0, 90));
    p.FillCircle(c, 262, Paint::Linear({60, 40}, {500, 520}, {{0, m.light}, {0.5f, m.mid}, {1, m.dark}}));
    // Notches round the rim, like a casino chip.
    for (int k = 0; k < 12; ++k) {
      // Twelve notches stand 30 degrees apart. Save and Restore undo each turn, otherwise the
      // angles would add up from one notch to the next.
      float a = static_cast<float>(k) * Pi / 6;
      p.Save();
      p.Translate(c.x, c.y);
      p.Rotate(a);
      p.FillRoundedRect(-22, -258, 44, 54, 10, Color::Rgb(255, 255, 255, 200));
      p.Restore();
    }
    p.FillCircle(c, 196, Paint::Linear({100, 100}, {460, 460}, m.dark, m.mid));
    // The felt darkens to 45 percent of its colour towards the edge, and the light's centre lies
    // up and left of the disc's.
    p.FillCircle(c, 182,
                 Paint::Radial({230, 220}, 240, m.felt, Color(m.felt.r * 0.45f, m.felt.g * 0.45f, m.felt.b * 0.45f)));
    p.StrokeCircle(c, 182, 6, m.light);
    // The emblem: one suit per room, and one star per step up.
    Suit(p, index % 4, {c.x, c.y - 14}, 150, Paint::Linear({200, 180}, {360, 360}, m.light, m.mid));
    // Room index gets index + 1 marks, 34 apart and centred. Room 1 has offsets -17 and 17, room 2
    // has -34, 0 and 34; dividing by 2.0f keeps the halves.
    for (int s = 0; s <= index; ++s) {
      float x = c.x + (static_cast<float>(s) - index / 2.0f) * 34;
      p.FillCircle({x, c.y + 118}, 11, m.light);
    }
  });
}

SpritePtr MenuArt::Arrow(bool right) {
  return ArtCache::Of<MenuArt>().Get(right ? "menu-arrow-right" : "menu-arrow-left", 120, 120, [right](Painter& p) {
    p.FillCircle({60, 64}, 54, Color::Rgb(0, 0, 0, 80));
    p.FillCircle({60, 60}, 54, Paint::Linear({0, 0}, {0, 120}, Color::Rgb(255, 220, 110), Color::Rgb(230, 150, 30)));
    p.StrokeCircle({60, 60}, 51, 4, Color::Rgb(255, 246, 210));
    // The sign mirrors the chevron about x = 60: its tip is at 78 for the right arrow and at 42
    // for the left.
    float d = right ? 1.0f : -1.0f;
    const Vector2 chevron[] = {{60 - 12 * d, 32}, {60 + 18 * d, 60}, {60 - 12 * d, 88}};
    p.StrokePolyline(chevron, 14, Color::Rgb(110, 50, 0));
  });
}

SpritePtr MenuArt::Dot(bool active) {
  // Both states fill a picture of the same size with the same centre, so exchanging them does not
  // shift the dot.
  return ArtCache::Of<MenuArt>().Get(active ? "menu-dot-on" : "menu-dot-off", 40, 40, [active](Painter& p) {
    if (active)
      p.FillCircle({20, 20}, 17, Color::Rgb(255, 210, 80));
    else
      p.FillCircle({20, 20}, 12, Color::Rgb(255, 255, 255, 90));
  });
}

SpritePtr MenuArt::Wheel() {
  return ArtCache::Of<MenuArt>().Get("menu-wheel", 120, 120, [](Painter& p) {
    Vector2 c{60, 60};
    // Eight teeth at 45 degrees reach from 50 to 24 pixels out. The disc of radius 36 covers their
    // inner ends and joins them into one shape.
    for (int k = 0; k < 8; ++k) {
      p.Save();
      p.Translate(c.x, c.y);
      p.Rotate(static_cast<float>(k) * Pi / 4);
      p.FillRoundedRect(-11, -50, 22, 26, 5, Color::Rgb(255, 255, 255));
      p.Restore();
    }
    p.FillCircle(c, 36, Color::White());
    p.FillCircle(c, 15, Color::Rgb(70, 40, 130));
  });
}

SpritePtr MenuArt::Title() {
  return ArtCache::Of<MenuArt>().Get("menu-title", 760, 300, [](Painter& p) {
    // The shadow lies 14 lower than the gold plate, and the violet plate is inset by 14 on each
    // side, which leaves the gold showing as a rim.
    p.FillRoundedRect(20, 40, 720, 230, 110, Color::Rgb(0, 0, 0, 70));
    p.FillRoundedRect(20, 26, 720, 230, 110,
                      Paint::Linear({0, 26}, {0, 256}, Color::Rgb(255, 224, 120), Color::Rgb(226, 132, 22)));
    p.FillRoundedRect(34, 40, 692, 202, 100,
                      Paint::Linear({0, 40}, {0, 242}, Color::Rgb(120, 40, 160), Color::Rgb(60, 16, 100)));
    // A fan of four suits above the word, which the label draws.
    for (int s = 0; s < 4; ++s)
      Suit(p, s, {290 + static_cast<float>(s) * 60, 84}, 40,
           s == 1 || s == 3 ? Paint(Color::Rgb(255, 110, 110)) : Paint(Color::Rgb(255, 255, 255)));
  });
}

SpritePtr MenuArt::Track() {
  return ArtCache::Of<MenuArt>().Get("menu-track", 260, 110, [](Painter& p) {
    // A radius of 48 is half the height of 96, which makes both ends full half circles.
    p.FillRoundedRect(4, 8, 252, 96, 48, Color::Rgb(0, 0, 0, 90));
    p.FillRoundedRect(4, 4, 252, 96, 48,
                      Paint::Linear({0, 0}, {0, 100}, Color::Rgb(40, 20, 80), Color::Rgb(80, 50, 140)));
    p.StrokeRoundedRect(4, 4, 252, 96, 48, 4, Color::Rgb(255, 210, 90));
  });
}

SpritePtr MenuArt::Knob() {
  return ArtCache::Of<MenuArt>().Get("menu-knob", 110, 110, [](Painter& p) {
    p.FillCircle({55, 59}, 46, Color::Rgb(0, 0, 0, 90));
    p.FillCircle({55, 55}, 46, Paint::Linear({0, 0}, {0, 110}, Color::Rgb(255, 236, 150), Color::Rgb(236, 160, 30)));
  });
}

SpritePtr MenuArt::Close() {
  return ArtCache::Of<MenuArt>().Get("menu-close", 110, 110, [](Painter& p) {
    p.FillCircle({55, 59}, 50, Color::Rgb(0, 0, 0, 90));
    p.FillCircle({55, 55}, 50, Paint::Linear({0, 0}, {0, 110}, Color::Rgb(255, 120, 110), Color::Rgb(200, 40, 40)));
    p.StrokeCircle({55, 55}, 47, 4, Color::Rgb(255, 230, 220));
    p.DrawLine({37, 37}, {73, 73}, 12, Color::White());
    p.DrawLine({73, 37}, {37, 73}, 12, Color::White());
  });
}

SpritePtr MenuArt::Rounded(int width, int height, int radius, Color top, Color bottom) {
  // Colours enter the key as whole steps of 255, cut off rather than rounded, so 0.5 becomes 127.
  // Two colours that agree in these steps share one picture.
  std::string name =
      "menu-rounded-" + std::to_string(width) + "x" + std::to_string(height) + "-" + std::to_string(radius) + "-" +
      std::to_string(static_cast<int>(top.r * 255)) + "," + std::to_string(static_cast<int>(top.g * 255)) + "," +
      std::to_string(static_cast<int>(top.b * 255)) + "," + std::to_string(static_cast<int>(top.a * 255)) + "-" +
      std::to_string(static_cast<int>(bottom.r * 255)) + "," + std::to_string(static_cast<int>(bottom.g * 255)) + "," +
      std::to_string(static_cast<int>(bottom.b * 255)) + "," + std::to_string(static_cast<int>(bottom.a * 255));
  return ArtCache::Of<MenuArt>().Get(name, width, height, [=](Painter& p) {
    p.FillRoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height), static_cast<float>(radius),
                      Paint::Linear({0, 0}, {0, static_cast<float>(height)}, top, bottom));
  });
}
