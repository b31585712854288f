/*
 * Draws the app's icon, a fan of three cards on a gold-rimmed purple plate, at whatever pixel size
 * is asked. The painter's scale turns layout units into pixels, so the drawing helpers work in
 * units only. The plate must come first because the fan is painted over it.
 */
#include "AppIcon.h"

#include <algorithm>
#include <numbers>

#include "cards/CardArt.h"
#include "cards/CardDesign.h"
#include "engine/Painter.h"

using namespace engine;

namespace {

// The icon is laid out on a 512-unit square and scaled to the size asked.
constexpr float Units = 512;

struct FanCard {
  CardType type;
  int value;
  float degrees;
};

// Left to right, each laid over the one before.
constexpr FanCard Fan[] = {{CardType::Spades, 1, -20}, {CardType::Diamonds, 12, 0}, {CardType::Hearts, 13, 20}};

void DrawPlate(Painter& p) {
  p.FillRoundedRect(24, 40, 464, 456, 100, Color::Rgb(0, 0, 0, 80));
  p.FillRoundedRect(24, 24, 464, 456, 100,
                    Paint::Linear({0, 24}, {0, 480}, Color::Rgb(255, 224, 120), Color::Rgb(226, 132, 22)));
  p.FillRoundedRect(44, 44, 424, 416, 82,
                    Paint::Linear({0, 44}, {0, 460}, {{0, Color::Rgb(120, 40, 160)}, {1, Color::Rgb(46, 14, 86)}}));
  p.FillCircle({256, 230}, 210,
               Paint::Radial({256, 230}, 210, Color::Rgb(200, 140, 255, 90), Color::Rgb(200, 140, 255, 0)));
}

void DrawFan(Painter& p) {
  // Without a card design the icon is just the plate.
  std::shared_ptr<CardDesign> design = CardDesign::Load(CardArt::RecordPath(0));
  if (!design) return;
  const float w = 200, h = w * CardLayout::CardPixelsHigh / CardLayout::CardPixelsWide;
  const Vector2 pivot{256, 470};
  for (const FanCard& card : Fan) {
    Image face = CardArt::RenderCardFace(*design, card.type, card.value);
    p.Save();
    // The origin moves to a pivot near the plate's bottom before turning, and each card's lower
    // edge sits 70 units above it, so the cards spread like a held hand.
    p.Translate(pivot.x, pivot.y);
    p.Rotate(card.degrees * std::numbers::pi_v<float> / 180);
    const float x = -w / 2, y = -h - 70;
    p.FillRoundedRect(x + 6, y + 8, w, h, 18, Color::Rgb(0, 0, 0, 70));
    p.DrawImage(face, x, y, w, h);
    p.Restore();
  }
}

}  // namespace

Image AppIcon::Draw(int size) {
  // Zero or negative sizes become 1 pixel. A size of 256 gives a scale of 0.5.
  size = std::max(size, 1);
  Image icon(size, size);
  Painter p(icon);
  p.Scale(size / Units, size / Units);
  DrawPlate(p);
  DrawFan(p);
  return icon;
}
