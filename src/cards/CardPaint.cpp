// The shared paints and outlines of the card art (see CardPaint.h).
#include "cards/CardPaint.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "cards/CardDesign.h"

using namespace engine::art;

namespace {

// All shapes and panels here work in card sprite pixels, so these two set the scale of every
// outline and texture in this code.
constexpr int kW = CardLayout::CardPixelsWide;
constexpr int kH = CardLayout::CardPixelsHigh;

// A sine good to about 0.001, for procedural textures.
float FastSin(float x) {
  constexpr float twoPi = 2 * Pi;
  // Wraps x into [-Pi, Pi), the range the parabola fits. The cast truncates towards zero, so
  // negative turns need the extra step down: x = -4 gives about -0.14, whole 0 then -1, and x
  // becomes 2.28.
  float turns = (x + Pi) * (1 / twoPi);
  int whole = static_cast<int>(turns);
  if (turns < whole) --whole;
  x -= twoPi * static_cast<float>(whole);
  float y = (4 / Pi) * x - (4 / (Pi * Pi)) * x * std::fabs(x);
  return 0.225f * (y * std::fabs(y) - y) + y;
}

// The parts of the grain that depend on y alone, so a panel computes them once
// a row.
struct WoodRow {
  float y, warp, bend, fibre;
  WoodRow(float py, float scale, float seed) : y(py / scale) {
    warp = 7 * FastSin(y * 0.021f + seed);
    bend = 2.0f * FastSin(y * 0.012f + seed);
    fibre = FastSin(y * 0.15f) * 0.5f;
  }
};

Color WoodAt(const WoodRow& row, float px, Color light, Color dark, float scale, float seed) {
  float x = px / scale;
  float warp = row.warp + 3 * FastSin(row.y * 0.057f + x * 0.013f + seed * 2.3f);
  float t = 0.5f + 0.5f * FastSin((x + warp) * 0.23f + row.bend);
  // Cubing keeps the dark streaks narrow: a middling 0.5 drops to 0.125, while 1 stays 1.
  t = t * t * t;
  float fibre = 0.5f + 0.5f * FastSin((x + warp * 1.7f) * 0.9f + row.fibre);
  return Color::Lerp(light, dark, std::clamp(0.12f + 0.62f * t + 0.12f * fibre, 0.0f, 1.0f));
}

}  // namespace

float CardPaint::Hash(int a, int b, int c) {
  // Unsigned arithmetic makes the overflow of these products wrap; negative coordinates are fine
  // too.
  uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^
               static_cast<uint32_t>(c) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Only 24 bits are kept because a float holds them exactly; a full 32-bit value could round up
  // and return 1.
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

Path CardPaint::CardOutline(float inset, float radius) {
  // An inset beyond the radius gives square corners: radius 14 with inset 20 yields 0, not -6.
  return Path().AddRoundedRect(inset, inset, kW - 2 * inset, kH - 2 * inset, std::max(0.0f, radius - inset));
}

Path CardPaint::Rhombus(Vector2 c, float hw, float hh) {
  Vector2 pts[4] = {{c.x, c.y - hh}, {c.x + hw, c.y}, {c.x, c.y + hh}, {c.x - hw, c.y}};
  return Path().AddPolygon(pts);
}

Color CardPaint::Wood(Vector2 q, Color light, Color dark, float scale, float seed) {
  return WoodAt(WoodRow(q.y, scale, seed), q.x, light, dark, scale, seed);
}

Paint CardPaint::WoodPanel(Color light, Color dark, float scale, float seed, bool across) {
  auto panel = std::make_shared<Image>(kW, kH);
  const int rows = across ? kW : kH, cols = across ? kH : kW;
  for (int i = 0; i < rows; ++i) {
    // The row must get the same scale and seed as WoodAt below, or warp and fibres stop matching.
    const WoodRow row(i + 0.5f, scale, seed);
    for (int j = 0; j < cols; ++j) {
      uint32_t px = engine::PackColor(WoodAt(row, j + 0.5f, light, dark, scale, seed));
      // With `across`, i counts pixel columns, so the grain runs along the card's width.
      if (across) {
        panel->At(i, j) = px;
      } else {
        panel->At(j, i) = px;
      }
    }
  }
  return Paint::Picture(panel);
}
