/*
 * Paints each picture with vector calls in a lambda that goes to the cache together with a key and
 * a pixel size. Later calls paint over earlier ones, so the order of the calls is the layering:
 * shadow, body, then highlights. y grows downwards. A picture with two states has two keys, and
 * the same flag picks both the key and the drawing, so the two must be changed together.
 */
#include "menu/RewardArt.h"

#include <cmath>
#include <string>

#include "engine/Painter.h"
#include "menu/ArtCache.h"

using namespace engine;

namespace {

// A five-pointed star centred at c.
void Star(Painter& p, Vector2 c, float outer, float inner, const Paint& paint) {
  Vector2 points[10];
  for (int k = 0; k < 10; ++k) {
    // The ten corners lie 36 degrees apart and begin at -90 degrees, which is straight up; even k
    // take the outer radius, odd k the inner. For the orb's star, centred at (60, 60) with an
    // outer radius of 22, the first corner is (60, 38).
    float a = -Pi / 2 + static_cast<float>(k) * Pi / 5;
    float r = k % 2 ? inner : outer;
    points[k] = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
  }
  p.FillPolygon(points, paint);
}

// A day slot's card: rounded, with a rim; `light`/`dark` its face.
void Card(Painter& p, float w, float h, Color light, Color dark, Color rim) {
  // The shadow has the face's size but lies 6 lower, so it shows just below it: at a height of 260
  // the face ends at 252 and the shadow at 258, still inside the picture.
  p.FillRoundedRect(6, 12, w - 12, h - 14, 34, Color::Rgb(0, 0, 0, 90));
  p.FillRoundedRect(6, 6, w - 12, h - 14, 34, Paint::Linear({0, 6}, {0, h - 8}, light, dark));
  p.StrokeRoundedRect(6, 6, w - 12, h - 14, 34, 6, rim);
  // A faint white sheen over the upper part of the face, about 69 high on a card of 260.
  p.FillRoundedRect(20, 18, w - 40, (h - 14) * 0.28f, 24, Color::Rgb(255, 255, 255, 36));
}

// A day slot's card: gold once claimed, else in the slot's own colours with a gold rim.
void DayCard(Painter& p, float w, float h, bool claimed, Color light, Color dark) {
  // A claimed card ignores `light` and `dark`, so the short and the long slot turn the same gold.
  if (claimed)
    Card(p, w, h, Color::Rgb(255, 226, 120), Color::Rgb(226, 140, 30), Color::Rgb(255, 246, 210));
  else
    Card(p, w, h, light, dark, Color::Rgb(255, 210, 90));
}

}  // namespace

void RewardArt::ClearCache() { ArtCache::Of<RewardArt>().Clear(); }

SpritePtr RewardArt::Orb() {
  return ArtCache::Of<RewardArt>().Get("reward-orb", 120, 120, [](Painter& p) {
    Vector2 c{60, 60};
    // The halo's alpha falls from 150 to 0 at its own radius, so it has no hard edge against the
    // menu.
    p.FillCircle(c, 58, Paint::Radial(c, 58, Color::Rgb(150, 220, 255, 150), Color::Rgb(120, 90, 255, 0)));
    // The gradient's centre lies up and to the left of the ball's, on the same side as the
    // highlight painted last, which makes the disc look round.
    p.FillCircle(c, 34, Paint::Radial({52, 50}, 40, Color::Rgb(235, 250, 255), Color::Rgb(70, 150, 255)));
    p.StrokeCircle(c, 34, 3, Color::Rgb(255, 255, 255, 200));
    Star(p, c, 22, 9, Color::Rgb(255, 236, 140));
    p.FillCircle({46, 44}, 7, Color::Rgb(255, 255, 255, 210));
  });
}

SpritePtr RewardArt::Darkening() {
  // A smooth gradient loses little when stretched, so 54 by 96 pixels are enough for the stretched
  // widget in BuildRewardShow; how dark the menu gets is up to that image's alpha.
  return ArtCache::Of<RewardArt>().Get("reward-darkening", 54, 96, [](Painter& p) {
    p.FillRect(0, 0, 54, 96, Paint::Linear({0, 0}, {0, 96}, Color::Rgb(30, 10, 60), Color::Rgb(6, 2, 18)));
  });
}

SpritePtr RewardArt::BonusButton() {
  return ArtCache::Of<RewardArt>().Get("reward-bonus-button", 200, 200, [](Painter& p) {
    // A disc in the menu's gold, and on it a wrapped gift with a bow.
    p.FillCircle({100, 106}, 92, Color::Rgb(0, 0, 0, 90));
    p.FillCircle({100, 100}, 92, Paint::Linear({0, 0}, {0, 200}, Color::Rgb(255, 224, 120), Color::Rgb(226, 132, 22)));
    // Its radius is 14 less than the gold disc's, which leaves a gold ring around it.
    p.FillCircle({100, 100}, 78, Paint::Linear({0, 20}, {0, 180}, Color::Rgb(120, 40, 160), Color::Rgb(60, 16, 100)));
    p.FillRoundedRect(52, 92, 96, 66, 10,
                      Paint::Linear({0, 92}, {0, 158}, Color::Rgb(255, 110, 120), Color::Rgb(200, 40, 70)));
    p.FillRoundedRect(44, 72, 112, 28, 8,
                      Paint::Linear({0, 72}, {0, 100}, Color::Rgb(255, 140, 150), Color::Rgb(220, 60, 90)));
    // The ribbon runs from the lid's top at 72 to the box's bottom at 158.
    p.FillRect(92, 72, 16, 86, Color::Rgb(255, 214, 90));
    p.FillEllipse({82, 62}, 20, 13, Color::Rgb(255, 214, 90));
    p.FillEllipse({118, 62}, 20, 13, Color::Rgb(255, 214, 90));
    // The bow's loops meet around x = 100, and the knot covers the place.
    p.FillCircle({100, 66}, 9, Color::Rgb(236, 160, 30));
  });
}

