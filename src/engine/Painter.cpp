#include "engine/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kKappa = 0.5522847498f;  // cubic control distance for a quarter circle

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

uint32_t ToByte(float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); }

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float SignedArea(const std::vector<Vector2>& pts) {
  float area = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) area += Cross(pts[i], pts[(i + 1) % n]);
  return area * 0.5f;
}

// Colour ramp of 256 samples for gradient stops sorted by offset.
std::shared_ptr<const std::vector<Paint::RampColor>> MakeRamp(std::vector<GradientStop> stops) {
  auto ramp = std::make_shared<std::vector<Paint::RampColor>>(256);
  if (stops.empty()) stops.push_back({0, Color::Black()});
  std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
  for (int i = 0; i < 256; ++i) {
    float t = i / 255.0f;
    Color c;
    if (t <= stops.front().offset) {
      c = stops.front().color;
    } else if (t >= stops.back().offset) {
      c = stops.back().color;
    } else {
      size_t k = 1;
      while (k < stops.size() && stops[k].offset < t) ++k;
      const auto& a = stops[k - 1];
      const auto& b = stops[k];
      float span = b.offset - a.offset;
      c = Color::Lerp(a.color, b.color, span > 0 ? (t - a.offset) / span : 0);
    }
    (*ramp)[i] = {Clamp01(c.r) * 255.0f, Clamp01(c.g) * 255.0f, Clamp01(c.b) * 255.0f, Clamp01(c.a)};
  }
  return ramp;
}

