// Drawing only the part of a frame that changed gives the same pixels as
// drawing the whole frame again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/FramePacer.h"
#include "app/SdlRenderer.h"
#include "cards/CardArt.h"
#include "cards/CardDesign.h"

namespace {

struct Target {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  explicit Target(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Target() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

engine::DrawItem CardAt(const engine::SpritePtr& sprite, float x, float y, float degrees) {
  engine::DrawItem item;
  item.sprite = sprite;
  item.center = {x, y};
  item.size = {240, 336};
  item.rotationDegrees = degrees;
  return item;
}

// Largest difference of any channel between two surfaces.
int MaxDifference(SDL_Surface* a, SDL_Surface* b) {
  int worst = 0;
  for (int y = 0; y < a->h; ++y) {
    const uint8_t* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
    const uint8_t* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
    for (int i = 0; i < a->w * 4; ++i) worst = std::max(worst, std::abs(pa[i] - pb[i]));
  }
  return worst;
}

}  // namespace

TEST(FrameCanvas, ARedrawnRegionMatchesAWholeRedraw) {
  engine::Resources resources;
  RegisterCardDesigns(resources);
  auto design = CardDesign::Load(CardArt::RecordPath(0), resources);
  ASSERT_TRUE(design && design->HasArt());
  engine::DrawList before;
  before.items = {CardAt(design->cardBack, 300, 400, 0), CardAt(design->cardGround, 520, 1500, -12),
                  CardAt(design->cardBack, 600, 1510, 4), CardAt(design->preview, 700, 900, 30)};
  struct Case {
    const char* what;
    void (*edit)(engine::DrawList&);
  };
  const Case cases[] = {
      {"a card moves", [](engine::DrawList& l) { l.items[0].center.y += 37; }},
      {"a card under another turns", [](engine::DrawList& l) { l.items[1].rotationDegrees = -20; }},
      {"a turned card fades", [](engine::DrawList& l) { l.items[3].color.a = 0.3f; }},
      {"a card flips face up", [](engine::DrawList& l) { l.items[2].sprite = l.items[3].sprite; }},
  };
  for (const Case& c : cases) {
    engine::DrawList after = before;
    c.edit(after);
    app::FrameChange change = app::CompareFrames(before, after);
    ASSERT_EQ(change.kind, app::FrameChange::Kind::Region) << c.what;
    EXPECT_LT(change.region.width * change.region.height, 0.4f * 1080 * 1920) << c.what;
    // A 540x960 picture of the first frame, then only the region drawn over it...
    Target partial(540, 960), whole(540, 960);
    ASSERT_TRUE(partial.renderer && whole.renderer);
    {
      app::SdlRenderer drawer(partial.renderer);
      drawer.Draw(before);
      drawer.DrawRegion(after, change.region);
      SDL_RenderFlush(partial.renderer);
    }
    // ...against the second frame drawn whole.
    {
      app::SdlRenderer drawer(whole.renderer);
      drawer.Draw(after);
      SDL_RenderFlush(whole.renderer);
    }
    EXPECT_LE(MaxDifference(partial.surface, whole.surface), 2) << c.what;
  }
  EXPECT_EQ(app::CompareFrames(before, before).kind, app::FrameChange::Kind::None);
  engine::DrawList moreItems = before;
  moreItems.items.push_back(CardAt(design->cardBack, 100, 100, 0));
  EXPECT_EQ(app::CompareFrames(before, moreItems).kind, app::FrameChange::Kind::Everything);
  engine::DrawList allMove = before;
  for (auto& item : allMove.items) item.center.x += 300;
  EXPECT_EQ(app::CompareFrames(before, allMove).kind, app::FrameChange::Kind::Everything);
}
