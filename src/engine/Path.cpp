/*
 * Records outlines as a list of verbs beside a list of points, turns them into polylines on
 * request, and does the affine map arithmetic this needs. A verb owns a fixed number of points
 * (Move and Line one, Quad two, Cubic three, Close and Hole none), so the builders and Flatten
 * must agree on counts and order. The open flag decides whether a drawing call continues the
 * current contour or starts another.
 */
#include "engine/Path.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kKappa = 0.5522847498f;  // cubic control distance for a quarter circle

}  // namespace

// --- Transform2D ---

Transform2D Transform2D::Rotation(float radians) {
  // Positive angles turn +x towards +y, which looks clockwise because y points down.
  float c = std::cos(radians), s = std::sin(radians);
  return {c, s, -s, c, 0, 0};
}

Transform2D Transform2D::operator*(const Transform2D& n) const {
  // The offset of n goes through this map too: Translation(10, 0) * Scaling(2, 2) takes (1, 1) to
  // (12, 2).
  return {a * n.a + c * n.b, b * n.a + d * n.b,     a * n.c + c * n.d,
          b * n.c + d * n.d, a * n.e + c * n.f + e, b * n.e + d * n.f + f};
}

Transform2D Transform2D::Inverse() const {
  float det = a * d - b * c;
  // A map that collapses the plane has no inverse; the identity is returned instead.
  if (std::fabs(det) < 1e-12f) return {};
  float id = 1.0f / det;
  return {d * id, -b * id, -c * id, a * id, (c * f - d * e) * id, (b * e - a * f) * id};
}

// Scaling(2, 8) gives sqrt(16) = 4; fabs keeps mirrored maps positive.
float Transform2D::MeanScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

// --- Path ---

Path& Path::MoveTo(Vector2 p) {
  _verbs.push_back(Verb::Move);
  _points.push_back(p);
  _open = true;
  return *this;
}

Path& Path::LineTo(Vector2 p) {
  // With no contour open, p only starts one and no line is drawn.
  if (!_open) return MoveTo(p);
  _verbs.push_back(Verb::Line);
  _points.push_back(p);
  return *this;
}

Path& Path::QuadTo(Vector2 control, Vector2 p) {
  // The new contour starts at the control point, so this first curve runs straight to p.
  if (!_open) MoveTo(control);
  _verbs.push_back(Verb::Quad);
  _points.push_back(control);
  _points.push_back(p);
  return *this;
}

Path& Path::CubicTo(Vector2 c1, Vector2 c2, Vector2 p) {
  if (!_open) MoveTo(c1);
  _verbs.push_back(Verb::Cubic);
  _points.push_back(c1);
  _points.push_back(c2);
  _points.push_back(p);
  return *this;
}

Path& Path::Close() {
  if (_open) _verbs.push_back(Verb::Close);
  _open = false;
  return *this;
}

Path& Path::Hole() {
  _verbs.push_back(Verb::Hole);
  return *this;
}

Path& Path::AddRect(float x, float y, float w, float h) {
  MoveTo({x, y}).LineTo({x + w, y}).LineTo({x + w, y + h}).LineTo({x, y + h});
  return Close();
}

Path& Path::AddRoundedRect(float x, float y, float w, float h, float radius) {
  // Limited to half the shorter side so corners cannot overlap: a 100 x 40 box with radius 30 gets
  // 20.
  float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  if (r <= 0) return AddRect(x, y, w, h);
  // Distance from the box corner to each control point, about 4.48 for r = 10.
  float k = r * (1 - kKappa);
  MoveTo({x + r, y});
  LineTo({x + w - r, y});
  CubicTo({x + w - k, y}, {x + w, y + k}, {x + w, y + r});
  LineTo({x + w, y + h - r});
  CubicTo({x + w, y + h - k}, {x + w - k, y + h}, {x + w - r, y + h});
  LineTo({x + r, y + h});
  CubicTo({x + k, y + h}, {x, y + h - k}, {x, y + h - r});
  LineTo({x, y + r});
  CubicTo({x, y + k}, {x + k, y}, {x + r, y});
  return Close();
}