// Bilinear sample at image coordinates (u, v) in pixels; premultiplied
// interpolation so transparent neighbours do not darken edges.
Color Sample(const Image& img, float u, float v, bool wrap) {
  if (img.width <= 0 || img.height <= 0) return Color::Clear();
  u -= 0.5f;
  v -= 0.5f;
  const float fu = std::floor(u), fv = std::floor(v);
  const float tx = u - fu, ty = v - fv;
  int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
  int x1 = x0 + 1, y1 = y0 + 1;
  if (wrap) {
    auto mod = [](int a, int n) { return ((a % n) + n) % n; };
    x0 = mod(x0, img.width);
    x1 = mod(x1, img.width);
    y0 = mod(y0, img.height);
    y1 = mod(y1, img.height);
  } else {
    x0 = std::clamp(x0, 0, img.width - 1);
    x1 = std::clamp(x1, 0, img.width - 1);
    y0 = std::clamp(y0, 0, img.height - 1);
    y1 = std::clamp(y1, 0, img.height - 1);
  }
  const uint32_t taps[4] = {img.At(x0, y0), img.At(x1, y0), img.At(x0, y1), img.At(x1, y1)};
  const float weights[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
  float r = 0, g = 0, b = 0, a = 0;
  for (int k = 0; k < 4; ++k) {
    const uint32_t p = taps[k];
    const float wa = weights[k] * static_cast<float>(p >> 24);
    r += wa * static_cast<float>(p & 0xFF);
    g += wa * static_cast<float>((p >> 8) & 0xFF);
    b += wa * static_cast<float>((p >> 16) & 0xFF);
    a += wa;
  }
  if (a <= 1e-3f) return Color::Clear();
  const float inv = 1.0f / (a * 255.0f);
  return {r * inv, g * inv, b * inv, a / 255.0f};
}

// Source-over of a straight colour (channels 0..255) with coverage-weighted
// alpha (0..1) onto a straight-alpha pixel.
inline void BlendPixel(uint32_t& dst, float r, float g, float b, float alpha) {
  const uint32_t d = dst;
  const uint32_t da8 = d >> 24;
  if (alpha >= 0.998f || da8 == 0) {
    float a = alpha >= 0.998f ? 255.0f : alpha * 255.0f;
    dst = static_cast<uint32_t>(r + 0.5f) | (static_cast<uint32_t>(g + 0.5f) << 8) |
          (static_cast<uint32_t>(b + 0.5f) << 16) | (static_cast<uint32_t>(a + 0.5f) << 24);
    return;
  }
  const float dr = static_cast<float>(d & 0xFF), dg = static_cast<float>((d >> 8) & 0xFF),
              db = static_cast<float>((d >> 16) & 0xFF);
  if (da8 == 255) {
    const float k = 1 - alpha;
    dst = static_cast<uint32_t>(r * alpha + dr * k + 0.5f) | (static_cast<uint32_t>(g * alpha + dg * k + 0.5f) << 8) |
          (static_cast<uint32_t>(b * alpha + db * k + 0.5f) << 16) | 0xFF000000u;
    return;
  }
  const float da = static_cast<float>(da8) / 255.0f;
  const float outA = alpha + da * (1 - alpha);
  const float keep = da * (1 - alpha) / outA, take = alpha / outA;
  dst = static_cast<uint32_t>(r * take + dr * keep + 0.5f) | (static_cast<uint32_t>(g * take + dg * keep + 0.5f) << 8) |
        (static_cast<uint32_t>(b * take + db * keep + 0.5f) << 16) |
        (static_cast<uint32_t>(outA * 255.0f + 0.5f) << 24);
}

// Coverage of pixel column j to the right of an edge point at x, integrated
// over x: the antiderivative of clamp(j + 1 - x, 0, 1).
float RightCoverageIntegral(int j, float x) {
  if (x <= j) return x;
  if (x >= j + 1) return j + 0.5f;
  float t = x - j;
  return j + t - 0.5f * t * t;
}

// Adds one edge (buffer coordinates, x already within [0, w]) to the signed
// area cells; a row's coverage is then the running sum of its cells.
void AccumulateEdge(Vector2 p0, Vector2 p1, int w, int h, float* cells) {
  if (p0.y == p1.y) return;
  float dir = 1;
  if (p0.y > p1.y) {
    std::swap(p0, p1);
    dir = -1;
  }
  if (p1.y <= 0 || p0.y >= h) return;
  const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
  const int stride = w + 2;
  int r0 = std::max(0, static_cast<int>(std::floor(p0.y)));
  int r1 = std::min(h, static_cast<int>(std::ceil(p1.y)));
  for (int r = r0; r < r1; ++r) {
    float ya = std::max(static_cast<float>(r), p0.y);
    float yb = std::min(static_cast<float>(r + 1), p1.y);
    if (yb <= ya) continue;
    float xa = std::clamp(p0.x + (ya - p0.y) * dxdy, 0.0f, static_cast<float>(w));
    float xb = std::clamp(p0.x + (yb - p0.y) * dxdy, 0.0f, static_cast<float>(w));
    if (xa > xb) std::swap(xa, xb);
    float d = (yb - ya) * dir;
    float* row = cells + static_cast<size_t>(r) * stride;
    int i0 = static_cast<int>(xa), i1 = static_cast<int>(xb);
    if (i0 == i1 || xb - xa < 1e-4f) {
      float xm = 0.5f * (xa + xb) - i0;
      float cov = d * (1 - xm);
      row[i0] += cov;
      row[i0 + 1] += d - cov;
      continue;
    }
    float inv = 1.0f / (xb - xa);
    float prev = 0;
    for (int j = i0; j <= i1; ++j) {
      float cov = d * (RightCoverageIntegral(j, xb) - RightCoverageIntegral(j, xa)) * inv;
      row[j] += cov - prev;
      prev = cov;
    }
    row[i1 + 1] += d - prev;
  }
}

// Splits an edge where it leaves the columns [0, w]; outside parts run along
// the border, which keeps the coverage to their right correct.
void AccumulateClipped(Vector2 a, Vector2 b, int w, int h, float* cells) {
  if (a.y == b.y) return;
  float ts[4] = {0, 1, 1, 1};
  int n = 1;
  for (float edge : {0.0f, static_cast<float>(w)}) {
    if ((a.x < edge) != (b.x < edge) && a.x != b.x) {
      float t = (edge - a.x) / (b.x - a.x);
      if (t > 0 && t < 1) ts[n++] = t;
    }
  }
  if (n == 3 && ts[1] > ts[2]) std::swap(ts[1], ts[2]);
  ts[n++] = 1;
  for (int i = 0; i + 1 < n; ++i) {
    Vector2 p{a.x + (b.x - a.x) * ts[i], a.y + (b.y - a.y) * ts[i]};
    Vector2 q{a.x + (b.x - a.x) * ts[i + 1], a.y + (b.y - a.y) * ts[i + 1]};
    p.x = std::clamp(p.x, 0.0f, static_cast<float>(w));
    q.x = std::clamp(q.x, 0.0f, static_cast<float>(w));
    AccumulateEdge(p, q, w, h, cells);
  }
}

std::vector<Vector2> CirclePolygon(Vector2 c, float r) {
  int n = 8;
  if (r > 0.2f) n = std::clamp(static_cast<int>(std::ceil(Pi / std::acos(1 - 0.15f / r))), 8, 96);
  std::vector<Vector2> pts(n);
  for (int i = 0; i < n; ++i) {
    float t = 2 * Pi * i / n;
    pts[i] = {c.x + r * std::cos(t), c.y + r * std::sin(t)};
  }
  return pts;
}

// The outline of a stroked polyline as closed pieces that unite when filled.
void AppendStroke(const Path::Polyline& line, float r, LineCap cap, std::vector<Path::Polyline>& out) {
  std::vector<Vector2> pts;
  pts.reserve(line.points.size());
  for (Vector2 p : line.points) {
    if (pts.empty() || (p - pts.back()).Length() > 1e-4f) pts.push_back(p);
  }
  bool closed = line.closed;
  if (closed && pts.size() > 1 && (pts.front() - pts.back()).Length() <= 1e-4f) pts.pop_back();
  if (pts.size() < 2) closed = false;
  auto piece = [&out](std::vector<Vector2> p) { out.push_back({std::move(p), true, false}); };
  if (pts.empty()) return;
  if (pts.size() == 1) {
    if (cap == LineCap::Round) piece(CirclePolygon(pts[0], r));
    return;
  }
  const size_t n = pts.size();
  const size_t segments = closed ? n : n - 1;
  auto normalAt = [&](size_t i) {
    Vector2 d = pts[(i + 1) % n] - pts[i];
    float len = d.Length();
    return Vector2{-d.y / len * r, d.x / len * r};
  };
  for (size_t i = 0; i < segments; ++i) {
    Vector2 a = pts[i], b = pts[(i + 1) % n], nm = normalAt(i);
    piece({a + nm, b + nm, b - nm, a - nm});
  }
  for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
    Vector2 n1 = normalAt((i + n - 1) % n), n2 = normalAt(i);
    float cosTurn = (n1.x * n2.x + n1.y * n2.y) / (r * r);
    Vector2 p = pts[i];
    // A bevel misses r * (1 - cos(turn / 2)) of the round corner.
    float bevelGap = r * (1 - std::sqrt(std::max(0.0f, (1 + cosTurn) * 0.5f)));
    if (bevelGap > 0.12f) {
      piece(CirclePolygon(p, r));
    } else {
      piece({p, p + n1, p + n2});
      piece({p, p - n1, p - n2});
    }
  }
  if (!closed && cap == LineCap::Round) {
    piece(CirclePolygon(pts.front(), r));
    piece(CirclePolygon(pts.back(), r));
  }
}

}  // namespace

