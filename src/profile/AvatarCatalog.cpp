#include "profile/AvatarCatalog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

Rgb Scaled(Rgb c, float f) { return {c.r * f, c.g * f, c.b * f}; }

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb FromHsv(float h, float s, float v) {
  h = h - std::floor(h);
  float i = std::floor(h * 6.0f);
  float f = h * 6.0f - i;
  float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  switch (static_cast<int>(i) % 6) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

Rgb Byte(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

const std::array<Rgb, 6> kSkinTones = {Byte(255, 224, 196), Byte(241, 194, 155), Byte(224, 172, 130),
                                       Byte(198, 134, 94),  Byte(161, 102, 67),  Byte(112, 72, 48)};
const std::array<Rgb, 6> kHairColours = {Byte(35, 30, 30),   Byte(78, 52, 36),   Byte(124, 82, 50),
                                         Byte(168, 78, 42),  Byte(222, 186, 112), Byte(168, 168, 174)};
const Rgb kGold = Byte(232, 186, 64);
const Rgb kDark = Byte(40, 32, 32);
const Rgb kMouth = Byte(150, 60, 62);

struct Style {
  AvatarCatalog::Kind kind;
  bool female = false;
  int hairStyle = 0;
  bool beard = false;
  int accessory = -1;  // shop avatars only
  Rgb background, edge, shirt, skin, hair, accent;
};

Style StyleFor(AvatarCatalog::Kind kind, int index) {
  Style s;
  s.kind = kind;
  int i = std::max(index, 0);
  // Golden-ratio steps keep neighbouring indexes far apart on the colour wheel.
  float offset = kind == AvatarCatalog::Kind::Male ? 0.58f : kind == AvatarCatalog::Kind::Female ? 0.02f : 0.31f;
  float hue = offset + i * 0.61803398f;
  s.background = FromHsv(hue, 0.38f, 0.93f);
  s.edge = FromHsv(hue, 0.5f, 0.72f);
  s.shirt = FromHsv(hue + 0.47f, 0.55f, 0.62f);
  s.accent = FromHsv(hue + 0.25f, 0.7f, 0.85f);
  switch (kind) {
    case AvatarCatalog::Kind::Male:
      s.hairStyle = i % 4;
      s.beard = i % 5 == 3;
      s.skin = kSkinTones[(i * 5) % 6];
      s.hair = kHairColours[(i * 7 + 1) % 6];
      break;
    case AvatarCatalog::Kind::Female:
      s.female = true;
      s.hairStyle = i % 4;
      s.skin = kSkinTones[(i * 5 + 2) % 6];
      s.hair = kHairColours[(i * 7 + 3) % 5];  // no grey
      break;
    case AvatarCatalog::Kind::Shop:
      s.female = i % 2 == 1;
      s.hairStyle = (i / 2) % 4;
      s.skin = kSkinTones[(i * 3 + 1) % 6];
      s.hair = kHairColours[(i * 5) % 5];
      s.accessory = i % 4;
      break;
  }
  return s;
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  float dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

bool InCircle(float x, float y, float cx, float cy, float r) { return InEllipse(x, y, cx, cy, r, r); }

// Curls: small circles along an arc around the head, from angle a0 to a1 (degrees, 0 = right, y down).
struct Curls {
  std::vector<std::array<float, 2>> centres;
  float radius = 0;
  Curls(float arcRadius, float curlRadius, float a0, float a1) : radius(curlRadius) {
    constexpr float kPi = 3.14159265f;
    for (float a = a0; a <= a1; a += 22.0f)
      centres.push_back({64 + arcRadius * std::cos(a * kPi / 180.0f), 57 + arcRadius * std::sin(a * kPi / 180.0f)});
  }
  bool Contains(float x, float y) const {
    for (const auto& c : centres)
      if (InCircle(x, y, c[0], c[1], radius)) return true;
    return false;
  }
};

const Curls kLongCurls(25, 9.5f, 150, 390);
const Curls kShortCurls(21, 8, 190, 350);

bool InBackHair(const Style& s, float x, float y) {
  if (!s.female) return false;
  switch (s.hairStyle) {
    case 0: return InEllipse(x, y, 64, 56, 28, 31) || (x >= 37 && x <= 91 && y >= 56 && y <= 102);
    case 1: return InEllipse(x, y, 64, 56, 28, 30) || (x >= 37 && x <= 91 && y >= 56 && y <= 82);
    case 2: return InCircle(x, y, 64, 27, 11);
    default: return kLongCurls.Contains(x, y) || (x >= 40 && x <= 88 && y >= 56 && y <= 96);
  }
}

bool InTopHair(const Style& s, float x, float y) {
  if (s.female) {
    switch (s.hairStyle) {
      case 0: return InEllipse(x, y, 64, 52, 24, 22) && y < 44 + (x - 40) * 0.18f;
      case 1: return InEllipse(x, y, 64, 52, 24, 22) && y < 47;
      case 2: return InEllipse(x, y, 64, 53, 23, 22) && y < 43;
      default: return InEllipse(x, y, 64, 52, 24, 22) && y < 42;
    }
  }
  switch (s.hairStyle) {
    case 0:
      return InEllipse(x, y, 64, 54, 23, 24) && (y < 46 || (std::fabs(x - 64) > 19 && y < 60));
    case 1: return InEllipse(x, y, 64, 53, 24, 24) && y < 44 + (x - 40) * 0.12f;
    case 2: return InEllipse(x, y, 64, 56, 22, 26) && y < 41;
    default: return kShortCurls.Contains(x, y);
  }
}

bool InAccessory(const Style& s, float x, float y, Rgb& colour) {
  switch (s.accessory) {
    case 0: {  // crown
      bool band = x >= 46 && x <= 82 && y >= 26 && y <= 34;
      bool spike = false;
      for (float cx : {48.0f, 64.0f, 80.0f})
        if (y >= 14 && y < 26 && std::fabs(x - cx) < (y - 14) * 0.5f) spike = true;
      colour = kGold;
      return band || spike;
    }
    case 1:  // sunglasses
      colour = kDark;
      return InEllipse(x, y, 55, 60, 8, 5.5f) || InEllipse(x, y, 73, 60, 8, 5.5f) ||
             (x >= 60 && x <= 68 && y >= 58 && y <= 60);
    case 2:  // cap
      colour = s.accent;
      return (InEllipse(x, y, 64, 48, 25, 18) && y < 44) || (x >= 60 && x <= 96 && y >= 40 && y <= 45);
    case 3:  // headphones
      colour = Scaled(s.accent, 0.8f);
      return (InEllipse(x, y, 64, 56, 29, 31) && !InEllipse(x, y, 64, 56, 25, 27) && y < 50) ||
             InEllipse(x, y, 40, 62, 5.5f, 9) || InEllipse(x, y, 88, 62, 5.5f, 9);
    default: return false;
  }
}

// The colour at one point, or nothing outside the disc.
bool Sample(const Style& s, float x, float y, Rgb& out) {
  float d = std::sqrt((x - 64) * (x - 64) + (y - 64) * (y - 64));
  if (d > 62.0f) return false;
  if (d > 58.5f) {
    out = s.kind == AvatarCatalog::Kind::Shop ? kGold : s.edge;
    return true;
  }
  Rgb c = Mix(s.background, Rgb{1, 1, 1}, std::clamp((64 - y) / 160.0f, 0.0f, 0.3f));
  if (InBackHair(s, x, y)) c = s.hair;
  if (InEllipse(x, y, 64, 134, 46, 42)) c = s.shirt;
  if (x >= 56 && x <= 72 && y >= 74 && y <= 96) c = Scaled(s.skin, 0.9f);
  if (y >= 93 && y <= 106 && std::fabs(x - 64) < (106 - y) * 0.7f) c = Scaled(s.skin, 0.9f);
  if (InCircle(x, y, 43, 59, 4.5f) || InCircle(x, y, 85, 59, 4.5f)) c = Scaled(s.skin, 0.94f);
  if (InEllipse(x, y, 64, 57, 21, 25)) {
    c = s.skin;
    if (s.beard && y > 66 && InEllipse(x, y, 64, 60, 21, 22.5f)) c = s.hair;
    if (InCircle(x, y, 56, 59, 2.4f) || InCircle(x, y, 72, 59, 2.4f)) c = kDark;
    float m = std::sqrt((x - 64) * (x - 64) + (y - 63) * (y - 63));
    if (m >= 8.0f && m <= 9.6f && y > 69.5f) c = kMouth;
    if (s.female && (InCircle(x, y, 52, 67, 3.5f) || InCircle(x, y, 76, 67, 3.5f)))
      c = Mix(c, Byte(240, 120, 130), 0.35f);
  }
  if (InTopHair(s, x, y)) c = s.hair;
  Rgb accessory;
  if (InAccessory(s, x, y, accessory)) c = accessory;
  out = c;
  return true;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

int AvatarCatalog::Count(Kind kind) {
  switch (kind) {
    case Kind::Male: return MaleCount;
    case Kind::Female: return FemaleCount;
    case Kind::Shop: return ShopCount;
  }
  return 0;
}

std::string AvatarCatalog::Path(Kind kind, int index) {
  const char* folder = kind == Kind::Male ? "Male" : kind == Kind::Female ? "Female" : "Shop";
  char number[16];
  std::snprintf(number, sizeof number, "%02d", index);
  return std::string("Avatars/") + folder + "/" + number;
}

engine::Image AvatarCatalog::DrawPortrait(Kind kind, int index) {
  const Style style = StyleFor(kind, index);
  constexpr int n = PortraitSize;
  // One sample at every pixel centre; pixels on an edge (a neighbour looks
  // different) are smoothed with four samples.
  std::vector<Rgb> centreColours(static_cast<size_t>(n) * n);
  std::vector<uint8_t> insideFlags(static_cast<size_t>(n) * n);
  Rgb* centre = centreColours.data();
  uint8_t* inside = insideFlags.data();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) inside[y * n + x] = Sample(style, x + 0.5f, y + 0.5f, centre[y * n + x]);

  auto differs = [centre, inside](int a, int b) {
    if (inside[a] != inside[b]) return true;
    if (!inside[a]) return false;
    const Rgb &p = centre[a], &q = centre[b];
    return std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) > 0.03f;
  };
  auto pack = [](Rgb c, float alpha) {
    return (uint32_t{ToByte(alpha)} << 24) | (uint32_t{ToByte(c.b)} << 16) | (uint32_t{ToByte(c.g)} << 8) |
           ToByte(c.r);
  };

  static constexpr float kOffsets[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
  engine::Image image(n, n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const int i = y * n + x;
      bool edge = (x > 0 && differs(i, i - 1)) || (x + 1 < n && differs(i, i + 1)) || (y > 0 && differs(i, i - n)) ||
                  (y + 1 < n && differs(i, i + n));
      if (!edge) {
        if (inside[i]) image.At(x, y) = pack(centre[i], 1.0f);
        continue;
      }
      Rgb sum;
      int hits = 0;
      for (const auto& o : kOffsets) {
        Rgb c;
        if (Sample(style, x + o[0], y + o[1], c)) {
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
          ++hits;
        }
      }
      if (hits > 0) image.At(x, y) = pack(Scaled(sum, 1.0f / hits), hits / 4.0f);
    }
  }
  return image;
}

void AvatarCatalog::Register(engine::Resources& resources) {
  for (Kind kind : {Kind::Male, Kind::Female, Kind::Shop}) {
    for (int i = 0; i < Count(kind); ++i) {
      std::string path = Path(kind, i);
      if (resources.HasSprite(path)) continue;
      resources.AddSpriteFactory(path, [kind, i, path] {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = path;
        sprite->image = std::make_shared<const engine::Image>(DrawPortrait(kind, i));
        return engine::SpritePtr(sprite);
      });
    }
  }
}

std::vector<engine::SpritePtr> AvatarCatalog::Load(Kind kind, engine::Resources& resources) {
  Register(resources);
  std::vector<engine::SpritePtr> sprites;
  sprites.reserve(Count(kind));
  for (int i = 0; i < Count(kind); ++i) sprites.push_back(resources.LoadSprite(Path(kind, i)));
  return sprites;
}
