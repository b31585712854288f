// The table in the real window read as a player reads it at 540x960: the
// corner indices measured in the picture wherever a card lies, the bots'
// moves told under their plates, and a refused press answered on the
// warning line.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/WindowTesting.h"
#include "bots/Bot.h"
#include "cards/Card.h"
#include "cards/SpreadController.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "flow/GameScenes.h"
#include "support/TestSupport.h"
#include "table/CanvasControllerInGame.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/TableRefusals.h"
#include "ui/FloatingWarning.h"

namespace fs = std::filesystem;
using namespace window_testing;

namespace {

// The canvas box (origin top-left) round a card's top-left index: the value
// glyphs only, left of where a neighbour on a spread may cover it.
engine::ClipRect IndexBox(engine::World& world, const Card* card) {
  // The corners are in the card's own units from its centre. With a card reaching 1.2 to each side
  // and 1.68 up and down, the box starts 0.08 inside the left edge and 0.10 below the top, so
  // neither the table nor a neighbour's edge counts as ink.
  return CardAreaOnCanvas(world, card, {-1.12f, 0.97f}, {-0.40f, 1.58f});
}

// Ink of the Classic design's labels: near black, or its red.
bool Ink(const Pixel& p) { return p.Luminance() < 0.3f || (p.r > 150 && p.g < 90 && p.b < 100); }

// Height in window pixels of the ink in a canvas box (0 when none).
int InkHeight(const Picture& picture, const engine::ClipRect& box) {
  int top = -1, bottom = -1;
  // One step of 1 / Scale is one window pixel, so each row and column is sampled about once; at a
  // Scale of 0.5 the step is 2 canvas units.
  for (float y = box.y; y < box.y + box.height; y += 1 / Scale) {
    bool ink = false;
    for (float x = box.x; x < box.x + box.width && !ink; x += 1 / Scale) ink = Ink(picture.At({x, y}));
    if (!ink) continue;
    const int row = static_cast<int>(y * Scale);
    if (top < 0) top = row;
    bottom = row;
  }
  // Both end rows count: ink from row 10 to row 29 is 20 pixels high. Blank rows in between count
  // too, so a single stray dark pixel stretches the result.
  return top < 0 ? 0 : bottom - top + 1;
}

class TableReadingWindow : public AppWindow {
 protected:
  TableReadingWindow() : AppWindow("table-reading", 5) {}
};

}  // namespace

TEST_F(TableReadingWindow, CornerIndicesAreReadableInTheHandOnThePileAndOnASpread) {
  std::vector<engine::ClipRect> hand, pile, spread;
  auto shot = dir / "indices.png";
  // The callback returns false until the table is worth reading. The boxes are taken in the same
  // call that returns true, so they belong to the picture checked afterwards.
  int code = Run(shot, {"--autoplay"}, 240, [&](engine::World& world, int) {
    MainController* main = MainController::Instance;
    if (world.activeSceneName() != PlaySceneName || !main || !main->handCont || !RoundController::Instance)
      return false;
    // Three hands of five and the first card on the pile make 16, so a lower index means the deal
    // is still going on.
    if (RoundController::Instance->RoundEnded() || main->index < 16) return false;
    Card* top = DiscardCardsController::Instance ? DiscardCardsController::Instance->GetCard() : nullptr;
    if (!top || !CardsAtRest(world, {top}) || !CardsAtRest(world, main->handCont->cardsInHand)) return false;
    // A card still flying to the pile is its top already: wait until it lies there.
    const engine::Vector3 at = top->transform()->position(),
                          pileAt = DiscardCardsController::Instance->transform()->position();
    // Only x and y are compared, so a card lying higher or lower on the pile still counts as
    // there.
    if (std::abs(at.x - pileAt.x) > 0.05f || std::abs(at.y - pileAt.y) > 0.05f) return false;
    for (SpreadController* area : main->spreadCont) {
      const auto& cards = area->getCards();
      if (cards.size() < 3 || !CardsAtRest(world, cards)) continue;
      // The rightmost card lies on top; its neighbours show their corners beside it.
      for (Card* c : cards) spread.push_back(IndexBox(world, c));
      for (Card* c : main->handCont->cardsInHand) hand.push_back(IndexBox(world, c));
      pile.push_back(IndexBox(world, top));
      return true;
    }
    return false;
  });
  ASSERT_EQ(code, 0);
  // All three lists are filled in the one successful call, so a spread that is not empty also
  // shows that the hand and the pile were looked at.
  ASSERT_FALSE(spread.empty()) << "no set reached the table";
  // The copy is made before the picture is measured, so it is there to look at even when the sizes
  // below fail.
  if (const char* keep = std::getenv("VASK_KEEP_SHOT")) fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
  Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  const struct {
    const char* where;
    const std::vector<engine::ClipRect>& boxes;
    int least;
  } places[] = {{"hand", hand, 20}, {"discard pile", pile, 14}, {"spread", spread, 11}};
  for (const auto& place : places) {
    // The start value lies above the upper limit of 60, so an empty list of boxes fails instead of
    // passing unmeasured. A box without ink gives 0 and fails the lower limit.
    int smallest = 1000;
    for (const engine::ClipRect& box : place.boxes) smallest = std::min(smallest, InkHeight(picture, box));
    std::printf("index height on the %s: %d px\n", place.where, smallest);
    EXPECT_GE(smallest, place.least) << place.where;
    EXPECT_LT(smallest, 60) << place.where << ": the box caught more than the index";
  }
}

