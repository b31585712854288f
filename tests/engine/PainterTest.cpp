// The anti-aliased painter that generated art is drawn with: coverage,
// blending, overlapping and cut-out contours, gradients.
#include <gtest/gtest.h>

#include "engine/Painter.h"

using engine::Color;
using engine::Image;
using engine::Painter;
using engine::Path;
using engine::Vector2;

namespace {

// Channels run from 0 to 1, which lets blends be compared within a tolerance; the exact checks
// read the packed value through At.
Color PixelAt(const Image& img, int x, int y) { return engine::UnpackColor(img.At(x, y)); }

TEST(Painter, FilledCircleCoversItsCentreAndNotItsCorner) {
  Image img(20, 20);
  Painter p(img);
  p.FillCircle({10, 10}, 8, Color::White());
  EXPECT_EQ(img.At(10, 10), 0xFFFFFFFFu);
  // A new image starts as all zeros, so 0 means that no paint reached the pixel.
  EXPECT_EQ(img.At(0, 0), 0u);
  EXPECT_EQ(img.At(19, 19), 0u);
  // The rim is partly covered.
  float rim = PixelAt(img, 17, 10).a;
  EXPECT_GT(rim, 0.1f);
  EXPECT_LT(rim, 0.9f);
}

TEST(Painter, HalfTransparentFillsBlendSourceOver) {
  Image img(4, 4);
  Painter p(img);
  p.FillRect(0, 0, 4, 4, Color(1, 0, 0, 0.5f));
  Color once = PixelAt(img, 1, 1);
  // Red stays at 1 under half alpha: colour is kept apart from alpha, not multiplied by it.
  EXPECT_NEAR(once.r, 1, 1 / 255.0f);
  EXPECT_NEAR(once.a, 0.5f, 1 / 255.0f);
  p.FillRect(0, 0, 4, 4, Color(0, 0, 1, 0.5f));
  Color twice = PixelAt(img, 1, 1);
  // Source over: alpha is 0.5 + 0.5 * 0.5 = 0.75. Red keeps 0.25 / 0.75, a third, and blue gets
  // 0.5 / 0.75, two thirds.
  EXPECT_NEAR(twice.a, 0.75f, 2 / 255.0f);
  EXPECT_NEAR(twice.r, 1 / 3.0f, 2 / 255.0f);
  EXPECT_NEAR(twice.b, 2 / 3.0f, 2 / 255.0f);
}

TEST(Painter, CoverageIsExactAreaAndClippedAtTheImageEdge) {
  struct Case {
    const char* what;
    float x, y, w, h;
    int px, py;
    float alpha;
  };
  // The edges decide each alpha. A width of 2.5 covers half of pixel 2, and -10 + 15 ends at 5, so
  // pixel 4 is full and pixel 5 empty.
  const Case cases[] = {
      {"half a pixel column", 0, 0, 2.5f, 4, 2, 1, 0.5f},
      {"quarter of a pixel", 1.5f, 1.5f, 0.5f, 0.5f, 1, 1, 0.25f},
      {"reaching in from outside the image", -10, -10, 15, 15, 4, 4, 1},
      {"stopping short of the edge pixel", -10, -10, 15, 15, 5, 5, 0},
      {"running past the right edge", 6, 0, 100, 8, 7, 3, 1},
  };
  for (const Case& c : cases) {
    // A clear image for each case: opaque white on it leaves an alpha equal to the coverage.
    Image img(8, 8);
    Painter p(img);
    p.FillRect(c.x, c.y, c.w, c.h, Color::White());
    EXPECT_NEAR(PixelAt(img, c.px, c.py).a, c.alpha, 1.5f / 255.0f) << c.what;
  }
}

TEST(Painter, OverlapsUniteHolesCutAndConcaveShapesKeepTheirNotch) {
  Image img(40, 40);
  Painter p(img);
  // A stroke's pieces overlap at the corner yet blend only once.
  Vector2 corner[3] = {{4, 30}, {20, 30}, {20, 36}};
  p.StrokePolyline(corner, 3, Color(0, 0, 0, 0.5f));
  // The point where both pieces meet. Blended one after the other they would give 0.75 here, not
  // the 0.5 of the plain stretch at x = 12.
  EXPECT_NEAR(PixelAt(img, 20, 30).a, 0.5f, 2 / 255.0f);
  EXPECT_NEAR(PixelAt(img, 12, 30).a, 0.5f, 2 / 255.0f);
  // A ring: the hole stays clear.
  Path ring;
  ring.AddCircle({10, 10}, 8).AddCircle({10, 10}, 4).Hole();
  p.Fill(ring, Color::White());
  EXPECT_EQ(img.At(10, 10), 0u);
  // Between 5 and just over 6 from the centre, so between the hole's radius 4 and the outer 8.
  EXPECT_EQ(img.At(10, 4), 0xFFFFFFFFu);
  // An L-shaped polygon leaves its inner corner empty.
  Vector2 ell[6] = {{24, 2}, {28, 2}, {28, 14}, {38, 14}, {38, 18}, {24, 18}};
  p.FillPolygon(ell, Color::White());
  EXPECT_EQ(img.At(26, 8), 0xFFFFFFFFu);
  // Inside the shape's bounding box, but right of the upright, which ends at x = 28, and above the
  // foot, which starts at y = 14.
  EXPECT_EQ(img.At(34, 8), 0u);
}

TEST(Painter, GradientsRunFromTheirFirstToTheirLastColour) {
  Image img(32, 4);
  Painter p(img);
  p.FillRect(0, 0, 32, 4, engine::Paint::Linear({0, 0}, {32, 0}, Color(1, 0, 0), Color(0, 0, 1)));
  // A pixel spans 1/32 of the run, so even the end pixels may hold a little of the other colour.
  EXPECT_GT(PixelAt(img, 0, 1).r, 0.9f);
  EXPECT_GT(PixelAt(img, 31, 1).b, 0.9f);
  Color mid = PixelAt(img, 16, 1);
  // Pixel 16 starts exactly half way along the 32 units; the tolerance allows for where within the
  // pixel the colour is taken.
  EXPECT_NEAR(mid.r, 0.5f, 0.05f);
  EXPECT_NEAR(mid.b, 0.5f, 0.05f);
}

}  // namespace
