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
