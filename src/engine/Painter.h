#pragma once
// A small anti-aliased 2D rasteriser that draws into an Image: filled and
// stroked paths (lines, quadratic and cubic Bezier curves) and the usual
// shapes built from them, painted with solid colours, linear or radial
// gradients, tiled or placed images, or a colour function, and blended
// source-over onto the straight-alpha pixels already there. Generated art
// (card faces, backs, portraits) is drawn with it at load time.
//
// Coordinates are pixels, x to the right and y down (row 0 is the image's top
// row); a pixel's centre is at (x + 0.5, y + 0.5). Each pixel gets its exact
// area coverage (signed-area accumulation, as font rasterisers do). Contours
// of one path combine by the non-zero rule with every contour wound the same
// way, so overlapping shapes unite; a contour marked with Path::Hole cuts
// itself out of the others instead.

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

// Straight-alpha colour <-> 0xAABBGGRR pixel.
uint32_t PackColor(Color c);
Color UnpackColor(uint32_t pixel);
// `c` with red, green and blue scaled by `factor` and clamped to 0..1, alpha
// kept: darker below 1, lighter above.
Color Shade(Color c, float factor);

// 2D affine map: x' = a x + c y + e, y' = b x + d y + f.
struct Transform2D {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  static Transform2D Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Transform2D Scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Transform2D Rotation(float radians);
  // (m * n)(p) = m(n(p)): n is applied first.
  Transform2D operator*(const Transform2D& n) const;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  Transform2D Inverse() const;
  // Geometric mean of the two axis scales (how much a stroke width grows).
  float MeanScale() const;
};

// Outlines made of straight lines and Bezier curves, in user coordinates.
class Path {
 public:
  struct Polyline {
    std::vector<Vector2> points;
    bool closed = false;
    bool hole = false;
  };

  Path& MoveTo(Vector2 p);
  Path& LineTo(Vector2 p);
  Path& QuadTo(Vector2 control, Vector2 p);
  Path& CubicTo(Vector2 c1, Vector2 c2, Vector2 p);
  Path& Close();

  // Closed shapes, each a contour of its own.
  Path& AddRect(float x, float y, float w, float h);
  Path& AddRoundedRect(float x, float y, float w, float h, float radius);
  Path& AddCircle(Vector2 centre, float radius);
  Path& AddEllipse(Vector2 centre, float rx, float ry);
  Path& AddPolygon(std::span<const Vector2> points);
  // The last contour cuts a hole in the others when filled.
  Path& Hole();
  // Appends another path's contours, mapped by `m`.
  Path& Append(const Path& other, const Transform2D& m = {});

  bool Empty() const { return _verbs.empty(); }
  // The contours mapped by `m` with curves split into lines no farther than
  // `tolerance` from the true curve (in mapped units).
  std::vector<Polyline> Flatten(const Transform2D& m, float tolerance = 0.2f) const;

 private:
  enum class Verb : uint8_t { Move, Line, Quad, Cubic, Close, Hole };
  std::vector<Verb> _verbs;
  std::vector<Vector2> _points;
  bool _open = false;
};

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

enum class LineCap { Round, Butt };

class Painter {
 public:
  explicit Painter(Image& target);
  Image& target() { return _target; }

  // Transform, clip and opacity, saved and restored together.
  void Save();
  void Restore();
  void Translate(float x, float y);
  void Scale(float sx, float sy);
  void Rotate(float radians);
  // Applies `m` before the current transform (like Translate/Scale/Rotate).
  void Concat(const Transform2D& m);
  void SetTransform(const Transform2D& m) { _state.transform = m; }
  const Transform2D& GetTransform() const { return _state.transform; }
  // Narrows drawing to the pixel rectangle covering the user-space rectangle.
  void ClipRect(float x, float y, float w, float h);
  void SetOpacity(float opacity) { _state.opacity = opacity; }

  // Sets every pixel (no blending).
  void Clear(Color c = Color::Clear());
  void Fill(const Path& path, const Paint& paint);
  // Width in user units, round joins.
  void Stroke(const Path& path, float width, const Paint& paint, LineCap cap = LineCap::Round);

  void FillCircle(Vector2 centre, float radius, const Paint& paint);
  void StrokeCircle(Vector2 centre, float radius, float width, const Paint& paint);
  void FillEllipse(Vector2 centre, float rx, float ry, const Paint& paint);
  void StrokeEllipse(Vector2 centre, float rx, float ry, float width, const Paint& paint);
  void FillRect(float x, float y, float w, float h, const Paint& paint);
  void FillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint);
  void StrokeRoundedRect(float x, float y, float w, float h, float radius, float width, const Paint& paint);
  void FillPolygon(std::span<const Vector2> points, const Paint& paint);
  void StrokePolyline(std::span<const Vector2> points, float width, const Paint& paint, bool closed = false);
  void DrawLine(Vector2 a, Vector2 b, float width, const Paint& paint, LineCap cap = LineCap::Round);
  void StrokeQuad(Vector2 a, Vector2 control, Vector2 b, float width, const Paint& paint);
  void StrokeCubic(Vector2 a, Vector2 c1, Vector2 c2, Vector2 b, float width, const Paint& paint);
  // The image scaled into the user-space rectangle (bilinear).
  void DrawImage(const Image& image, float x, float y, float w, float h);

 private:
  struct State {
    Transform2D transform;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    float opacity = 1;
  };
  void FillDevice(const std::vector<Path::Polyline>& contours, const Paint& paint);

  Image& _target;
  State _state;
  std::vector<State> _saved;
  std::vector<float> _cells;  // coverage accumulation, reused between fills
};

// A w x h image drawn by `draw` onto a transparent ground, for Paint::Tiled.
std::shared_ptr<const Image> MakeTile(int w, int h, const std::function<void(Painter&)>& draw);

// The names drawing code is written in, taken in at once by a file that draws:
// `using namespace engine::art;`.
namespace art {
using engine::Color;
using engine::Image;
using engine::Paint;
using engine::Painter;
using engine::Path;
using engine::Pi;
using engine::Shade;
using engine::Vector2;
}  // namespace art

}  // namespace engine