SpritePtr RewardArt::DaySlot(bool claimed) {
  // With a single key for both states, the one drawn first would be shown for the other as well.
  return ArtCache::Of<RewardArt>().Get(claimed ? "reward-day-claimed" : "reward-day", 220, 260, [claimed](Painter& p) {
    DayCard(p, 220, 260, claimed, Color::Rgb(110, 60, 190), Color::Rgb(56, 22, 110));
  });
}

SpritePtr RewardArt::LongDaySlot(bool claimed) {
  return ArtCache::Of<RewardArt>().Get(
      claimed ? "reward-day7-claimed" : "reward-day7", 720, 240, [claimed](Painter& p) {
        DayCard(p, 720, 240, claimed, Color::Rgb(150, 60, 200), Color::Rgb(70, 20, 120));
        // Rays behind the prize.
        for (int k = 0; k < 10; ++k) {
          // Ten thin triangles 36 degrees apart, each opening 0.12 radians to either side of its
          // direction, fan out from a point in the card's right part.
          float a = static_cast<float>(k) * Pi / 5;
          Vector2 c{560, 116};
          const Vector2 ray[] = {c,
                                 {c.x + 130 * std::cos(a - 0.12f), c.y + 130 * std::sin(a - 0.12f)},
                                 {c.x + 130 * std::cos(a + 0.12f), c.y + 130 * std::sin(a + 0.12f)}};
          p.FillPolygon(ray, Color::Rgb(255, 255, 255, 26));
        }
      });
}

SpritePtr RewardArt::NextDayGlow(bool longSlot) {
  // Each size is larger than its slot's picture, 760 by 280 against 720 by 240 and 250 by 290
  // against 220 by 260, so a glow centred on the slot stands out by 20 or 15 on each side.
  int w = longSlot ? 760 : 250;
  int h = longSlot ? 280 : 290;
  return ArtCache::Of<RewardArt>().Get(longSlot ? "reward-next-long" : "reward-next", w, h, [w, h](Painter& p) {
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // A wide translucent line with a thinner bright one inside it; the middle stays unpainted, so
    // the slot shows through.
    p.StrokeRoundedRect(8, 8, fw - 16, fh - 16, 44, 10, Color::Rgb(120, 255, 160, 120));
    p.StrokeRoundedRect(14, 14, fw - 28, fh - 28, 40, 5, Color::Rgb(180, 255, 200));
  });
}

SpritePtr RewardArt::Tick() {
  return ArtCache::Of<RewardArt>().Get("reward-tick", 100, 100, [](Painter& p) {
    p.FillCircle({50, 54}, 44, Color::Rgb(0, 0, 0, 90));
    p.FillCircle({50, 50}, 44, Paint::Linear({0, 0}, {0, 100}, Color::Rgb(120, 230, 120), Color::Rgb(30, 150, 60)));
    p.StrokeCircle({50, 50}, 41, 4, Color::Rgb(230, 255, 230));
    const Vector2 tick[] = {{28, 52}, {44, 68}, {73, 34}};
    p.StrokePolyline(tick, 12, Color::White());
  });
}

SpritePtr RewardArt::Chest() {
  return ArtCache::Of<RewardArt>().Get("reward-chest", 220, 180, [](Painter& p) {
    p.FillRoundedRect(20, 80, 180, 90, 14,
                      Paint::Linear({0, 80}, {0, 170}, Color::Rgb(190, 110, 50), Color::Rgb(120, 60, 20)));
    p.FillRoundedRect(14, 34, 192, 56, 26,
                      Paint::Linear({0, 34}, {0, 90}, Color::Rgb(220, 140, 70), Color::Rgb(150, 80, 30)));
    // The lid ends at 90 and the body begins at 80; this band, from 82 to 94, hides the lid's
    // lower edge.
    p.FillRect(14, 82, 192, 12, Color::Rgb(255, 214, 90));
    p.FillRect(100, 34, 20, 136, Color::Rgb(255, 214, 90));
    p.FillRoundedRect(94, 84, 32, 38, 6, Color::Rgb(255, 236, 150));
    // Four coins, 34 apart, with every second one 8 higher; painted last, they overlap the lid's
    // upper edge.
    for (int k = 0; k < 4; ++k)
      p.FillCircle({60 + static_cast<float>(k) * 34, 30 - static_cast<float>(k % 2) * 8}, 16,
                   Paint::Linear({0, 10}, {0, 46}, Color::Rgb(255, 236, 130), Color::Rgb(226, 150, 20)));
  });
}
