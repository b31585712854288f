/*
 * Draws antialiased shapes into an image. Fill flattens a path to device-space polygons, Stroke
 * first turns the lines into closed pieces, and both end in FillDevice; the shape helpers and
 * DrawImage go through these two. FillDevice adds each edge to a grid of signed area cells, then
 * walks each row, keeping a running sum as the coverage and blending the paint by it. The current
 * transform, clip and opacity live in one state that Save and Restore stack. _cells is scratch
 * memory shared by successive fills, so one painter cannot fill from two threads at once.
 */
#include "engine/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The shoelace formula; the sign gives the winding. The square (0,0), (1,0), (1,1), (0,1) has area
// 1, and -1 when listed backwards.
float SignedArea(const std::vector<Vector2>& pts) {
  float area = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) area += Cross(pts[i], pts[(i + 1) % n]);
  return area * 0.5f;
}

// Source-over of a straight colour (channels 0..255) with coverage-weighted
// alpha (0..1) onto a straight-alpha pixel.
inline void BlendPixel(uint32_t& dst, float r, float g, float b, float alpha) {
  // Callers must pass channels within 0..255 and alpha within 0..1, because the casts to unsigned
  // below do not clamp.
  const uint32_t d = dst;
  const uint32_t da8 = d >> 24;
  // An almost opaque source replaces the pixel. So does any source over a fully clear pixel, whose
  // leftover colour must not bleed into the result.
  if (alpha >= 0.998f || da8 == 0) {
    float a = alpha >= 0.998f ? 255.0f : alpha * 255.0f;
    dst = static_cast<uint32_t>(r + 0.5f) | (static_cast<uint32_t>(g + 0.5f) << 8) |
          (static_cast<uint32_t>(b + 0.5f) << 16) | (static_cast<uint32_t>(a + 0.5f) << 24);
    return;
  }
  const float dr = static_cast<float>(d & 0xFF), dg = static_cast<float>((d >> 8) & 0xFF),
              db = static_cast<float>((d >> 16) & 0xFF);
  // An opaque target stays opaque, which saves the division. Red 200 at alpha 0.25 over 100 gives
  // 50 + 75 = 125.
  if (da8 == 255) {
    const float k = 1 - alpha;
    dst = static_cast<uint32_t>(r * alpha + dr * k + 0.5f) | (static_cast<uint32_t>(g * alpha + dg * k + 0.5f) << 8) |
          (static_cast<uint32_t>(b * alpha + db * k + 0.5f) << 16) | 0xFF000000u;
    return;
  }
  const float da = static_cast<float>(da8) / 255.0f;
  // The general case divides by the combined alpha to get back to straight colour. Alpha 0.5 over
  // alpha 0.5 gives 0.75, made of two thirds source and one third target. outA is above zero since
  // the target has some alpha.
  const float outA = alpha + da * (1 - alpha);
  const float keep = da * (1 - alpha) / outA, take = alpha / outA;
  dst = static_cast<uint32_t>(r * take + dr * keep + 0.5f) | (static_cast<uint32_t>(g * take + dg * keep + 0.5f) << 8) |
        (static_cast<uint32_t>(b * take + db * keep + 0.5f) << 16) |
        (static_cast<uint32_t>(outA * 255.0f + 0.5f) << 24);
}

// Coverage of pixel column j to the right of an edge point at x, integrated
// over x: the antiderivative of clamp(j + 1 - x, 0, 1).
float RightCoverageIntegral(int j, float x) {
  // The slope is 1 left of the column, falls to 0 across it and stays 0 beyond. For j = 2 the
  // value is 2 at x = 2, 2.375 at 2.5 and 2.5 from 3 onwards.
  if (x <= j) return x;
  if (x >= j + 1) return j + 0.5f;
  float t = x - j;
  return j + t - 0.5f * t * t;
}