Path& Path::AddCircle(Vector2 centre, float radius) { return AddEllipse(centre, radius, radius); }

Path& Path::AddEllipse(Vector2 c, float rx, float ry) {
  float kx = rx * kKappa, ky = ry * kKappa;
  MoveTo({c.x + rx, c.y});
  CubicTo({c.x + rx, c.y + ky}, {c.x + kx, c.y + ry}, {c.x, c.y + ry});
  CubicTo({c.x - kx, c.y + ry}, {c.x - rx, c.y + ky}, {c.x - rx, c.y});
  CubicTo({c.x - rx, c.y - ky}, {c.x - kx, c.y - ry}, {c.x, c.y - ry});
  CubicTo({c.x + kx, c.y - ry}, {c.x + rx, c.y - ky}, {c.x + rx, c.y});
  return Close();
}

Path& Path::AddPolygon(std::span<const Vector2> points) {
  if (points.empty()) return *this;
  MoveTo(points[0]);
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
  return Close();
}

Path& Path::Append(const Path& other, const Transform2D& m) {
  // Ends the current contour first; afterwards the open state is the other path's, so a following
  // LineTo extends its last contour if that was left open.
  Close();
  for (Vector2 p : other._points) _points.push_back(m.Apply(p));
  _verbs.insert(_verbs.end(), other._verbs.begin(), other._verbs.end());
  _open = other._open;
  return *this;
}

std::vector<Path::Polyline> Path::Flatten(const Transform2D& m, float tolerance) const {
  std::vector<Polyline> out;
  tolerance = std::max(tolerance, 0.01f);
  size_t pi = 0;
  Vector2 current;
  auto segmentsFor = [tolerance](float deviation) {
    // Splitting into n equal steps divides the deviation by n squared. With tolerance 0.2, a
    // deviation of 10 gives sqrt(50) = 7.07, so 8 lines. Beyond 256 lines the tolerance is no
    // longer kept.
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(deviation / tolerance))), 1, 256);
  };
  for (Verb verb : _verbs) {
    switch (verb) {
      case Verb::Move:
        current = m.Apply(_points[pi++]);
        out.push_back({{current}, false, false});
        break;
      case Verb::Line:
        current = m.Apply(_points[pi++]);
        out.back().points.push_back(current);
        break;
      case Verb::Quad: {
        // Points are mapped before splitting, so the tolerance holds at the final scale.
        Vector2 c = m.Apply(_points[pi]), p = m.Apply(_points[pi + 1]);
        pi += 2;
        int n = segmentsFor((current - c * 2 + p).Length() * 0.25f);
        for (int i = 1; i <= n; ++i) {
          float t = static_cast<float>(i) / n, u = 1 - t;
          out.back().points.push_back(current * (u * u) + c * (2 * u * t) + p * (t * t));
        }
        current = p;
        break;
      }
      case Verb::Cubic: {
        Vector2 c1 = m.Apply(_points[pi]), c2 = m.Apply(_points[pi + 1]), p = m.Apply(_points[pi + 2]);
        pi += 3;
        // The larger second difference bounds how far the cubic bends from its chords.
        float dd = std::max((current - c1 * 2 + c2).Length(), (c1 - c2 * 2 + p).Length());
        int n = segmentsFor(dd * 0.75f);
        for (int i = 1; i <= n; ++i) {
          float t = static_cast<float>(i) / n, u = 1 - t;
          out.back().points.push_back(current * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                                      p * (t * t * t));
        }
        current = p;
        break;
      }
      case Verb::Close:
        if (!out.empty()) {
          out.back().closed = true;
          current = out.back().points.front();
        }
        break;
      case Verb::Hole:
        if (!out.empty()) out.back().hole = true;
        break;
    }
  }
  return out;
}

}  // namespace engine
