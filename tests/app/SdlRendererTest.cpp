// The renderer's texture cache, on SDL's software renderer drawing into a surface.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/SdlRenderer.h"

namespace {

engine::DrawItem SpriteItem(std::shared_ptr<const engine::Image> image) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->image = std::move(image);
  engine::DrawItem item;
  item.sprite = std::move(sprite);
  item.center = {540, 960};
  item.size = {100, 100};
  return item;
}

}  // namespace

// Textures live as long as their images: a dead image's texture is freed by the
// next frame, not kept until its address happens to be reused.
TEST(SdlRenderer, TexturesOfDeadImagesAreFreed) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  {
    app::SdlRenderer renderer(sdl);
    auto kept = std::make_shared<const engine::Image>(8, 8, 0xFF0000FFu);
    std::vector<std::shared_ptr<const engine::Image>> passing;
    for (int i = 0; i < 20; ++i) passing.push_back(std::make_shared<const engine::Image>(8 + i, 8, 0xFFFFFFFFu));
    {
      engine::DrawList frame;
      frame.items.push_back(SpriteItem(kept));
      for (auto& image : passing) frame.items.push_back(SpriteItem(image));
      renderer.Draw(frame);
      EXPECT_EQ(renderer.CachedTextureCount(), 21u);
    }
    passing.clear();  // the cards that showed them are gone
    engine::DrawList next;
    next.items.push_back(SpriteItem(kept));
    renderer.Draw(next);
    EXPECT_EQ(renderer.CachedTextureCount(), 1u);
    renderer.Draw(next);
    EXPECT_EQ(renderer.CachedTextureCount(), 1u);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

// Pictures that cannot show are neither uploaded nor, when still to be drawn, painted:
// off the window, out of their clip, or fully see-through. The one on show is.
TEST(SdlRenderer, UnseenPicturesAreNotDrawn) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  {
    app::SdlRenderer renderer(sdl);
    int draws = 0;
    auto lazy = [&draws] {
      return engine::LazyImage::Deferred([&draws] {
        ++draws;
        return std::make_shared<const engine::Image>(8, 8, 0xFFFFFFFFu);
      });
    };
    struct Case {
      const char* what;
      engine::Vector2 center;
      float alpha;
      bool clipped;
    };
    const Case unseen[] = {{"right of the window", {2000, 960}, 1, false},
                           {"above the window", {540, -200}, 1, false},
                           {"see-through", {540, 960}, 0, false},
                           {"out of its clip", {540, 960}, 1, true}};
    for (const Case& c : unseen) {
      engine::DrawItem item = SpriteItem(nullptr);
      std::const_pointer_cast<engine::Sprite>(item.sprite)->image = lazy();
      item.center = c.center;
      item.color.a = c.alpha;
      if (c.clipped) item.clip = engine::ClipRect{0, 0, 100, 100};
      engine::DrawList frame;
      frame.items.push_back(item);
      renderer.Draw(frame);
      EXPECT_EQ(draws, 0) << c.what;
      EXPECT_EQ(renderer.CachedTextureCount(), 0u) << c.what;
    }
    engine::DrawItem shown = SpriteItem(nullptr);
    std::const_pointer_cast<engine::Sprite>(shown.sprite)->image = lazy();
    shown.center = {1100, 960};  // half on the canvas's right edge
    shown.rotationDegrees = 45;
    engine::DrawList frame;
    frame.items.push_back(shown);
    renderer.Draw(frame);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(renderer.CachedTextureCount(), 1u);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
