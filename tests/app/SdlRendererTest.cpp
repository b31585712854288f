// The renderer's texture cache, on SDL's software renderer drawing into a surface.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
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

// A text broken over lines keeps its alignment on every line, and a rim asked
// for is drawn around the glyphs in its own colour, a backdrop behind the lines.
TEST(SdlRenderer, WrappedTextKeepsItsAlignmentRimAndBackdrop) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  const engine::Color gold = engine::Color::Rgb(255, 230, 120), rim = engine::Color::Rgb(200, 0, 200);
  auto pixel = [&](int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(surface->pixels)[y * surface->w + x], surface->format, &r, &g, &b, &a);
    return std::array<int, 3>{r, g, b};
  };
  auto near = [](std::array<int, 3> p, engine::Color c) {
    return std::abs(p[0] - int(c.r * 255)) < 24 && std::abs(p[1] - int(c.g * 255)) < 24 &&
           std::abs(p[2] - int(c.b * 255)) < 24;
  };
  {
    app::SdlRenderer renderer(sdl);
    engine::DrawList frame;
    frame.background = engine::Color::Rgb(0, 0, 0);
    engine::DrawItem item;
    item.kind = engine::DrawItem::Kind::Text;
    item.text = "Not enough gold to play here\nBet was 50";
    item.center = {540, 960};
    item.size = {1000, 400};
    item.fontSize = 80;
    item.bold = true;
    item.color = gold;
    item.outlineWidth = 6;
    item.outlineColor = rim;
    frame.items.push_back(item);
    renderer.Draw(frame);
    SDL_RenderPresent(sdl);
    // The ink of the last line, shorter than the first, is centred on the box too.
    int rimPixels = 0, goldPixels = 0, top = -1, bottom = -1;
    std::vector<std::pair<int, int>> rows(surface->h, {-1, -1});
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) {
        auto p = pixel(x, y);
        if (p[0] + p[1] + p[2] < 60) continue;
        if (rows[y].first < 0) rows[y].first = x;
        rows[y].second = x;
        rimPixels += near(p, rim);
        goldPixels += near(p, gold);
      }
      if (rows[y].first >= 0) {
        if (top < 0) top = y;
        bottom = y;
      }
    }
    ASSERT_GE(top, 0);
    int left = surface->w, right = -1;
    for (int y = bottom - (bottom - top) / 4; y <= bottom; ++y)
      if (rows[y].first >= 0) left = std::min(left, rows[y].first), right = std::max(right, rows[y].second);
    EXPECT_NEAR((left + right) / 2.0, surface->w / 2.0, 6);
    EXPECT_LT(right - left, 400) << "the last line is the shorter one";
    EXPECT_GT(goldPixels, 500);
    EXPECT_GT(rimPixels, 500);

    // A backdrop asked for lies behind the lines and reaches past them.
    const engine::Color band = engine::Color::Rgb(0, 0, 255);
    frame.items[0].backdrop = band;
    renderer.Draw(frame);
    SDL_RenderPresent(sdl);
    EXPECT_TRUE(near(pixel(surface->w / 2, top - 4), band));
    EXPECT_TRUE(near(pixel(left - 4, bottom), band));
    EXPECT_FALSE(near(pixel(surface->w / 2, 10), band)) << "only around the text";
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  TTF_Quit();
}

