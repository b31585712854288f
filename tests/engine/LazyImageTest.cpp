// Pictures drawn on first use: nothing is painted until the pixels are looked
// at, then once, shared by every copy of the sprite.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Resources.h"

using engine::Image;
using engine::LazyImage;

TEST(LazyImage, DrawsOnFirstLookOnceForEveryCopy) {
  int draws = 0;
  engine::Sprite sprite;
  sprite.image = LazyImage::Deferred([&draws] {
    ++draws;
    return std::make_shared<const Image>(6, 4, 0xFF0000FFu);
  });
  engine::Sprite copy = sprite;
  EXPECT_FALSE(sprite.image.drawn());
  EXPECT_TRUE(sprite.image.SameAs(copy.image));  // told apart without drawing
  EXPECT_EQ(draws, 0);

  ASSERT_TRUE(copy.image);
  EXPECT_EQ(sprite.image->width, 6);
  EXPECT_EQ((*copy.image).height, 4);
  EXPECT_EQ(sprite.image.get(), copy.image.get());
  std::shared_ptr<const Image> kept = sprite.image;
  EXPECT_EQ(kept.get(), copy.image.get());
  EXPECT_TRUE(copy.image.drawn());
  EXPECT_EQ(draws, 1);
}

TEST(LazyImage, ComparesLikeThePointerItReplaces) {
  auto pixels = std::make_shared<const Image>(2, 2);
  LazyImage given = pixels, same = pixels, none;
  LazyImage other = LazyImage::Deferred([] { return std::make_shared<const Image>(2, 2); });
  LazyImage nothing = LazyImage::Deferred([] { return std::shared_ptr<const Image>(); });
  EXPECT_TRUE(given.drawn());
  EXPECT_TRUE(given.SameAs(same));
  EXPECT_FALSE(given.SameAs(other));
  EXPECT_FALSE(other.drawn());
  EXPECT_TRUE(none == nullptr);
  EXPECT_FALSE(none);
  EXPECT_FALSE(nothing);  // a drawing that came to nothing reads as no picture
  EXPECT_TRUE(given == same);
  EXPECT_FALSE(given == other);
}