uint32_t PackColor(Color c) {
  return ToByte(c.r) | (ToByte(c.g) << 8) | (ToByte(c.b) << 16) | (ToByte(c.a) << 24);
}

Color UnpackColor(uint32_t p) {
  return {static_cast<float>(p & 0xFF) / 255.0f, static_cast<float>((p >> 8) & 0xFF) / 255.0f,
          static_cast<float>((p >> 16) & 0xFF) / 255.0f, static_cast<float>(p >> 24) / 255.0f};
}

Color Shade(Color c, float factor) {
  return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
          std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

// --- Transform2D ---

Transform2D Transform2D::Rotation(float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c, s, -s, c, 0, 0};
}

Transform2D Transform2D::operator*(const Transform2D& n) const {
  return {a * n.a + c * n.b, b * n.a + d * n.b, a * n.c + c * n.d,
          b * n.c + d * n.d, a * n.e + c * n.f + e, b * n.e + d * n.f + f};
}

Transform2D Transform2D::Inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {};
  float id = 1.0f / det;
  return {d * id, -b * id, -c * id, a * id, (c * f - d * e) * id, (b * e - a * f) * id};
}

float Transform2D::MeanScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

// --- Path ---

Path& Path::MoveTo(Vector2 p) {
  _verbs.push_back(Verb::Move);
  _points.push_back(p);
  _open = true;
  return *this;
}