TEST_F(TableReadingWindow, EachBotMoveIsToldUnderItsPlateAndTheLastThrowIsMarked) {
  std::set<std::string> verbs;
  std::vector<std::string> strays;
  bool marked = false;
  auto shot = dir / "captions.png";
  int code = Run(shot, {"--autoplay"}, 120, [&](engine::World& world, int) {
    auto* canvas = CanvasControllerInGame::Instance;
    if (world.activeSceneName() != PlaySceneName || !canvas) return false;
    for (int bot = 0; bot < 2; ++bot) {
      const std::string name = (bot == 0 ? canvas->bot1NameText : canvas->bot2NameText)->text;
      for (engine::Text* line : canvas->botCaptions[static_cast<size_t>(bot)]) {
        if (!line || line->text.empty()) continue;
        bool known = false;
        // The order matters, since the first match ends the search: "Ana lays off ..." also begins
        // with "Ana lays ", so the longer verb must be tried first or it would be counted as a set
        // laid down.
        for (const char* verb : {" takes ", " draws from the desk", " lays off ", " lays ", " throws "}) {
          // Searching backwards from position 0 can only match at the very start, so this is a
          // prefix test.
          if (line->text.rfind(name + verb, 0) != 0) continue;
          verbs.insert(verb);
          known = true;
          break;
        }
        if (!known) strays.push_back(line->text);
      }
    }
    const std::string& mark = canvas->lastThrowText->text;
    // Once seen, the mark stays noted, even if a later frame shows another text there.
    marked =
        marked || mark == canvas->bot1NameText->text + "'s throw" || mark == canvas->bot2NameText->text + "'s throw";
    // The verbs gather over many frames, so the moves need not be on screen together.
    return verbs.count(" lays ") && verbs.count(" throws ") && marked;
  });
  ASSERT_EQ(code, 0);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(strays.empty()) << strays.front();
  EXPECT_TRUE(verbs.count(" throws ")) << "no throw was told";
  EXPECT_TRUE(verbs.count(" takes ") || verbs.count(" draws from the desk")) << "no draw was told";
  EXPECT_TRUE(marked) << "no bot's throw was marked on the pile";
}

