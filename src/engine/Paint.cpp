/*
 * Turns a paint description into a colour for any user-space point. The factories do the costly
 * work once: gradients become a shared 256-entry ramp, and image placements are inverted so that
 * At can go from user space to image pixels. At then picks by kind, looks up or samples, and
 * applies the opacity to alpha last. Colours are straight alpha throughout; only Sample weights by
 * alpha while it averages.
 */
#include "engine/Paint.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Adding a half rounds to the nearest byte: 0.5 becomes 128.
uint32_t ToByte(float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); }

// Colour ramp of 256 samples for gradient stops sorted by offset.
std::shared_ptr<const std::vector<Paint::RampColor>> MakeRamp(std::vector<GradientStop> stops) {
  auto ramp = std::make_shared<std::vector<Paint::RampColor>>(256);
  if (stops.empty()) stops.push_back({0, Color::Black()});
  // The stable sort keeps stops of equal offset in the given order, which makes hard edges work.
  // With red and then blue both at 0.5, entry 127 (t = 0.498) still runs towards red and entry 128
  // (t = 0.502) starts from blue.
  std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
  for (int i = 0; i < 256; ++i) {
    float t = i / 255.0f;
    Color c;
    if (t <= stops.front().offset) {
      c = stops.front().color;
    } else if (t >= stops.back().offset) {
      c = stops.back().color;
    } else {
      // Finds the first stop at or after t. The last stop lies beyond t in this branch, so k stays
      // in range.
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
  // Pixel centres lie at half coordinates: u = 0.5 gives pixel 0 alone, and u = 1.0 gives equal
  // parts of pixels 0 and 1.
  u -= 0.5f;
  v -= 0.5f;
  const float fu = std::floor(u), fv = std::floor(v);
  const float tx = u - fu, ty = v - fv;
  int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
  int x1 = x0 + 1, y1 = y0 + 1;
  if (wrap) {
    // % keeps the sign in C++, so -1 in a 4-pixel tile needs the second step to become 3.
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
    // Each tap counts by its alpha. Halfway between opaque red and a clear pixel, r / a still
    // gives full red and the result has alpha 0.5.
    const float wa = weights[k] * static_cast<float>(p >> 24);
    r += wa * static_cast<float>(p & 0xFF);
    g += wa * static_cast<float>((p >> 8) & 0xFF);
    b += wa * static_cast<float>((p >> 16) & 0xFF);
    a += wa;
  }
  // Nearly no alpha would mean dividing by almost zero below.
  if (a <= 1e-3f) return Color::Clear();
  const float inv = 1.0f / (a * 255.0f);
  return {r * inv, g * inv, b * inv, a / 255.0f};
}

}  // namespace

// Red sits in the lowest byte: (1, 0.5, 0, 1) packs to 0xFF0080FF.
uint32_t PackColor(Color c) { return ToByte(c.r) | (ToByte(c.g) << 8) | (ToByte(c.b) << 16) | (ToByte(c.a) << 24); }

Color UnpackColor(uint32_t p) {
  return {static_cast<float>(p & 0xFF) / 255.0f, static_cast<float>((p >> 8) & 0xFF) / 255.0f,
          static_cast<float>((p >> 16) & 0xFF) / 255.0f, static_cast<float>(p >> 24) / 255.0f};
}

Color Shade(Color c, float factor) {
  return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
          std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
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
  // At divides by the radius, so it must stay above zero.
  p._radius = std::max(radius, 1e-3f);
  p._ramp = MakeRamp(std::move(stops));
  return p;
}

Paint Paint::Tiled(std::shared_ptr<const Image> tile, const Transform2D& placement) {
  Paint p;
  p._kind = Kind::Tiled;
  p._image = std::move(tile);
  // `placement` leads from image to user space, but At starts from a user-space point and needs
  // the way back.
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
  // Opacities multiply: 0.5 applied twice leaves 0.25. The copy shares the ramp and image.
  p._opacity *= opacity;
  return p;
}

Color Paint::At(Vector2 p) const {
  Color c;
  switch (_kind) {
    case Kind::Solid: c = _color; break;
    case Kind::Linear: {
      Vector2 d = _p1 - _p0;
      float len2 = d.x * d.x + d.y * d.y;
      // Projects the point onto the gradient line. From (0, 0) to (10, 0), the point (2.5, 7)
      // gives t = 25 / 100 and ramp entry 64. Coinciding end points use the first entry.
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
      // The half-pixel margin lets edge pixels whose centre falls just outside still take the
      // border colour, which Sample gets by clamping. Farther out a picture is transparent.
      if (!wrap && (q.x < -0.5f || q.y < -0.5f || q.x > _image->width + 0.5f || q.y > _image->height + 0.5f)) {
        return Color::Clear();
      }
      c = Sample(*_image, q.x, q.y, wrap);
      break;
    }
    case Kind::Function: c = _function ? _function(p) : Color::Clear(); break;
  }
  c.a *= _opacity;
  return c;
}

}  // namespace engine