// Adds one edge (buffer coordinates, x already within [0, w]) to the signed
// area cells; a row's coverage is then the running sum of its cells.
void AccumulateEdge(Vector2 p0, Vector2 p1, int w, int h, float* cells) {
  // A horizontal edge spans no height and adds no area.
  if (p0.y == p1.y) return;
  // The edge is walked downwards in y, and `dir` remembers which way it really ran, so opposite
  // sides of a shape cancel to the right of it.
  float dir = 1;
  if (p0.y > p1.y) {
    std::swap(p0, p1);
    dir = -1;
  }
  if (p1.y <= 0 || p0.y >= h) return;
  const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
  // Two spare cells per row: an edge at x = w writes to cells w and w + 1. FillDevice must
  // allocate with the same stride.
  const int stride = w + 2;
  int r0 = std::max(0, static_cast<int>(std::floor(p0.y)));
  int r1 = std::min(h, static_cast<int>(std::ceil(p1.y)));
  for (int r = r0; r < r1; ++r) {
    float ya = std::max(static_cast<float>(r), p0.y);
    float yb = std::min(static_cast<float>(r + 1), p1.y);
    if (yb <= ya) continue;
    // Clamped again because rounding in the slope can push x slightly outside the row.
    float xa = std::clamp(p0.x + (ya - p0.y) * dxdy, 0.0f, static_cast<float>(w));
    float xb = std::clamp(p0.x + (yb - p0.y) * dxdy, 0.0f, static_cast<float>(w));
    if (xa > xb) std::swap(xa, xb);
    float d = (yb - ya) * dir;
    float* row = cells + static_cast<size_t>(r) * stride;
    int i0 = static_cast<int>(xa), i1 = static_cast<int>(xb);
    // Within one column the mean x is enough. A full-height edge at x = 2.25 adds 0.75 to cell 2
    // and 0.25 to cell 3, so the running sum is 0.75 and then 1. The width test also avoids
    // dividing by almost zero below.
    if (i0 == i1 || xb - xa < 1e-4f) {
      float xm = 0.5f * (xa + xb) - i0;
      float cov = d * (1 - xm);
      row[i0] += cov;
      row[i0 + 1] += d - cov;
      continue;
    }
    float inv = 1.0f / (xb - xa);
    float prev = 0;
    // Averages the coverage over the edge's x range and stores only the change from the previous
    // column. An edge from x = 2 to 4 in one row covers 0.25, 0.75 and 1, so the cells get 0.25,
    // 0.5 and 0.25.
    for (int j = i0; j <= i1; ++j) {
      float cov = d * (RightCoverageIntegral(j, xb) - RightCoverageIntegral(j, xa)) * inv;
      row[j] += cov - prev;
      prev = cov;
    }
    // Brings the edge's total in this row to d, so columns farther right count as fully beside it.
    row[i1 + 1] += d - prev;
  }
}

// Splits an edge where it leaves the columns [0, w]; outside parts run along
// the border, which keeps the coverage to their right correct.
void AccumulateClipped(Vector2 a, Vector2 b, int w, int h, float* cells) {
  if (a.y == b.y) return;
  // Room for the start, at most two border crossings and the end.
  float ts[4] = {0, 1, 1, 1};
  int n = 1;
  for (float edge : {0.0f, static_cast<float>(w)}) {
    if ((a.x < edge) != (b.x < edge) && a.x != b.x) {
      float t = (edge - a.x) / (b.x - a.x);
      if (t > 0 && t < 1) ts[n++] = t;
    }
  }
  // The borders are tested left first, so an edge running from right to left finds its crossings
  // in reverse order.
  if (n == 3 && ts[1] > ts[2]) std::swap(ts[1], ts[2]);
  ts[n++] = 1;
  for (int i = 0; i + 1 < n; ++i) {
    Vector2 p{a.x + (b.x - a.x) * ts[i], a.y + (b.y - a.y) * ts[i]};
    Vector2 q{a.x + (b.x - a.x) * ts[i + 1], a.y + (b.y - a.y) * ts[i + 1]};
    // A part beyond a border becomes vertical on it. With w = 10, an edge from x = -5 to 5 is
    // split at t = 0.5 and its first half runs down x = 0.
    p.x = std::clamp(p.x, 0.0f, static_cast<float>(w));
    q.x = std::clamp(q.x, 0.0f, static_cast<float>(w));
    AccumulateEdge(p, q, w, h, cells);
  }
}

