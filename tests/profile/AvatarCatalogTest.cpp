// The generated avatar portraits: their paths, their disc shape, the shop
// avatars' gold ring, and real art registered first being kept.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/Painter.h"
#include "engine/Resources.h"
#include "profile/AvatarCatalog.h"

using engine::Color;
using Kind = AvatarCatalog::Kind;

namespace {

// Turns a packed pixel into float channels from 0 to 1, which is why opaque is compared with 1
// below and not with 255.
Color PixelAt(const engine::Image& img, int x, int y) { return engine::UnpackColor(img.At(x, y)); }

TEST(AvatarCatalog, EveryKindLoadsInIndexOrderUnderItsStablePath) {
  struct Case {
    Kind kind;
    int count;
    const char* last;
  };
  // Indexes count from 0 and are padded to two digits, so the last of 4 shop avatars is "03".
  // Pinning the last path fixes both the count and the format.
  const Case cases[] = {
      {Kind::Male, 32, "Avatars/Male/31"}, {Kind::Female, 42, "Avatars/Female/41"}, {Kind::Shop, 4, "Avatars/Shop/03"}};
  engine::Resources resources;
  for (const Case& c : cases) {
    EXPECT_EQ(AvatarCatalog::Count(c.kind), c.count);
    EXPECT_EQ(AvatarCatalog::Path(c.kind, c.count - 1), c.last);
    auto sprites = AvatarCatalog::Load(c.kind, resources);
    // Fatal on purpose: the loop below indexes the vector up to the expected count.
    ASSERT_EQ(sprites.size(), static_cast<size_t>(c.count)) << c.last;
    for (int i = 0; i < c.count; ++i) {
      ASSERT_TRUE(sprites[i] && sprites[i]->image) << c.last << " " << i;
      EXPECT_EQ(sprites[i]->name, AvatarCatalog::Path(c.kind, i));
      EXPECT_EQ(sprites[i]->image->width, AvatarCatalog::PortraitSize);
      EXPECT_EQ(sprites[i]->image->height, AvatarCatalog::PortraitSize);
    }
  }
}

TEST(AvatarCatalog, PortraitsAreSmoothDiscsAndNoTwoAreAlike) {
  // Whole pixel arrays go into the set, so two identical portraits collapse into one entry and the
  // set ends up smaller than `count`, which runs on across the three kinds to 32 + 42 + 4 = 78.
  std::set<std::vector<uint32_t>> seen;
  int count = 0;
  for (Kind kind : {Kind::Male, Kind::Female, Kind::Shop}) {
    for (int i = 0; i < AvatarCatalog::Count(kind); ++i, ++count) {
      const engine::Image img = AvatarCatalog::DrawPortrait(kind, i);
      seen.insert(img.pixels);
      // Clear outside the disc, opaque inside it, and partly covered on its rim.
      EXPECT_EQ(PixelAt(img, 0, 0).a, 0) << count;
      EXPECT_EQ(PixelAt(img, 127, 127).a, 0) << count;
      EXPECT_EQ(PixelAt(img, 64, 64).a, 1) << count;
      EXPECT_EQ(PixelAt(img, 64, 3).a, 1) << count;
      int partial = 0;
      // Alpha is the top byte of a packed pixel. Values strictly between 0 and 255 are the
      // smoothed edge; a hard-edged disc would have none.
      for (uint32_t px : img.pixels) partial += (px >> 24) > 0 && (px >> 24) < 255;
      EXPECT_GT(partial, 200) << count;  // the rim is some 390 pixels round
    }
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(count));
}

TEST(AvatarCatalog, ShopAvatarsWearAGoldRing) {
  for (int i = 0; i < AvatarCatalog::ShopCount; ++i) {
    const engine::Image img = AvatarCatalog::DrawPortrait(Kind::Shop, i);
    // Top, left, right and bottom of the ring, each 4 pixels in from the border of a 128-pixel
    // portrait (127 - 4 = 123).
    for (auto [x, y] : {std::pair{64, 4}, std::pair{4, 64}, std::pair{123, 64}, std::pair{64, 123}}) {
      const Color ring = PixelAt(img, x, y);
      EXPECT_GT(ring.r, 0.6f) << i << " at " << x << "," << y;
      // A wide gap between red and blue tells gold from white or grey, where the channels are
      // about equal and the difference is near 0.
      EXPECT_GT(ring.r - ring.b, 0.35f) << i << " at " << x << "," << y;
      EXPECT_GT(ring.g, ring.b) << i << " at " << x << "," << y;
    }
  }
}

TEST(AvatarCatalog, RealArtRegisteredFirstIsKept) {
  engine::Resources resources;
  auto art = std::make_shared<engine::Sprite>();
  art->name = "painted";
  art->image = std::make_shared<const engine::Image>(AvatarCatalog::PortraitSize, AvatarCatalog::PortraitSize);
  // Registration has to come before the first Load, since the path is then already taken when the
  // generated portraits are added.
  resources.AddSprite(AvatarCatalog::Path(Kind::Female, 5), art);
  auto female = AvatarCatalog::Load(Kind::Female, resources);
  // The very same sprite object must come back, and its neighbour must still be a generated one,
  // so a single painted portrait can be mixed with the rest.
  EXPECT_EQ(female[5], art);
  EXPECT_NE(female[4]->name, "painted");
  // Registering the catalogue again afterwards must not replace the painted sprite either.
  AvatarCatalog::Register(resources);
  EXPECT_EQ(resources.LoadSprite(AvatarCatalog::Path(Kind::Female, 5)), art);
}

}  // namespace

// Loading the catalogue hands out every sprite at once but paints only those looked at
// (the menu shows one portrait of the 78).
TEST(AvatarCatalog, PortraitsArePaintedOnlyWhenLookedAt) {
  engine::Resources resources;
  auto males = AvatarCatalog::Load(Kind::Male, resources);
  auto shop = AvatarCatalog::Load(Kind::Shop, resources);
  ASSERT_EQ(males.size(), static_cast<size_t>(AvatarCatalog::MaleCount));
  // Asking drawn() must not paint anything itself, and it has to be checked before the first
  // access to an image.
  for (const auto& s : males) EXPECT_FALSE(s->image.drawn()) << s->name;
  // Reaching through the image pointer, even just for the width, is what triggers the painting. It
  // paints this one portrait; its neighbour and the shop avatars stay undrawn.
  EXPECT_EQ(males[5]->image->width, AvatarCatalog::PortraitSize);
  EXPECT_TRUE(males[5]->image.drawn());
  EXPECT_FALSE(males[4]->image.drawn());
  EXPECT_FALSE(shop[0]->image.drawn());
  EXPECT_EQ(resources.LoadSprite(AvatarCatalog::Path(Kind::Male, 5)), males[5]);  // the cached one, drawn once
}
