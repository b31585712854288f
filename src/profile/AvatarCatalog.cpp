/*
 * Draws the avatar portraits in code and offers them as sprites under fixed paths. StyleFor turns
 * a kind and an index into a Style by plain arithmetic, so the same avatar looks the same on
 * repeated calls. Figure paints that Style back to front on a 128 pixel square, and DrawPortrait
 * trims the square to a disc inside a ring. Register stores factories that remember kind and
 * index, and Load registers before it asks for the sprites.
 */
#include "profile/AvatarCatalog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/Painter.h"

using namespace engine::art;

namespace {

Color Scaled(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Hue is counted in whole turns and only its fraction matters, so callers may add offsets freely.
// The fraction picks one of six sectors, and `f` is the place within it. The background of male
// avatar 0 has hue 0.58, saturation 0.38 and value 0.93: 0.58 * 6 = 3.48 gives sector 3 and f =
// 0.48, hence p = 0.577, q = 0.760 and a light blue.
Color FromHsv(float h, float s, float v) {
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

const std::array<Color, 6> kSkinTones = {Color::Rgb(255, 224, 196), Color::Rgb(241, 194, 155),
                                         Color::Rgb(224, 172, 130), Color::Rgb(198, 134, 94),
                                         Color::Rgb(161, 102, 67),  Color::Rgb(112, 72, 48)};
// The grey must stay last: a remainder by 5 instead of 6 leaves it out, so a new colour goes
// before it and the divisors in StyleFor follow.
const std::array<Color, 6> kHairColours = {Color::Rgb(35, 30, 30),    Color::Rgb(78, 52, 36),
                                           Color::Rgb(124, 82, 50),   Color::Rgb(168, 78, 42),
                                           Color::Rgb(222, 186, 112), Color::Rgb(168, 168, 174)};
constexpr Color kGold = Color::Rgb(232, 186, 64);
constexpr Color kDark = Color::Rgb(40, 32, 32);
constexpr Color kMouth = Color::Rgb(150, 60, 62);
constexpr Color kBlush = Color::Rgb(240, 120, 130);

struct Style {
  AvatarCatalog::Kind kind;
  bool female = false;
  int hairStyle = 0;
  bool beard = false;
  int accessory = -1;  // shop avatars only
  Color background, edge, shirt, skin, hair, accent;
};

Style StyleFor(AvatarCatalog::Kind kind, int index) {
  Style s;
  s.kind = kind;
  // A negative index counts as 0, which keeps the remainders below from going negative and reading
  // outside the colour tables.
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
      // The features repeat at different intervals, so their mix changes along the list: hair
      // style after 4, beard after 5, skin and hair colour after 6. Index 3 gets style 3, a beard,
      // skin 15 % 6 = 3 and hair 22 % 6 = 4.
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

// The part of an ellipse above the line through `on` with slope `slope`
// (y grows downwards): a fringe cut straight or aslant.
Path EllipseAbove(Vector2 c, float rx, float ry, Vector2 on, float slope) {
  constexpr int kSteps = 96;
  // Negative above the line. With slope 0 the x of `on` drops out, so a level cut can pass 0 for
  // it.
  auto below = [&](Vector2 p) { return p.y - (on.y + (p.x - on.x) * slope); };
  std::vector<Vector2> kept;
  Vector2 prev{c.x + rx, c.y};
  for (int k = 1; k <= kSteps; ++k) {
    float a = k * 2 * engine::Pi / kSteps;
    Vector2 p{c.x + rx * std::cos(a), c.y + ry * std::sin(a)};
    float dp = below(prev), dq = below(p);
    if (dp < 0) kept.push_back(prev);
    // An edge that crosses the line adds the crossing point. With dp = -3 and dq = 1 it lies -3 /
    // -4 = 0.75 of the way to `p`. The signs differ here, so the divisor cannot be zero.
    if ((dp < 0) != (dq < 0)) kept.push_back(prev + (p - prev) * (dp / (dp - dq)));
    prev = p;
  }
  return Path().AddPolygon(kept);
}

// Small circles along an arc around the head centre (64, 57), from angle a0
// to a1 in degrees (0 = right, y down), united into one curly outline.
Path Curls(float arcRadius, float curlRadius, float a0, float a1) {
  Path p;
  // The end angle is a limit that need not be reached: 190 to 350 gives eight circles, the last at
  // 344. The step must stay small enough for neighbours to overlap; at arc radius 21 the centres
  // are about 8 apart, against curls 16 wide.
  for (float a = a0; a <= a1; a += 22.0f) {
    float t = a * engine::Pi / 180.0f;
    p.AddCircle({64 + arcRadius * std::cos(t), 57 + arcRadius * std::sin(t)}, curlRadius);
  }
  return p;
}

// Save and Restore confine the clip to this one fill; without them later drawing would be cut to
// the same rectangle.
void FillClipped(Painter& p, const Path& path, const Paint& paint, float x, float y, float w, float h) {
  p.Save();
  p.ClipRect(x, y, w, h);
  p.Fill(path, paint);
  p.Restore();
}

void BackHair(Painter& p, const Style& s) {
  if (!s.female) return;
  Path hair;
  switch (s.hairStyle) {
    case 0: hair.AddEllipse({64, 56}, 28, 31).AddRoundedRect(37, 56, 54, 46, 5); break;
    case 1: hair.AddEllipse({64, 56}, 28, 30).AddRoundedRect(37, 56, 54, 26, 6); break;
    case 2: hair.AddCircle({64, 27}, 11); break;
    default: hair = Curls(25, 9.5f, 150, 390).AddRoundedRect(40, 56, 48, 40, 6); break;
  }
  p.Fill(hair, s.hair);
}

void TopHair(Painter& p, const Style& s) {
  if (s.female) {
    switch (s.hairStyle) {
      case 0: p.Fill(EllipseAbove({64, 52}, 24, 22, {40, 44}, 0.18f), s.hair); break;
      case 1: p.Fill(EllipseAbove({64, 52}, 24, 22, {0, 47}, 0), s.hair); break;
      case 2: p.Fill(EllipseAbove({64, 53}, 23, 22, {0, 43}, 0), s.hair); break;
      default: p.Fill(EllipseAbove({64, 52}, 24, 22, {0, 42}, 0), s.hair); break;
    }
    return;
  }
  switch (s.hairStyle) {
    case 0: {
      // Short on top, down to the ears at the sides.
      const Path head = Path().AddEllipse({64, 54}, 23, 24);
      // One ellipse is filled through three windows: the full width above y = 46, then a strip on
      // either side down to y = 60. The gap from x = 45 to 83 leaves the face free.
      FillClipped(p, head, s.hair, 0, 0, 128, 46);
      FillClipped(p, head, s.hair, 0, 46, 45, 14);
      FillClipped(p, head, s.hair, 83, 46, 45, 14);
      break;
    }
    case 1: p.Fill(EllipseAbove({64, 53}, 24, 24, {40, 44}, 0.12f), s.hair); break;
    case 2: p.Fill(EllipseAbove({64, 56}, 22, 26, {0, 41}, 0), s.hair); break;
    default: p.Fill(Curls(21, 8, 190, 350), s.hair); break;
  }
}

void Accessory(Painter& p, const Style& s) {
  switch (s.accessory) {
    case 0: {  // crown
      Path crown;
      crown.AddRect(46, 26, 36, 8);
      for (float x : {48.0f, 64.0f, 80.0f}) {
        Vector2 spike[3] = {{x - 6, 26.5f}, {x, 14}, {x + 6, 26.5f}};
        crown.AddPolygon(spike);
      }
      p.Fill(crown, Paint::Linear({0, 14}, {0, 34}, Color::Lerp(kGold, Color::White(), 0.3f), Scaled(kGold, 0.85f)));
      p.FillRect(46, 31, 36, 1.2f, Scaled(kGold, 0.7f));
      p.FillCircle({55, 29}, 1.7f, Color::Rgb(200, 40, 60));
      p.FillCircle({64, 29}, 1.9f, Color::Rgb(40, 110, 210));
      p.FillCircle({73, 29}, 1.7f, Color::Rgb(200, 40, 60));
      break;
    }
    case 1: {  // sunglasses
      Path glasses;
      glasses.AddEllipse({55, 60}, 8, 5.5f).AddEllipse({73, 60}, 8, 5.5f).AddRect(60, 58, 8, 2);
      p.Fill(glasses, kDark);
      for (float x : {51.5f, 69.5f}) p.DrawLine({x, 58.5f}, {x + 3, 57}, 1.1f, Color::White().WithAlpha(0.35f));
      break;
    }
    case 2:  // cap
      p.Fill(EllipseAbove({64, 48}, 25, 18, {0, 44}, 0).AddRoundedRect(60, 40, 36, 5, 2.5f), s.accent);
      p.FillRect(39.5f, 42.5f, 24, 1.5f, Scaled(s.accent, 0.8f));
      p.FillCircle({64, 30.5f}, 1.8f, Scaled(s.accent, 0.8f));
      break;
    case 3: {  // headphones
      const Color colour = Scaled(s.accent, 0.8f);
      // The inner ellipse is cut out of the outer one, which leaves a band 4 pixels thick; the
      // clip at y = 50 keeps only its arch over the head.
      FillClipped(p, Path().AddEllipse({64, 56}, 29, 31).AddEllipse({64, 56}, 25, 27).Hole(), colour, 0, 0, 128, 50);
      p.FillEllipse({40, 62}, 5.5f, 9, colour);
      p.FillEllipse({88, 62}, 5.5f, 9, colour);
      p.FillEllipse({39, 59}, 1.6f, 4, Color::White().WithAlpha(0.3f));
      p.FillEllipse({87, 59}, 1.6f, 4, Color::White().WithAlpha(0.3f));
      break;
    }
    default: break;
  }
}

// Everything inside the ring, on a square layer the disc is then filled with.
void Figure(Painter& p, const Style& s) {
  // A sky a little lighter towards the top.
  p.FillRect(0, 0, 128, 128,
             Paint::Linear({0, 16}, {0, 64}, Color::Lerp(s.background, Color::White(), 0.3f), s.background));
  // Later fills cover earlier ones, so the order of these calls is the layering, from the back
  // hair to the accessory. The beard, for one, has to come before the mouth or it would hide the
  // smile.
  BackHair(p, s);
  p.FillEllipse({64, 134}, 46, 42, s.shirt);
  // Neck with the shirt's V opening.
  Vector2 opening[3] = {{54.9f, 93}, {73.1f, 93}, {64, 106}};
  p.Fill(Path().AddRect(56, 74, 16, 22).AddPolygon(opening), Scaled(s.skin, 0.9f));
  // The ears are centred on the sides of the head ellipse, x = 43 and 85, so the head drawn next
  // covers their inner halves.
  p.FillCircle({43, 59}, 4.5f, Scaled(s.skin, 0.94f));
  p.FillCircle({85, 59}, 4.5f, Scaled(s.skin, 0.94f));
  p.FillEllipse({64, 57}, 21, 25, s.skin);
  if (s.beard) FillClipped(p, Path().AddEllipse({64, 60}, 21, 22.5f), s.hair, 0, 66, 128, 62);
  for (float x : {56.0f, 72.0f}) {
    p.FillCircle({x, 59}, 2.4f, kDark);
    p.FillCircle({x + 0.8f, 58.2f}, 0.7f, Color::White().WithAlpha(0.8f));
  }
  // A smile: the lower part of a circle around (64, 63).
  std::vector<Vector2> smile;
  // Thirteen points from 47.6 to 132.4 degrees; k = 6 falls on 90 degrees, the lowest point of the
  // smile at y = 71.8.
  for (int k = 0; k <= 12; ++k) {
    float a = (47.6f + k * (132.4f - 47.6f) / 12) * engine::Pi / 180.0f;
    smile.push_back({64 + 8.8f * std::cos(a), 63 + 8.8f * std::sin(a)});
  }
  p.StrokePolyline(smile, 1.6f, kMouth);
  if (s.female) {
    for (float x : {52.0f, 76.0f})
      p.FillCircle({x, 67}, 4, Paint::Radial({x, 67}, 4, kBlush.WithAlpha(0.45f), kBlush.WithAlpha(0)));
  }
  TopHair(p, s);
  Accessory(p, s);
}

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
  static_assert(n == 128, "the portrait is laid out on a 128 pixel square");
  auto figure = engine::MakeTile(n, n, [&style](Painter& p) { Figure(p, style); });
  engine::Image image(n, n);
  Painter p(image);
  const Vector2 centre{64, 64};
  const Paint ring = kind == Kind::Shop ? Paint::Linear({0, 2}, {0, 126}, Color::Lerp(kGold, Color::White(), 0.35f),
                                                        Scaled(kGold, 0.8f))
                                        : Paint(style.edge);
  p.FillCircle(centre, 62, ring);
  // The square figure serves as the fill of this circle, so the circle's edge trims it. Radius
  // 58.5 inside 62 leaves 3.5 pixels of ring in sight.
  p.FillCircle(centre, 58.5f, Paint::Picture(figure));
  return image;
}

// The factories outlive the loops here, so they capture kind, index and path by value; a reference
// to `i` would dangle.
void AvatarCatalog::Register(engine::Resources& resources) {
  for (Kind kind : {Kind::Male, Kind::Female, Kind::Shop}) {
    for (int i = 0; i < Count(kind); ++i) {
      std::string path = Path(kind, i);
      if (resources.HasSprite(path)) continue;
      // Only the portraits on show are drawn (the menu shows one of them).
      resources.AddSpriteFactory(
          path, [kind, i, path] { return engine::MakeLazySprite(path, [kind, i] { return DrawPortrait(kind, i); }); });
    }
  }
}

std::vector<engine::SpritePtr> AvatarCatalog::Load(Kind kind, engine::Resources& resources) {
  // Registers all three kinds, not only the one asked for, so that LoadSprite finds a factory
  // where there is no art.
  Register(resources);
  std::vector<engine::SpritePtr> sprites;
  sprites.reserve(Count(kind));
  for (int i = 0; i < Count(kind); ++i) sprites.push_back(resources.LoadSprite(Path(kind, i)));
  return sprites;
}
