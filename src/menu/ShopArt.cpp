/*
 * Draws three menu pictures with Painter calls and hands them out as sprites through ArtCache. The
 * public getters name a picture, its size and its drawing function, and Make adapts that function
 * to the callback the cache takes. Both round icons start from the same disc, and their shapes are
 * fractions of the side length, so they scale with the size passed in.
 */
#include "menu/ShopArt.h"

#include <cmath>
#include <string>

#include "engine/Painter.h"
#include "menu/ArtCache.h"

using namespace engine;

namespace {

SpritePtr Make(const char* name, int w, int h, void (*draw)(Painter&, float, float)) {
  return ArtCache::Of<ShopArt>().Get(
      name, w, h, [w, h, draw](Painter& p) { draw(p, static_cast<float>(w), static_cast<float>(h)); });
}

// The round glossy disc every side button of the menu stands on.
void Disc(Painter& p, float s, Color top, Color bottom) {
  // The shadow sits 4 lower than the disc and still fits the picture: at s = 150 its centre is y
  // 79 and its radius 71, so it ends exactly at 150.
  p.FillCircle({s / 2, s / 2 + 4}, s / 2 - 4, Color::Rgb(10, 4, 30, 110));
  p.FillCircle({s / 2, s / 2}, s / 2 - 6, Paint::Linear({0, 0}, {0, s}, top, bottom));
  p.StrokeCircle({s / 2, s / 2}, s / 2 - 8, 5, Color::Rgb(255, 255, 255, 90));
  p.FillEllipse({s / 2, s * 0.3f}, s * 0.3f, s * 0.12f, Color::Rgb(255, 255, 255, 50));
}

void DrawShop(Painter& p, float s, float) {
  Disc(p, s, Color::Rgb(255, 170, 60), Color::Rgb(214, 84, 20));
  // The bag, its handle and a coin in front.
  const float l = s * 0.27f, r = s * 0.73f, top = s * 0.38f, bottom = s * 0.78f;
  p.FillRoundedRect(l, top, r - l, bottom - top, s * 0.05f,
                    Paint::Linear({0, top}, {0, bottom}, Color::Rgb(130, 60, 200), Color::Rgb(80, 30, 140)));
  p.FillRect(l, top, r - l, s * 0.06f, Color::Rgb(170, 100, 240));
  Path handle;
  // The ends start 2 below the bag's top edge so the stroke joins the bag. The curve stays under
  // its control points: at s = 150 it peaks at y 37.25, not 30.
  handle.MoveTo({s * 0.38f, top + 2});
  handle.CubicTo({s * 0.38f, s * 0.2f}, {s * 0.62f, s * 0.2f}, {s * 0.62f, top + 2});
  p.Stroke(handle, s * 0.045f, Color::Rgb(255, 246, 226));
  const Vector2 c{s * 0.6f, s * 0.66f};
  p.FillCircle(
      c, s * 0.15f,
      Paint::Radial({c.x - s * 0.04f, c.y - s * 0.05f}, s * 0.2f, Color::Rgb(255, 236, 140), Color::Rgb(220, 150, 20)));
  p.StrokeCircle(c, s * 0.15f, s * 0.02f, Color::Rgb(150, 90, 10));
  p.StrokeCircle(c, s * 0.1f, s * 0.012f, Color::Rgb(190, 120, 10));
}

void Card(Painter& p, float s, float cx, float cy, float degrees, Color face, Color mark) {
  p.Save();
  // With the origin at the card's middle, the rotation turns the card about itself. Without the
  // Restore at the end the next card would inherit this placement.
  p.Translate(cx, cy);
  p.Rotate(degrees * 3.14159265f / 180);
  const float w = s * 0.24f, h = s * 0.34f;
  p.FillRoundedRect(-w / 2 + 3, -h / 2 + 4, w, h, s * 0.03f, Color::Rgb(10, 4, 30, 90));
  p.FillRoundedRect(-w / 2, -h / 2, w, h, s * 0.03f, face);
  p.StrokeRoundedRect(-w / 2, -h / 2, w, h, s * 0.03f, 2, Color::Rgb(60, 24, 96, 160));
  p.FillRoundedRect(-w / 2 + w * 0.14f, -h / 2 + w * 0.14f, w * 0.72f, h - w * 0.28f, s * 0.02f, mark);
  p.Restore();
}

void DrawDesigns(Painter& p, float s, float) {
  Disc(p, s, Color::Rgb(120, 200, 255), Color::Rgb(40, 100, 220));
  Card(p, s, s * 0.36f, s * 0.54f, -18, Color::White(), Color::Rgb(30, 63, 143));
  Card(p, s, s * 0.5f, s * 0.5f, 0, Color::White(), Color::Rgb(200, 16, 46));
  Card(p, s, s * 0.64f, s * 0.54f, 18, Color::White(), Color::Rgb(15, 118, 110));
}

void DrawInUse(Painter& p, float w, float h) {
  // Each corner radius is half its shape's height, which gives round ends: 102 high with radius 51
  // when h is 110.
  p.FillRoundedRect(2, 6, w - 4, h - 8, h / 2 - 4, Color::Rgb(10, 4, 30, 90));
  p.FillRoundedRect(0, 0, w, h - 6, h / 2 - 3,
                    Paint::Linear({0, 0}, {0, h}, Color::Rgb(90, 214, 110), Color::Rgb(30, 140, 60)));
  p.StrokeRoundedRect(3, 3, w - 6, h - 12, h / 2 - 6, 3, Color::Rgb(255, 255, 255, 110));
  // A tick at the left end.
  const Vector2 tick[] = {{h * 0.3f, h * 0.48f}, {h * 0.45f, h * 0.64f}, {h * 0.75f, h * 0.3f}};
  p.StrokePolyline(tick, h * 0.1f, Color::White());
}

}  // namespace

SpritePtr ShopArt::ShopIcon() { return Make("shop-icon", 150, 150, DrawShop); }
SpritePtr ShopArt::DesignsIcon() { return Make("designs-icon", 150, 150, DrawDesigns); }
SpritePtr ShopArt::InUseMark() { return Make("shop-in-use", 380, 110, DrawInUse); }