Path& Path::LineTo(Vector2 p) {
  if (!_open) return MoveTo(p);
  _verbs.push_back(Verb::Line);
  _points.push_back(p);
  return *this;
}

Path& Path::QuadTo(Vector2 control, Vector2 p) {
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
  float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  if (r <= 0) return AddRect(x, y, w, h);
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

// --- Paint ---

Paint::Paint(Color solid) : _color(solid) {}

Paint Paint::Linear(Vector2 from, Vector2 to, std::vector<GradientStop> stops) {
  Paint p;
  p._kind = Kind::Linear;
  p._p0 = from;
  p._p1 = to;
  p._ramp = MakeRamp(std::move(stops));
  return p;
}

Paint Paint::Radial(Vector2 centre, float radius, std::vector<GradientStop> stops) {
  Paint p;
  p._kind = Kind::Radial;
  p._p0 = centre;
  p._radius = std::max(radius, 1e-3f);
  p._ramp = MakeRamp(std::move(stops));
  return p;
}

Paint Paint::Tiled(std::shared_ptr<const Image> tile, const Transform2D& placement) {
  Paint p;
  p._kind = Kind::Tiled;
  p._image = std::move(tile);
  p._toImage = placement.Inverse();
  return p;
}

Paint Paint::Picture(std::shared_ptr<const Image> image, const Transform2D& placement) {
  Paint p;
  p._kind = Kind::Picture;
  p._image = std::move(image);
  p._toImage = placement.Inverse();
  return p;
}

Paint Paint::Function(std::function<Color(Vector2)> colorAt) {
  Paint p;
  p._kind = Kind::Function;
  p._function = std::move(colorAt);
  return p;
}

Paint Paint::WithOpacity(float opacity) const {
  Paint p = *this;
  p._opacity *= opacity;
  return p;
}

Color Paint::At(Vector2 p) const {
  Color c;
  switch (_kind) {
    case Kind::Solid:
      c = _color;
      break;
    case Kind::Linear: {
      Vector2 d = _p1 - _p0;
      float len2 = d.x * d.x + d.y * d.y;
      float t = len2 > 0 ? ((p.x - _p0.x) * d.x + (p.y - _p0.y) * d.y) / len2 : 0;
      const RampColor& rc = (*_ramp)[static_cast<size_t>(Clamp01(t) * 255.0f + 0.5f)];
      c = {rc.r / 255.0f, rc.g / 255.0f, rc.b / 255.0f, rc.a};
      break;
    }
    case Kind::Radial: {
      float t = (p - _p0).Length() / _radius;
      const RampColor& rc = (*_ramp)[static_cast<size_t>(Clamp01(t) * 255.0f + 0.5f)];
      c = {rc.r / 255.0f, rc.g / 255.0f, rc.b / 255.0f, rc.a};
      break;
    }
    case Kind::Tiled:
    case Kind::Picture: {
      if (!_image) return Color::Clear();
      Vector2 q = _toImage.Apply(p);
      bool wrap = _kind == Kind::Tiled;
      if (!wrap && (q.x < -0.5f || q.y < -0.5f || q.x > _image->width + 0.5f || q.y > _image->height + 0.5f)) {
        return Color::Clear();
      }
      c = Sample(*_image, q.x, q.y, wrap);
      break;
    }
    case Kind::Function:
      c = _function ? _function(p) : Color::Clear();
      break;
  }
  c.a *= _opacity;
  return c;
}

// --- Painter ---

Painter::Painter(Image& target) : _target(target) {
  _state.clipX1 = target.width;
  _state.clipY1 = target.height;
}

void Painter::Save() { _saved.push_back(_state); }

void Painter::Restore() {
  if (_saved.empty()) return;
  _state = _saved.back();
  _saved.pop_back();
}

void Painter::Translate(float x, float y) { Concat(Transform2D::Translation(x, y)); }
void Painter::Scale(float sx, float sy) { Concat(Transform2D::Scaling(sx, sy)); }
void Painter::Rotate(float radians) { Concat(Transform2D::Rotation(radians)); }
void Painter::Concat(const Transform2D& m) { _state.transform = _state.transform * m; }

void Painter::ClipRect(float x, float y, float w, float h) {
  const Transform2D& m = _state.transform;
  Vector2 corners[4] = {m.Apply({x, y}), m.Apply({x + w, y}), m.Apply({x, y + h}), m.Apply({x + w, y + h})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (Vector2 c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  _state.clipX0 = std::max(_state.clipX0, static_cast<int>(std::floor(x0 + 1e-3f)));
  _state.clipY0 = std::max(_state.clipY0, static_cast<int>(std::floor(y0 + 1e-3f)));
  _state.clipX1 = std::min(_state.clipX1, static_cast<int>(std::ceil(x1 - 1e-3f)));
  _state.clipY1 = std::min(_state.clipY1, static_cast<int>(std::ceil(y1 - 1e-3f)));
}

void Painter::Clear(Color c) { std::fill(_target.pixels.begin(), _target.pixels.end(), PackColor(c)); }

void Painter::Fill(const Path& path, const Paint& paint) {
  FillDevice(path.Flatten(_state.transform), paint);
}

void Painter::Stroke(const Path& path, float width, const Paint& paint, LineCap cap) {
  float r = 0.5f * width * _state.transform.MeanScale();
  if (r <= 0) return;
  std::vector<Path::Polyline> pieces;
  for (const auto& line : path.Flatten(_state.transform)) AppendStroke(line, r, cap, pieces);
  FillDevice(pieces, paint);
}

void Painter::FillDevice(const std::vector<Path::Polyline>& contours, const Paint& paint) {
  float bx0 = 1e30f, by0 = 1e30f, bx1 = -1e30f, by1 = -1e30f;
  for (const auto& c : contours) {
    for (Vector2 p : c.points) {
      bx0 = std::min(bx0, p.x);
      by0 = std::min(by0, p.y);
      bx1 = std::max(bx1, p.x);
      by1 = std::max(by1, p.y);
    }
  }
  if (bx0 > bx1) return;
  int x0 = std::max(_state.clipX0, static_cast<int>(std::floor(bx0)));
  int y0 = std::max(_state.clipY0, static_cast<int>(std::floor(by0)));
  int x1 = std::min(_state.clipX1, static_cast<int>(std::ceil(bx1)));
  int y1 = std::min(_state.clipY1, static_cast<int>(std::ceil(by1)));
  if (x0 >= x1 || y0 >= y1) return;
  const int w = x1 - x0, h = y1 - y0, stride = w + 2;
  _cells.assign(static_cast<size_t>(stride) * h, 0.0f);
  const Vector2 origin{static_cast<float>(x0), static_cast<float>(y0)};
  for (const auto& c : contours) {
    const size_t n = c.points.size();
    if (n < 3) continue;
    // Outer contours count +1 and holes -1, whichever way they were drawn.
    bool reverse = (SignedArea(c.points) < 0) != c.hole;
    for (size_t i = 0; i < n; ++i) {
      Vector2 a = c.points[i] - origin, b = c.points[(i + 1) % n] - origin;
      if (reverse) std::swap(a, b);
      AccumulateClipped(a, b, w, h, _cells.data());
    }
  }
  const Transform2D toUser = _state.transform.Inverse();
  const bool solid = paint.IsSolid();
  const float opacity = _state.opacity;
  Color c = paint.At({});
  auto channel = [](float v) { return Clamp01(v) * 255.0f; };
  float sr = channel(c.r), sg = channel(c.g), sb = channel(c.b), sa = Clamp01(c.a) * opacity;
  // A linear gradient's position changes by a constant step along a row.
  const bool linear = paint._kind == Paint::Kind::Linear;
  float tStepX = 0, tScale = 0;
  Vector2 axis;
  if (linear) {
    axis = paint._p1 - paint._p0;
    float len2 = axis.x * axis.x + axis.y * axis.y;
    tScale = len2 > 0 ? 255.0f / len2 : 0;
    tStepX = (toUser.a * axis.x + toUser.b * axis.y) * tScale;
  }
  const float rampOpacity = paint._opacity * opacity;
  // An image placed without scaling on whole pixels is copied pixel for pixel.
  const Image* direct = nullptr;
  bool wrap = false;
  int shiftX = 0, shiftY = 0;
  if ((paint._kind == Paint::Kind::Tiled || paint._kind == Paint::Kind::Picture) && paint._image &&
      paint._image->width > 0 && paint._image->height > 0) {
    Transform2D m = paint._toImage * toUser;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    if (std::fabs(m.a - 1) < 1e-5f && std::fabs(m.d - 1) < 1e-5f && std::fabs(m.b) < 1e-5f &&
        std::fabs(m.c) < 1e-5f && whole(m.e) && whole(m.f)) {
      direct = paint._image.get();
      wrap = paint._kind == Paint::Kind::Tiled;
      shiftX = static_cast<int>(std::round(m.e));
      shiftY = static_cast<int>(std::round(m.f));
    }
  }
  for (int r = 0; r < h; ++r) {
    const float* row = _cells.data() + static_cast<size_t>(r) * stride;
    uint32_t* dst = &_target.At(x0, y0 + r);
    float acc = 0;
    float t = 0;
    if (linear) {
      Vector2 q = toUser.Apply({x0 + 0.5f, y0 + r + 0.5f}) - paint._p0;
      t = (q.x * axis.x + q.y * axis.y) * tScale + 0.5f;
    }
    for (int j = 0; j < w; ++j, t += tStepX) {
      acc += row[j];
      float cov = std::fabs(acc);
      if (cov < 0.5f / 255.0f) continue;
      if (cov > 1) cov = 1;
      if (linear) {
        int k = t <= 0 ? 0 : (t >= 255 ? 255 : static_cast<int>(t));
        const Paint::RampColor& rc = (*paint._ramp)[static_cast<size_t>(k)];
        sr = rc.r;
        sg = rc.g;
        sb = rc.b;
        sa = rc.a * rampOpacity;
      } else if (direct) {
        int u = x0 + j + shiftX, v = y0 + r + shiftY;
        if (wrap) {
          u %= direct->width;
          v %= direct->height;
          if (u < 0) u += direct->width;
          if (v < 0) v += direct->height;
        } else if (u < 0 || v < 0 || u >= direct->width || v >= direct->height) {
          continue;
        }
        uint32_t px = direct->At(u, v);
        sr = static_cast<float>(px & 0xFF);
        sg = static_cast<float>((px >> 8) & 0xFF);
        sb = static_cast<float>((px >> 16) & 0xFF);
        sa = static_cast<float>(px >> 24) / 255.0f * rampOpacity;
      } else if (!solid) {
        c = paint.At(toUser.Apply({x0 + j + 0.5f, y0 + r + 0.5f}));
        sr = channel(c.r);
        sg = channel(c.g);
        sb = channel(c.b);
        sa = Clamp01(c.a) * opacity;
      }
      float alpha = sa * cov;
      if (alpha < 0.5f / 255.0f) continue;
      BlendPixel(dst[j], sr, sg, sb, alpha);
    }
  }
}

void Painter::FillCircle(Vector2 centre, float radius, const Paint& paint) {
  Fill(Path().AddCircle(centre, radius), paint);
}

void Painter::StrokeCircle(Vector2 centre, float radius, float width, const Paint& paint) {
  Stroke(Path().AddCircle(centre, radius), width, paint);
}

void Painter::FillEllipse(Vector2 centre, float rx, float ry, const Paint& paint) {
  Fill(Path().AddEllipse(centre, rx, ry), paint);
}

void Painter::StrokeEllipse(Vector2 centre, float rx, float ry, float width, const Paint& paint) {
  Stroke(Path().AddEllipse(centre, rx, ry), width, paint);
}

void Painter::FillRect(float x, float y, float w, float h, const Paint& paint) {
  Fill(Path().AddRect(x, y, w, h), paint);
}

void Painter::FillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint) {
  Fill(Path().AddRoundedRect(x, y, w, h, radius), paint);
}

void Painter::StrokeRoundedRect(float x, float y, float w, float h, float radius, float width, const Paint& paint) {
  Stroke(Path().AddRoundedRect(x, y, w, h, radius), width, paint);
}

void Painter::FillPolygon(std::span<const Vector2> points, const Paint& paint) {
  Fill(Path().AddPolygon(points), paint);
}

void Painter::StrokePolyline(std::span<const Vector2> points, float width, const Paint& paint, bool closed) {
  if (points.empty()) return;
  Path path;
  path.MoveTo(points[0]);
  for (size_t i = 1; i < points.size(); ++i) path.LineTo(points[i]);
  if (closed) path.Close();
  Stroke(path, width, paint);
}

void Painter::DrawLine(Vector2 a, Vector2 b, float width, const Paint& paint, LineCap cap) {
  Stroke(Path().MoveTo(a).LineTo(b), width, paint, cap);
}

void Painter::StrokeQuad(Vector2 a, Vector2 control, Vector2 b, float width, const Paint& paint) {
  Stroke(Path().MoveTo(a).QuadTo(control, b), width, paint);
}

void Painter::StrokeCubic(Vector2 a, Vector2 c1, Vector2 c2, Vector2 b, float width, const Paint& paint) {
  Stroke(Path().MoveTo(a).CubicTo(c1, c2, b), width, paint);
}

namespace {

// Half the size by averaging 2 x 2 blocks (premultiplied).
Image HalfSize(const Image& src) {
  Image out(std::max(1, src.width / 2), std::max(1, src.height / 2));
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int k = 0; k < 4; ++k) {
        int sx = std::min(src.width - 1, 2 * x + (k & 1)), sy = std::min(src.height - 1, 2 * y + (k >> 1));
        Color c = UnpackColor(src.At(sx, sy));
        r += c.r * c.a;
        g += c.g * c.a;
        b += c.b * c.a;
        a += c.a;
      }
      out.At(x, y) = a > 0 ? PackColor({r / a, g / a, b / a, a / 4}) : 0;
    }
  }
  return out;
}

}  // namespace

void Painter::DrawImage(const Image& image, float x, float y, float w, float h) {
  if (image.width <= 0 || image.height <= 0 || w == 0 || h == 0) return;
  // Shrinking by more than half: average down first so no detail aliases.
  const float scale = _state.transform.MeanScale() * std::sqrt(std::fabs(w * h) / (1.0f * image.width * image.height));
  std::shared_ptr<const Image> source(&image, [](const Image*) {});  // non-owning, lives for this call
  for (float s = scale; s < 0.5f && source->width > 1 && source->height > 1; s *= 2) {
    source = std::make_shared<const Image>(HalfSize(*source));
  }
  Transform2D placement = Transform2D::Translation(x, y) * Transform2D::Scaling(w / source->width, h / source->height);
  Fill(Path().AddRect(x, y, w, h), Paint::Picture(source, placement));
}

std::shared_ptr<const Image> MakeTile(int w, int h, const std::function<void(Painter&)>& draw) {
  auto tile = std::make_shared<Image>(std::max(w, 1), std::max(h, 1));
  Painter painter(*tile);
  if (draw) draw(painter);
  return tile;
}

}  // namespace engine
