/*
 * Draws the table's three pictures with a Painter and offers them to the resources by path.
 * Register stores a factory for each path; when one runs, MakeSprite paints a new image through
 * the matching draw function and wraps it in a sprite.
 */
#include "table/PileArt.h"

#include <memory>

#include "engine/Painter.h"

using engine::Color;

namespace {

// The draw function gets the size in pixels, and pixelsPerUnit turns it into world units: 280 x
// 380 at 100 is 2.8 x 3.8, a little more than a card on each side.
engine::SpritePtr MakeSprite(const char* name, int w, int h, float pixelsPerUnit,
                             void (*draw)(engine::Painter&, int, int)) {
  auto image = std::make_shared<engine::Image>(w, h);
  engine::Painter p(*image);
  draw(p, w, h);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  sprite->image = image;
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

void DrawPileHighlight(engine::Painter& p, int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  p.StrokeRoundedRect(8, 8, fw - 16, fh - 16, 26, 12, Color::Rgb(255, 222, 90, 235));
  p.StrokeRoundedRect(20, 20, fw - 40, fh - 40, 18, 4, Color::Rgb(255, 255, 200, 160));
}

void DrawSpreadFrame(engine::Painter& p, int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // The fill is faint so that what lies behind the frame shows through; the outline follows the
  // same rectangle.
  p.FillRoundedRect(6, 6, fw - 12, fh - 12, 30, Color::Rgb(120, 255, 160, 40));
  p.StrokeRoundedRect(6, 6, fw - 12, fh - 12, 30, 10, Color::Rgb(140, 255, 170, 230));
}

void DrawFinger(engine::Painter& p, int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const Color skin = Color::Rgb(255, 224, 189);
  const Color line = Color::Rgb(120, 80, 50);
  // A fist with the index finger pointing down.
  p.FillRoundedRect(fw * 0.40f, fh * 0.05f, fw * 0.20f, fh * 0.55f, fw * 0.10f, skin);
  p.FillRoundedRect(fw * 0.22f, fh * 0.45f, fw * 0.56f, fh * 0.45f, fw * 0.16f, skin);
  // Both outlines come after both fills, or the fist's fill would cover the finger's outline where
  // they overlap, between 0.45 and 0.60 of the height.
  p.StrokeRoundedRect(fw * 0.40f, fh * 0.05f, fw * 0.20f, fh * 0.55f, fw * 0.10f, 4, line);
  p.StrokeRoundedRect(fw * 0.22f, fh * 0.45f, fw * 0.56f, fh * 0.45f, fw * 0.16f, 4, line);
}

}  // namespace

void PileArt::Register(engine::Resources& resources) {
  // The factories capture nothing, so they can run long after Register has returned.
  auto add = [&resources](const char* path, auto factory) {
    if (!resources.HasSprite(path)) resources.AddSpriteFactory(path, factory);
  };
  // Pixel sizes are chosen so that the pictures cover a card (2.4 x 3.36) or an area.
  add(PileHighlight, [] { return MakeSprite(PileHighlight, 280, 380, 100.0f, DrawPileHighlight); });
  add(SpreadFrame, [] { return MakeSprite(SpreadFrame, 620, 380, 100.0f, DrawSpreadFrame); });
  add(Finger, [] { return MakeSprite(Finger, 100, 140, 100.0f, DrawFinger); });
}
