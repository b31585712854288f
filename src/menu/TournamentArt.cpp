/*
 * Paints the tournament's pictures in code and gets each from ArtCache under a name, with a
 * painter function. The three frames share RingOf and differ in name, colours and ring width.
 * Painters hold copies of the values they need, so they do not depend on the caller's locals.
 * Coordinates start at the top left, with y growing downwards.
 */
#include "menu/TournamentArt.h"

#include <string>

#include "engine/Painter.h"
#include "menu/ArtCache.h"

using namespace engine;

namespace {

constexpr int Ring = 128;

// Paints a full disc, then a dark one smaller by `width` over it, so the ring is what stays
// uncovered: width 11 gives radii 63 and 52.
SpritePtr RingOf(const std::string& name, Color light, Color dark, float width) {
  return ArtCache::Of<TournamentArt>().Get(name, Ring, Ring, [light, dark, width](Painter& p) {
    const Vector2 c{Ring / 2.0f, Ring / 2.0f};
    p.FillCircle(c, Ring / 2.0f - 1, Paint::Linear({0, 0}, {0, Ring}, light, dark));
    p.FillCircle(c, Ring / 2.0f - 1 - width, Color::Rgb(24, 12, 52));
  });
}

}  // namespace

SpritePtr TournamentArt::PlainFrame() {
  return RingOf("tournament-frame-plain", Color::Rgb(120, 96, 170), Color::Rgb(70, 50, 120), 6);
}

SpritePtr TournamentArt::WinnerFrame() {
  return RingOf("tournament-frame-winner", Color::Rgb(250, 250, 255), Color::Rgb(150, 170, 210), 11);
}

SpritePtr TournamentArt::GoldFrame() {
  return RingOf("tournament-frame-gold", Color::Rgb(255, 232, 130), Color::Rgb(222, 140, 20), 11);
}

SpritePtr TournamentArt::AnonymousAvatar() {
  return ArtCache::Of<TournamentArt>().Get("tournament-anonymous", Ring, Ring, [](Painter& p) {
    const Vector2 c{Ring / 2.0f, Ring / 2.0f};
    p.FillCircle(c, Ring / 2.0f - 1, Paint::Linear({0, 0}, {0, Ring}, Color::Rgb(96, 84, 130), Color::Rgb(58, 48, 92)));
    // A head and shoulders in shadow, and a question mark over them.
    const Color shade = Color::Rgb(40, 32, 70);
    p.FillCircle({c.x, 52}, 24, shade);
    p.FillRoundedRect(c.x - 40, 80, 80, 60, 30, shade);
    p.StrokeCircle({c.x, 44}, 12, 6, Color::Rgb(220, 210, 250));
    p.FillRect(c.x - 3, 54, 6, 12, Color::Rgb(220, 210, 250));
    p.FillCircle({c.x, 74}, 4, Color::Rgb(220, 210, 250));
  });
}

SpritePtr TournamentArt::TableFelt(int width, int height, bool players) {
  // Size and variant are both in the name, so differing felts get different names.
  const std::string name =
      "tournament-table-" + std::to_string(width) + "x" + std::to_string(height) + (players ? "-you" : "");
  return ArtCache::Of<TournamentArt>().Get(name, width, height, [width, height, players](Painter& p) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Color edge = players ? Color::Rgb(255, 214, 90) : Color::Rgb(120, 90, 180);
    p.FillRoundedRect(0, 0, w, h, h * 0.3f, edge);
    // Taking the 4 of the border off the corner radius too keeps the edge even round the corners:
    // height 170 gives 51 outside and 47 inside.
    p.FillRoundedRect(4, 4, w - 8, h - 8, h * 0.3f - 4,
                      Paint::Linear({0, 0}, {0, h}, Color::Rgb(22, 110, 72), Color::Rgb(10, 66, 44)));
  });
}

SpritePtr TournamentArt::Cup() {
  return ArtCache::Of<TournamentArt>().Get("tournament-cup", 160, 160, [](Painter& p) {
    const Paint gold = Paint::Linear({0, 0}, {0, 160}, Color::Rgb(255, 236, 140), Color::Rgb(216, 132, 20));
    p.FillRoundedRect(36, 16, 88, 70, 30, gold);
    // The rings are centred on the bowl's sides, x 36 and 36 + 88 = 124, so the inner halves merge
    // into the gold and the outer halves form the handles.
    p.StrokeCircle({36, 46}, 18, 8, gold);
    p.StrokeCircle({124, 46}, 18, 8, gold);
    p.FillRect(72, 84, 16, 34, gold);
    p.FillRoundedRect(46, 116, 68, 26, 8, gold);
    p.FillRoundedRect(52, 26, 18, 40, 9, Color::Rgb(255, 255, 255, 110));
  });
}