std::vector<Vector2> CirclePolygon(Vector2 c, float r) {
  int n = 8;
  // Picks enough sides that a chord strays at most 0.15 pixels from the circle, up to the cap of
  // 96: radius 10 gives 18.1, so 19 sides. Small radii skip the formula, where acos could leave
  // its domain.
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
    // Drops repeated points, since normalAt divides by the segment length.
    if (pts.empty() || (p - pts.back()).Length() > 1e-4f) pts.push_back(p);
  }
  bool closed = line.closed;
  // A closed line may repeat its first point at the end; the closing segment is added by index
  // instead.
  if (closed && pts.size() > 1 && (pts.front() - pts.back()).Length() <= 1e-4f) pts.pop_back();
  if (pts.size() < 2) closed = false;
  // Pieces are closed and not holes, so FillDevice winds them alike and overlaps add up instead of
  // cancelling.
  auto piece = [&out](std::vector<Vector2> p) { out.push_back({std::move(p), true, false}); };
  if (pts.empty()) return;
  if (pts.size() == 1) {
    // A line of no length shows as a dot with round caps and not at all otherwise.
    if (cap == LineCap::Round) piece(CirclePolygon(pts[0], r));
    return;
  }
  const size_t n = pts.size();
  const size_t segments = closed ? n : n - 1;
  auto normalAt = [&](size_t i) {
    Vector2 d = pts[(i + 1) % n] - pts[i];
    float len = d.Length();
    // The direction turned by a right angle, at length r. For (0, 0) to (4, 0) with r = 1 it is
    // (0, 1), and the quad spans y from -1 to 1.
    return Vector2{-d.y / len * r, d.x / len * r};
  };
  for (size_t i = 0; i < segments; ++i) {
    Vector2 a = pts[i], b = pts[(i + 1) % n], nm = normalAt(i);
    piece({a + nm, b + nm, b - nm, a - nm});
  }
  // A closed line has a joint at each point, an open one only at inner points.
  for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
    Vector2 n1 = normalAt((i + n - 1) % n), n2 = normalAt(i);
    float cosTurn = (n1.x * n2.x + n1.y * n2.y) / (r * r);
    Vector2 p = pts[i];
    // A bevel misses r * (1 - cos(turn / 2)) of the round corner.
    float bevelGap = r * (1 - std::sqrt(std::max(0.0f, (1 + cosTurn) * 0.5f)));
    // With r = 10, a turn of 10 degrees leaves a gap of 0.04 pixels and gets the cheap bevel; a
    // right angle leaves 2.9 and gets a circle.
    if (bevelGap > 0.12f) {
      piece(CirclePolygon(p, r));
    } else {
      // One triangle for each side of the line. The one on the inside of the bend overlaps the
      // quads, which does no harm because coverage is capped.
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

// --- Painter ---

Painter::Painter(Image& target) : _target(target) {
  // The clip starts as the whole image and ClipRect only narrows it, which keeps pixel writes
  // inside the target.
  _state.clipX1 = target.width;
  _state.clipY1 = target.height;
}

void Painter::Save() { _saved.push_back(_state); }

void Painter::Restore() {
  // A Restore without a matching Save is ignored.
  if (_saved.empty()) return;
  _state = _saved.back();
  _saved.pop_back();
}

void Painter::Translate(float x, float y) { Concat(Transform2D::Translation(x, y)); }
void Painter::Scale(float sx, float sy) { Concat(Transform2D::Scaling(sx, sy)); }
void Painter::Rotate(float radians) { Concat(Transform2D::Rotation(radians)); }
// The new step goes on the right, so it acts on coordinates first: after Translate(10, 0) and
// Scale(2, 2), the point (1, 1) lands on (12, 2).
void Painter::Concat(const Transform2D& m) { _state.transform = _state.transform * m; }

// The clip is a box of whole pixels. A rotated rectangle clips to the bounds of its four corners,
// not to its slanted sides.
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
  // Rounds outwards, with a small slack so that 9.9999 from float error counts as 10 and does not
  // let in an extra column.
  _state.clipX0 = std::max(_state.clipX0, static_cast<int>(std::floor(x0 + 1e-3f)));
  _state.clipY0 = std::max(_state.clipY0, static_cast<int>(std::floor(y0 + 1e-3f)));
  _state.clipX1 = std::min(_state.clipX1, static_cast<int>(std::ceil(x1 - 1e-3f)));
  _state.clipY1 = std::min(_state.clipY1, static_cast<int>(std::ceil(y1 - 1e-3f)));
}

