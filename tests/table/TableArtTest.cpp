// The drawn art: every sprite the table and the menu load exists, sizes are
// sane, the eight table designs differ from one another, and nothing is drawn
// before it is asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Painter.h"
#include "engine/Resources.h"
#include "table/IconArt.h"
#include "table/TableArt.h"

using engine::Image;

namespace {

// Average colour of a block of pixels.
engine::Color Average(const Image& image, int x0, int y0, int w, int h) {
  // The block must lie inside the image and must not be empty: nothing is clipped, and the sums
  // are divided by w * h. Alpha is ignored and returned as 1.
  float r = 0, g = 0, b = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      engine::Color c = engine::UnpackColor(image.At(x, y));
      r += c.r, g += c.g, b += c.b;
    }
  float n = static_cast<float>(w * h);
  return {r / n, g / n, b / n, 1};
}

// Straight-line distance over red, green and blue, without alpha. Colours 0.1 apart in each
// channel are about 0.17 apart.
float Distance(engine::Color a, engine::Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

TEST(TableArt, EveryFolderTheGameReadsHoldsItsSpritesInOrder) {
  engine::Resources resources;
  TableArt::Register(resources);
  IconArt::Register(resources);
  auto rooms = resources.LoadAllSprites("ingame/rooms");
  // Stops the test here on a wrong count, because the loop below indexes all eight.
  ASSERT_EQ(rooms.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(rooms[static_cast<size_t>(i)]->name, TableArt::FeltPath(i));
    EXPECT_EQ(rooms[static_cast<size_t>(i)]->image->width, TableArt::FeltWidth);
    EXPECT_EQ(rooms[static_cast<size_t>(i)]->image->height, TableArt::FeltHeight);
  }
  EXPECT_EQ(resources.LoadAllSprites("ingame/roomGlows").size(), 1u);
  EXPECT_EQ(resources.LoadAllSprites("examples/rooms").size(), 3u);
  EXPECT_EQ(resources.LoadAllSprites("examples/shoprooms").size(), 5u);
  // Compares pointers: the shop's first room must be the very sprite at index 3 of the full list,
  // not a second drawing of it.
  EXPECT_EQ(resources.LoadAllSprites("examples/shoprooms")[0], rooms[3]);
  auto pictures = resources.LoadAllSprites("Rooms");
  ASSERT_EQ(pictures.size(), 5u);
  EXPECT_EQ(pictures[4]->name, "Rooms/4_Diamond");
  // Dropping the first 8 characters removes the folder, the digit and the underscore:
  // "Rooms/4_Diamond" becomes "Diamond", which must match the room name "Diamond Room".
  for (int k = 0; k < 5; ++k)
    EXPECT_STREQ(TableArt::RoomName(k),
                 (std::string(pictures[static_cast<size_t>(k)]->name.substr(8)) + " Room").c_str());
  for (const std::string& name : IconArt::Names()) {
    SCOPED_TRACE(name);
    engine::SpritePtr sprite = resources.LoadSprite(IconArt::Path(name));
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->image, nullptr);
    EXPECT_GE(sprite->image->width, 16);
    EXPECT_LE(sprite->image->width, 1024);
    EXPECT_GE(sprite->image->height, 16);
    EXPECT_LE(sprite->image->height, 1280);
    int painted = 0;
    // The top byte of a pixel is its alpha, so even a faintly visible pixel counts as painted.
    for (uint32_t px : sprite->image->pixels) painted += (px >> 24) > 0;
    // More than a twentieth must be painted. For 64 x 64 pixels the limit is 4096 / 20 = 204, so
    // 205 painted pixels pass.
    EXPECT_GT(painted, static_cast<int>(sprite->image->pixels.size()) / 20) << "mostly empty";
  }
  EXPECT_EQ(IconArt::Get("NoSuchPiece"), nullptr);
}

// Each felt is drawn once up front, then each pair is compared once, with b starting after a.
TEST(TableArt, TheEightDesignsDifferInClothAndRail) {
  std::vector<Image> felts;
  for (int i = 0; i < TableArt::DesignCount; ++i) felts.push_back(TableArt::DrawFelt(i));
  for (int a = 0; a < TableArt::DesignCount; ++a) {
    for (int b = a + 1; b < TableArt::DesignCount; ++b) {
      SCOPED_TRACE(std::to_string(a) + " vs " + std::to_string(b));
      // Cloth beside the middle, and the rail halfway down the left side.
      float cloth = Distance(Average(felts[a], 120, 300, 60, 60), Average(felts[b], 120, 300, 60, 60));
      float rail = Distance(Average(felts[a], 6, 600, 20, 80), Average(felts[b], 6, 600, 20, 80));
      // The two distances are added, so a pair may share nearly the same cloth if the rails differ
      // enough: 0.02 + 0.11 passes.
      EXPECT_GT(cloth + rail, 0.12f);
    }
  }
  // The middle is lit: the cloth is brighter there than at the corners.
  for (int i = 0; i < TableArt::DesignCount; ++i) {
    // The sum of the three channels stands for brightness. The corner block starts at 60, 60, far
    // enough in to sample a different spot from the rail block above.
    engine::Color middle = Average(felts[i], 330, 380, 60, 60), corner = Average(felts[i], 60, 60, 30, 30);
    EXPECT_GT(middle.r + middle.g + middle.b, corner.r + corner.g + corner.b) << i;
  }
}

// A registered path must be known before its first load, and a second load must return the same
// sprite pointer.
TEST(TableArt, NothingIsDrawnBeforeItIsLoadedAndThenItIsKept) {
  engine::Resources resources;
  TableArt::Register(resources);
  EXPECT_TRUE(resources.HasSprite(TableArt::FeltPath(6)));
  engine::SpritePtr first = resources.LoadSprite(TableArt::FeltPath(6));
  EXPECT_EQ(resources.LoadSprite(TableArt::FeltPath(6)), first);
  // Real art registered first is kept.
  engine::Resources other;
  // An empty sprite is enough, as only its identity is checked. It has to be added before Register
  // runs, since the test is about which of the two stays.
  auto real = std::make_shared<engine::Sprite>();
  other.AddSprite(TableArt::GlowPath(), real);
  TableArt::Register(other);
  EXPECT_EQ(other.LoadSprite(TableArt::GlowPath()), real);
}

}  // namespace