// A one-line text (a name) wider than its box is drawn on one line, cut by its real
// glyphs to fit the box with an ellipsis at the end; one that fits is drawn whole.
TEST(SdlRenderer, AOneLineTextIsCutToItsBoxWithAnEllipsis) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  const std::string ellipsis = "\xE2\x80\xA6";
  {
    app::SdlRenderer renderer(sdl);
    struct Case {
      std::string text;
      bool cut;
      int rim;
    };
    const Case cases[] = {
        {"Ana", false, 0},
        {std::string(40, 'W'), true, 0},
        {"Maximiliana Wolkenstein-Oberhausen", true, 0},
        {"Maximiliana Wolkenstein-Oberhausen", true, 4},
        // What the layout already cut short comes with its ellipsis; it gets one, not two.
        {std::string(30, 'm') + ellipsis, true, 0},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      engine::DrawItem item;
      item.kind = engine::DrawItem::Kind::Text;
      item.text = c.text;
      item.center = {540, 960};
      item.size = {400, 80};  // canvas pixels: 200 x 40 in this window
      item.fontSize = 40;
      item.oneLine = true;
      item.outlineWidth = static_cast<float>(c.rim);
      engine::DrawList frame;
      frame.background = engine::Color::Rgb(0, 0, 0);
      frame.items.push_back(item);
      renderer.Draw(frame);
      SDL_RenderPresent(sdl);

      const std::string shown = renderer.OneLineText(item);
      const bool endsCut = shown.size() >= ellipsis.size() && shown.substr(shown.size() - ellipsis.size()) == ellipsis;
      EXPECT_EQ(endsCut, c.cut) << shown;
      if (!c.cut) { EXPECT_EQ(shown, c.text); }
      EXPECT_EQ(shown.find(ellipsis), c.cut ? shown.size() - ellipsis.size() : std::string::npos) << shown;

      int left = surface->w, right = -1, top = surface->h, bottom = -1;
      for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
          Uint8 r, g, b, a;
          SDL_GetRGBA(static_cast<Uint32*>(surface->pixels)[y * surface->w + x], surface->format, &r, &g, &b, &a);
          if (r + g + b < 60) continue;
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      ASSERT_GE(right, 0) << "nothing drawn";
      EXPECT_GE(left, 170 - c.rim);  // the box spans x 170..370
      EXPECT_LE(right, 370 + c.rim);
      EXPECT_LE(bottom - top, 30 + 2 * c.rim) << "more than one line";
      if (c.cut) { EXPECT_GT(right - left, 150) << "cut far shorter than the box"; }
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  TTF_Quit();
}

// In a window wider than the canvas the bars beside it stay black: a picture
// waiting off the table's side does not show there, whole frame or part.
TEST(SdlRenderer, NothingIsDrawnInTheBarsBesideTheCanvas) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 480, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  auto red = [&](int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(surface->pixels)[y * surface->w + x], surface->format, &r, &g, &b, &a);
    return r > 200 && g < 50 && b < 50;
  };
  {
    app::SdlRenderer renderer(sdl);
    engine::DrawList frame;
    engine::DrawItem item;
    item.kind = engine::DrawItem::Kind::Rect;
    item.color = engine::Color::Rgb(255, 0, 0);
    item.center = {0, 960};  // straddling the canvas's left edge
    item.size = {600, 600};
    frame.items.push_back(item);
    // The canvas is 270 pixels wide in the middle: the bars are 345 pixels each.
    for (int pass = 0; pass < 2; ++pass) {
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
      SDL_RenderClear(sdl);
      if (pass == 0)
        renderer.Draw(frame);
      else
        renderer.DrawRegion(frame, engine::ClipRect{-400, 0, 1880, 1920});
      SDL_RenderPresent(sdl);
      EXPECT_TRUE(red(350, 240)) << "pass " << pass << ": the part on the canvas shows";
      EXPECT_FALSE(red(340, 240)) << "pass " << pass << ": the bar stays black";
      EXPECT_FALSE(red(300, 240)) << "pass " << pass;
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

// A picture filled in part shows that share of itself from its fill origin:
// from the left or right across, from the bottom or top upright.
TEST(SdlRenderer, APartlyFilledPictureShowsItsShareFromItsOrigin) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  auto lit = [&](int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(surface->pixels)[y * surface->w + x], surface->format, &r, &g, &b, &a);
    return r + g + b > 600;
  };
  // The picture covers window pixels 170..370 across and 380..580 down; a
  // quarter of it is a band 50 pixels deep at one of its sides.
  struct Case {
    const char* what;
    engine::FillMethod method;
    int origin;
    int keptX, keptY;  // inside the band kept
  };
  const Case cases[] = {{"from the left", engine::FillMethod::Horizontal, 0, 195, 480},
                        {"from the right", engine::FillMethod::Horizontal, 1, 345, 480},
                        {"from the bottom", engine::FillMethod::Vertical, 0, 270, 555},
                        {"from the top", engine::FillMethod::Vertical, 1, 270, 405}};
  {
    app::SdlRenderer renderer(sdl);
    auto white = std::make_shared<const engine::Image>(8, 8, 0xFFFFFFFFu);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      engine::DrawList frame;
      frame.background = engine::Color::Rgb(0, 0, 0);
      engine::DrawItem item = SpriteItem(white);
      item.size = {400, 400};
      item.fillMethod = c.method;
      item.fillAmount = 0.25f;
      item.fillOrigin = c.origin;
      frame.items.push_back(item);
      renderer.Draw(frame);
      SDL_RenderPresent(sdl);
      EXPECT_TRUE(lit(c.keptX, c.keptY));
      // The rest of the picture is not drawn: its middle, and the band at the far side.
      EXPECT_FALSE(lit(270, 480));
      EXPECT_FALSE(lit(540 - c.keptX, 960 - c.keptY));
      int shown = 0;
      for (int y = 380; y < 580; ++y)
        for (int x = 170; x < 370; ++x) shown += lit(x, y);
      EXPECT_NEAR(shown, 200 * 50, 400);
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