// Overwrites the whole image without blending, whatever the clip and transform are.
void Painter::Clear(Color c) { std::fill(_target.pixels.begin(), _target.pixels.end(), PackColor(c)); }

void Painter::Fill(const Path& path, const Paint& paint) { FillDevice(path.Flatten(_state.transform), paint); }

void Painter::Stroke(const Path& path, float width, const Paint& paint, LineCap cap) {
  // One radius serves both directions, so the line keeps an even width under uneven scaling. Width
  // 2 at scale 3 gives a radius of 3 pixels.
  float r = 0.5f * width * _state.transform.MeanScale();
  if (r <= 0) return;
  std::vector<Path::Polyline> pieces;
  // The pieces are filled together, so a translucent paint is blended once where they overlap.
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
  // The bounds are still inverted when there are no points at all.
  if (bx0 > bx1) return;
  int x0 = std::max(_state.clipX0, static_cast<int>(std::floor(bx0)));
  int y0 = std::max(_state.clipY0, static_cast<int>(std::floor(by0)));
  int x1 = std::min(_state.clipX1, static_cast<int>(std::ceil(bx1)));
  int y1 = std::min(_state.clipY1, static_cast<int>(std::ceil(by1)));
  if (x0 >= x1 || y0 >= y1) return;
  const int w = x1 - x0, h = y1 - y0, stride = w + 2;
  // Resets the cells to zero while reusing the memory of earlier fills.
  _cells.assign(static_cast<size_t>(stride) * h, 0.0f);
  const Vector2 origin{static_cast<float>(x0), static_cast<float>(y0)};
  for (const auto& c : contours) {
    const size_t n = c.points.size();
    if (n < 3) continue;
    // Outer contours count +1 and holes -1, whichever way they were drawn.
    bool reverse = (SignedArea(c.points) < 0) != c.hole;
    for (size_t i = 0; i < n; ++i) {
      Vector2 a = c.points[i] - origin, b = c.points[(i + 1) % n] - origin;
      // Swapping the end points turns the contour's winding round without copying it.
      if (reverse) std::swap(a, b);
      AccumulateClipped(a, b, w, h, _cells.data());
    }
  }
  // Paints are defined in user space, so device pixels have to be mapped back.
  const Transform2D toUser = _state.transform.Inverse();
  const bool solid = paint.IsSolid();
  const float opacity = _state.opacity;
  // For a solid paint this one lookup serves the whole fill. At already includes the paint's own
  // opacity, so only the state's is multiplied in.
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
    // Positions are counted in ramp entries. An unscaled horizontal gradient 100 long moves 100 *
    // 255 / 10000 = 2.55 entries per pixel.
    tScale = len2 > 0 ? 255.0f / len2 : 0;
    tStepX = (toUser.a * axis.x + toUser.b * axis.y) * tScale;
  }
  // The linear and direct-copy branches bypass Paint::At, so they must apply the paint's opacity
  // themselves.
  const float rampOpacity = paint._opacity * opacity;
  // An image placed without scaling on whole pixels is copied pixel for pixel.
  const Image* direct = nullptr;
  bool wrap = false;
  int shiftX = 0, shiftY = 0;
  if ((paint._kind == Paint::Kind::Tiled || paint._kind == Paint::Kind::Picture) && paint._image &&
      paint._image->width > 0 && paint._image->height > 0) {
    // Maps device pixels straight to image pixels. Only an identity with a whole-pixel shift
    // allows copying; anything else is sampled through At.
    Transform2D m = paint._toImage * toUser;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    if (std::fabs(m.a - 1) < 1e-5f && std::fabs(m.d - 1) < 1e-5f && std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f &&
        whole(m.e) && whole(m.f)) {
      direct = paint._image.get();
      wrap = paint._kind == Paint::Kind::Tiled;
      // The shift leads from device to image: a picture placed at x = 30 has shiftX = -30.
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
      // Starts at the centre of the first pixel. The extra 0.5 rounds to the nearest entry when t
      // is truncated below.
      Vector2 q = toUser.Apply({x0 + 0.5f, y0 + r + 0.5f}) - paint._p0;
      t = (q.x * axis.x + q.y * axis.y) * tScale + 0.5f;
    }
    // t advances in the loop header, so pixels skipped with continue still move the gradient
    // along.
    for (int j = 0; j < w; ++j, t += tStepX) {
      // Must come before any skip: each cell holds only a change, and the rest of the row depends
      // on the sum.
      acc += row[j];
      // Overlapping pieces can sum past 1 and are capped, which unites them. Two neighbours
      // covering half a pixel each add up to 1 and leave no seam.
      float cov = std::fabs(acc);
      if (cov < 0.5f / 255.0f) continue;
      if (cov > 1) cov = 1;
      if (linear) {
        // Clamped before the cast, so pixels beyond either end take the first or last entry.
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
          // Outside a picture that does not repeat, the target keeps its pixel.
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
      // Less than half a step of an 8-bit channel is dropped.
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
  // The first point is read without a further test below.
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
        // The low bit of k picks the column and the high bit the row. The limit matters for a
        // source one pixel wide or high, whose only line is read twice.
        int sx = std::min(src.width - 1, 2 * x + (k & 1)), sy = std::min(src.height - 1, 2 * y + (k >> 1));
        Color c = UnpackColor(src.At(sx, sy));
        r += c.r * c.a;
        g += c.g * c.a;
        b += c.b * c.a;
        a += c.a;
      }
      // Colour is divided by the summed alpha, alpha by the number of pixels. One opaque red among
      // three clear pixels gives full red at alpha 0.25.
      out.At(x, y) = a > 0 ? PackColor({r / a, g / a, b / a, a / 4}) : 0;
    }
  }
  return out;
}

}  // namespace