TEST_F(TableReadingWindow, PressingTheDarkKnockBeforeItOpensSaysWhy) {
  Mouse mouse;
  MenuWay menu;
  std::string said;
  bool pressed = false;
  auto shot = dir / "refused.png";
  // Without --autoplay the demo does not play the seat, so the turn is still open when the knock
  // is pressed.
  int code = Run(shot, {}, 60, [&](engine::World& world, int frame) {
    mouse.Frame();
    menu.Frame(world, mouse, frame);
    MainController* main = MainController::Instance;
    auto* canvas = CanvasControllerInGame::Instance;
    if (world.activeSceneName() != PlaySceneName || !main || !canvas || !FloatingWarning::Instance) return false;
    if (!main->PlayersStep() || mouse.busy()) return false;
    // The click is queued once and the answer read in a later frame, after busy() has ended;
    // reading it here would come before the press was handled.
    if (!pressed) {
      mouse.Click(canvas->knockerButton->gameObject());
      pressed = true;
      return false;
    }
    said = FloatingWarning::Instance->text->text;
    return !said.empty();
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(pressed) << "the player's turn never came";
  EXPECT_EQ(said.rfind("Knocking opens", 0), 0u) << said;
}

TEST_F(TableReadingWindow, TheBotsRevealedHandsAreReadableBeforeTheResultCoversThem) {
  std::vector<engine::ClipRect> revealed;
  auto shot = dir / "revealed.png";
  int code = Run(shot, {"--autoplay"}, 240, [&](engine::World& world, int) {
    MainController* main = MainController::Instance;
    auto* canvas = CanvasControllerInGame::Instance;
    if (world.activeSceneName() != PlaySceneName || !main || !canvas || !RoundController::Instance) return false;
    // The hands can be read only between the end of the round and the first frame in which the
    // result screen begins to fade in.
    if (!RoundController::Instance->RoundEnded() || canvas->roundEndCanvas->alpha > 0) return false;
    std::vector<Card*> cards;
    for (Bot* bot : {main->bot1, main->bot2})
      if (bot) cards.insert(cards.end(), bot->BotHand.begin(), bot->BotHand.end());
    if (cards.empty() || !CardsAtRest(world, cards)) return false;
    for (Card* c : cards) {
      // The remainder measures the tilt from the nearest full turn: 359.5 degrees becomes -0.5 and
      // passes, while 180 stays half a turn away and waits.
      const engine::Vector3 e = c->transform()->eulerAngles();
      if (!c->front->activeSelf() || std::abs(std::remainder(e.x, 360.0f)) > 1) return false;  // still turning over
    }
    for (Card* c : cards) revealed.push_back(IndexBox(world, c));
    return true;
  });
  ASSERT_EQ(code, 0);
  ASSERT_FALSE(revealed.empty()) << "no round ended";
  Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  int smallest = 1000;
  for (const engine::ClipRect& box : revealed) smallest = std::min(smallest, InkHeight(picture, box));
  std::printf("index height on the bots' revealed hands: %d px\n", smallest);
  EXPECT_GE(smallest, 11);
}

// A 20:9 phone letterboxes the 9:16 canvas: the bars take the backdrop's colours, never black.
TEST_F(TableReadingWindow, TheBarsOfATallWindowShowTheBackdropNotBlack) {
  for (bool table : {false, true}) {
    SCOPED_TRACE(table ? "table" : "menu");
    auto shot = dir / "bars.png";
    // At 400 wide a 9:16 canvas is about 711 high, which leaves bars of some 94 pixels above and
    // below; rows 4 and 895 lie well inside them.
    int code = Run(shot, {"--size", "400x900", "--autoplay"}, 30, [&](engine::World& world, int frame) {
      return table ? world.activeSceneName() == PlaySceneName && MainController::Instance &&
                         MainController::Instance->index >= 16
                   : world.activeSceneName() == MainSceneName && frame > 20;
    });
    ASSERT_EQ(code, 0);
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_TRUE(png);
    // RGBA32 fixes the byte order as red, green, blue, alpha on every machine, whatever format the
    // PNG was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    ASSERT_TRUE(rgba && rgba->w == 400 && rgba->h == 900);
    for (int y : {4, 895}) {
      // Rows are stepped by pitch, as they may be padded; 200 * 4 is the middle column at four
      // bytes a pixel.
      const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + 200 * 4;
      EXPECT_GT(p[0] + p[1] + p[2], 24) << "the bar at row " << y << " is black: " << int(p[0]) << "," << int(p[1])
                                        << "," << int(p[2]) << (table ? " at the table" : " at the menu");
    }
    SDL_FreeSurface(rgba);
  }
}
