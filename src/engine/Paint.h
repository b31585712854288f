#pragma once
// Where each pixel of a fill takes its colour from (engine/Painter.h): solid
// colours, linear or radial gradients, tiled or placed images and colour
// functions; and the packing of straight-alpha colours into pixels.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Path.h"
#include "engine/Resources.h"

namespace engine {

// Straight-alpha colour <-> 0xAABBGGRR pixel.
uint32_t PackColor(Color c);
Color UnpackColor(uint32_t pixel);
// `c` with red, green and blue scaled by `factor` and clamped to 0..1, alpha
// kept: darker below 1, lighter above.
Color Shade(Color c, float factor);

struct GradientStop {
  float offset = 0;  // 0..1 along the gradient
  Color color;
};

// Where each pixel of a fill takes its colour from, in user coordinates.
class Paint {
 public:
  Paint(Color solid = Color::Black());  // NOLINT: a colour is a paint
  static Paint Linear(Vector2 from, Vector2 to, std::vector<GradientStop> stops);
  static Paint Linear(Vector2 from, Vector2 to, Color a, Color b) { return Linear(from, to, {{0, a}, {1, b}}); }
  static Paint Radial(Vector2 centre, float radius, std::vector<GradientStop> stops);
  static Paint Radial(Vector2 centre, float radius, Color inner, Color outer) {
    return Radial(centre, radius, {{0, inner}, {1, outer}});
  }
  // The image repeated in both directions; `placement` maps image pixels to user space.
  static Paint Tiled(std::shared_ptr<const Image> tile, const Transform2D& placement = {});
  // The image once (bilinear, transparent outside); `placement` maps image pixels to user space.
  static Paint Picture(std::shared_ptr<const Image> image, const Transform2D& placement = {});
  // Any colour function of the user-space point.
  static Paint Function(std::function<Color(Vector2)> colorAt);

  Color At(Vector2 p) const;
  bool IsSolid() const { return _kind == Kind::Solid; }
  // The same paint with its alpha multiplied by `opacity`.
  Paint WithOpacity(float opacity) const;

  struct RampColor {
    float r, g, b;  // 0..255
    float a;        // 0..1
  };

 private:
  friend class Painter;
  enum class Kind { Solid, Linear, Radial, Tiled, Picture, Function };
  Kind _kind = Kind::Solid;
  Color _color;
  Vector2 _p0, _p1;
  float _radius = 1;
  float _opacity = 1;
  std::shared_ptr<const std::vector<RampColor>> _ramp;  // 256 samples of the stops
  std::shared_ptr<const Image> _image;
  Transform2D _toImage;
  std::function<Color(Vector2)> _function;
};

}  // namespace engine