void Painter::DrawImage(const Image& image, float x, float y, float w, float h) {
  // A zero width or height would give a placement that cannot be inverted. Negative sizes go
  // through, hence fabs in the scale.
  if (image.width <= 0 || image.height <= 0 || w == 0 || h == 0) return;
  // Shrinking by more than half: average down first so no detail aliases.
  const float scale = _state.transform.MeanScale() * std::sqrt(std::fabs(w * h) / (1.0f * image.width * image.height));
  std::shared_ptr<const Image> source(&image, [](const Image*) {});  // non-owning, lives for this call
  // Each halving doubles the remaining scale. An image of 400 x 400 drawn at 50 x 50 starts at
  // 0.125 and is halved twice, to 100 x 100, leaving the last factor of 0.5 to bilinear sampling.
  for (float s = scale; s < 0.5f && source->width > 1 && source->height > 1; s *= 2) {
    source = std::make_shared<const Image>(HalfSize(*source));
  }
  // Uses the reduced size, so the picture still fills the requested rectangle.
  Transform2D placement = Transform2D::Translation(x, y) * Transform2D::Scaling(w / source->width, h / source->height);
  Fill(Path().AddRect(x, y, w, h), Paint::Picture(source, placement));
}

std::shared_ptr<const Image> MakeTile(int w, int h, const std::function<void(Painter&)>& draw) {
  // Sizes below 1 are raised to 1, so the tile has at least one pixel to repeat. The painter draws
  // straight into it, and callers receive it as read-only, ready for Paint::Tiled.
  auto tile = std::make_shared<Image>(std::max(w, 1), std::max(h, 1));
  Painter painter(*tile);
  if (draw) draw(painter);
  return tile;
}

}  // namespace engine
