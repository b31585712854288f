// Drawing only the part of a frame that changed gives the same pixels as
// drawing the whole frame again.
#include <SDL.h>
#include <SDL_ttf.h>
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
  ASSERT_EQ(TTF_Init(), 0);
  engine::DrawList before;
  before.items = {CardAt(design->cardBack, 300, 400, 0), CardAt(design->cardGround, 520, 1500, -12),
                  CardAt(design->cardBack, 600, 1510, 4), CardAt(design->preview, 700, 900, 30)};
  // A card's corner label, turned with the card and without a box of its own, as the table draws them.
  engine::DrawItem label;
  label.kind = engine::DrawItem::Kind::Text;
  label.text = "10";
  label.fontSize = 60;
  label.center = {470, 1380};
  label.rotationDegrees = 168;
  label.color = engine::Color::Rgb(200, 20, 30);
  before.items.push_back(label);
  struct Case {
    const char* what;
    void (*edit)(engine::DrawList&);
  };
  const Case cases[] = {
      {"a card moves", [](engine::DrawList& l) { l.items[0].center.y += 37; }},
      {"a card under another turns", [](engine::DrawList& l) { l.items[1].rotationDegrees = -20; }},
      {"a turned card fades", [](engine::DrawList& l) { l.items[3].color.a = 0.3f; }},
      {"a card flips face up", [](engine::DrawList& l) { l.items[2].sprite = l.items[3].sprite; }},
      {"a card bobs with its label",
       [](engine::DrawList& l) {
         l.items[1].center.y -= 3;
         l.items[4].center.y -= 3;
       }},
      {"a label changes", [](engine::DrawList& l) { l.items[4].text = "J"; }},
      {"two cards far apart move",
       [](engine::DrawList& l) {
         l.items[0].center.x += 5;
         l.items[3].rotationDegrees += 5;
       }},
  };
  for (const Case& c : cases) {
    engine::DrawList after = before;
    c.edit(after);
    app::FrameChange change = app::CompareFrames(before, after);
    ASSERT_EQ(change.kind, app::FrameChange::Kind::Region) << c.what;
    float area = 0;
    for (const auto& r : change.regions) area += r.width * r.height;
    EXPECT_LT(area, 0.4f * 1080 * 1920) << c.what;
    // A 540x960 picture of the first frame, then only the region drawn over it...
    Target partial(540, 960), whole(540, 960);
    ASSERT_TRUE(partial.renderer && whole.renderer);
    {
      app::SdlRenderer drawer(partial.renderer);
      drawer.Draw(before);
      for (const auto& region : change.regions) drawer.DrawRegion(after, region);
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
  // Far apart changes are drawn as apart regions, not one box over both.
  engine::DrawList twoMoves = before;
  twoMoves.items[0].center.x += 5;
  twoMoves.items[3].rotationDegrees += 5;
  EXPECT_EQ(app::CompareFrames(before, twoMoves).regions.size(), 2u);
  // A bob of a pixel or two is a slow drift; a card in flight or turning face up is not.
  struct Step {
    const char* what;
    void (*edit)(engine::DrawList&);
    bool slow;
  };
  const Step steps[] = {
      {"a hint bobs", [](engine::DrawList& l) { l.items[0].center.y += 1.5f; }, true},
      {"a frame pulses", [](engine::DrawList& l) { l.items[0].size.x += 1; }, true},
      {"a card flies", [](engine::DrawList& l) { l.items[0].center.x += 25; }, false},
      {"a card turns quickly", [](engine::DrawList& l) { l.items[3].rotationDegrees += 6; }, false},
      {"a card flips", [](engine::DrawList& l) { l.items[2].sprite = l.items[3].sprite; }, false},
      {"a panel fades in", [](engine::DrawList& l) { l.items[0].color.a = 0.8f; }, false},
  };
  for (const Step& s : steps) {
    engine::DrawList after = before;
    s.edit(after);
    EXPECT_EQ(app::CompareFrames(before, after).SlowOnly(), s.slow) << s.what;
  }
  engine::DrawList moreItems = before;
  moreItems.items.push_back(CardAt(design->cardBack, 100, 100, 0));
  EXPECT_EQ(app::CompareFrames(before, moreItems).kind, app::FrameChange::Kind::Everything);
  // A change over most of the canvas is drawn whole.
  engine::DrawList felt = before;
  engine::DrawItem cloth;
  cloth.kind = engine::DrawItem::Kind::Rect;
  cloth.center = {540, 960};
  cloth.size = {1080, 1920};
  felt.items.insert(felt.items.begin(), cloth);
  engine::DrawList dimmed = felt;
  dimmed.items[0].color.a = 0.5f;
  EXPECT_EQ(app::CompareFrames(felt, dimmed).kind, app::FrameChange::Kind::Everything);
  // A text wrapped over lines in a box may reach anywhere below it.
  engine::DrawList wrapped = before;
  wrapped.items[4].size = {200, 80};
  wrapped.items[4].text = "A bobbing card shows a good move";
  engine::DrawList wrappedMoved = wrapped;
  wrappedMoved.items[4].center.x += 2;
  EXPECT_EQ(app::CompareFrames(wrapped, wrappedMoved).kind, app::FrameChange::Kind::Everything);
  TTF_Quit();
}
