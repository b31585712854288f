#pragma once
// What one frame looks like, as a list of items in back-to-front order, in
// reference-canvas pixels (1080 x 1920, origin top-left, y down). The scene
// produces it (world sprites through the camera, then the widgets); a window
// backend only has to scale it to the window and draw each item.

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

constexpr float CanvasWidth = 1080.0f;
constexpr float CanvasHeight = 1920.0f;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

struct ClipRect {
  float x = 0, y = 0, width = 0, height = 0;  // canvas pixels
};

// How far a text's backdrop reaches past its lines, in em.
inline constexpr float TextBackdropMargin = 0.35f;

struct DrawItem {
  enum class Kind { Sprite, Rect, Text };
  Kind kind = Kind::Sprite;

  // Geometry: the item's centre, its unrotated size, clockwise rotation on screen.
  Vector2 center;
  Vector2 size;
  float rotationDegrees = 0;
  bool flipX = false;
  bool flipY = false;
  Color color = Color::White();  // tint and alpha (Rect: the fill colour)

  // Sprite: the image to draw (Rect ignores it); fill amount cuts it.
  SpritePtr sprite;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top

  // Text: drawn inside the item's box.
  std::string text;
  float fontSize = 40;  // canvas pixels
  TextAlign align = TextAlign::Center;
  bool bold = false;
  float outlineWidth = 0;  // canvas pixels of rim around the glyphs (0: none)
  Color outlineColor = Color::Rgb(0, 0, 0);
  Color backdrop = Color::Rgb(0, 0, 0, 0);  // a band behind the lines (transparent: none)
  // One line, never wrapped: the backend cuts a text wider than the box with "…" (U+2026),
  // measuring its real glyphs. The text here is already bounded to what the box could
  // hold in its narrowest glyphs (and then ends with "…").
  bool oneLine = false;

  std::optional<ClipRect> clip;  // scroll views clip their content
};

struct DrawList {
  Color background = Color::Rgb(10, 60, 30);
  std::vector<DrawItem> items;
};

}  // namespace engine
