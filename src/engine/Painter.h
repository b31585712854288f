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
#include "engine/Paint.h"
#include "engine/Path.h"
#include "engine/Resources.h"

namespace engine {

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
