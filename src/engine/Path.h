#pragma once
// Outlines for the 2D rasteriser (engine/Painter.h): paths of straight lines
// and quadratic and cubic Bezier curves, the usual closed shapes built from
// them, and the 2D affine maps that place them. Coordinates are pixels, x to
// the right and y down.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace engine {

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

}  // namespace engine
