/*
 * Draws the application icon at several sizes and samples single pixels to check its outline and
 * its content. PixelAt turns fractions of the width and height into a pixel, so one list of sample
 * points serves each size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "AppIcon.h"
#include "engine/Paint.h"

namespace {

// Fractions have to stay below 1: 0.99 of 16 is 15.84, cut to 15, the last column, while 1.0 would
// give 16, outside the image.
engine::Color PixelAt(const engine::Image& image, float fx, float fy) {
  return engine::UnpackColor(image.At(static_cast<int>(fx * image.width), static_cast<int>(fy * image.height)));
}

}  // namespace

TEST(AppIcon, EverySizeIsARoundedPlateFilledEdgeToEdge) {
  for (int size : {16, 48, 256}) {
    SCOPED_TRACE(size);
    engine::Image icon = AppIcon::Draw(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {0.99f, 0.0f}, {0.0f, 0.99f}, {0.99f, 0.99f}})
      EXPECT_LT(PixelAt(icon, x, y).a, 0.1f) << "corner " << x << "," << y;
    for (auto [x, y] : {std::pair{0.5f, 0.5f}, {0.12f, 0.5f}, {0.88f, 0.5f}, {0.5f, 0.12f}, {0.5f, 0.88f}})
      EXPECT_GT(PixelAt(icon, x, y).a, 0.9f) << "inside " << x << "," << y;
  }
}

TEST(AppIcon, ShowsTheFanOfCardsOnThePlate) {
  engine::Image icon = AppIcon::Draw(256);
  int paper = 0;
  for (uint32_t pixel : icon.pixels) {
    engine::Color c = engine::UnpackColor(pixel);
    if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++paper;
  }
  // The plate is purple and gold; only the cards' faces are near white.
  EXPECT_GT(paper, static_cast<int>(icon.pixels.size() / 10));
}
