// The table in the real window, as a player sees it: rendered to PNG under
// the dummy video driver and checked for what should be on screen (cards
// where the layout puts them, the result screen, every text inside the
// canvas), and whole games played through mouse events from the menu to the
// result screen and back. No golden images: the checks read the world for
// where things are and the picture for what is drawn there.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/SdlRenderer.h"
#include "app/WindowTesting.h"
#include "bots/Bot.h"
#include "cards/Card.h"
#include "cards/SpreadController.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "flow/GameScenes.h"
#include "profile/Data.h"
#include "support/TestSupport.h"
#include "table/CanvasControllerInGame.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/RoundController.h"

using namespace window_testing;

namespace {

// The canvas box a card covers.
engine::ClipRect CardBox(engine::World& world, const Card* card) {
  return CardAreaOnCanvas(world, card, {-1.2f, -1.68f}, {1.2f, 1.68f});
}

// The canvas box (origin top-left) of an interface object.
engine::ClipRect WidgetBox(const engine::GameObject* o) {
  engine::UiRect r = o->GetComponent<engine::Widget>()->CanvasBounds();  // origin bottom-left
  return engine::ClipRect{r.x, engine::CanvasHeight - r.y - r.height, r.width, r.height};
}

bool Face(const Pixel& p) { return p.Luminance() > 0.85f; }             // a face's white ground
bool Back(const Pixel& p) { return p.b > p.r + 40 && p.b > p.g + 20; }  // the blue back
bool Felt(const Pixel& p) { return p.g > p.r + 30 && p.g > p.b + 20; }  // the green cloth

// Every text the frame draws lies on the canvas: its glyphs measured with the
// game's font at the text's size (wrapped lines no wider than the box),
// placed in its box by the alignment. Called while the app runs (fonts open).
std::string TextOffCanvas(engine::World& world) {
  for (const engine::DrawItem& item : engine::BuildDrawList(world).items) {
    if (item.kind != engine::DrawItem::Kind::Text || item.text.empty() || item.color.a <= 0.01f) continue;
    TTF_Font* font = TTF_OpenFont(app::SdlRenderer::FontPath(item.bold).c_str(), static_cast<int>(item.fontSize));
    if (!font) return "no font for '" + item.text + "'";
    int w = 0, h = 0;
    TTF_SizeUTF8(font, item.text.c_str(), &w, &h);
    TTF_CloseFont(font);
    float width = static_cast<float>(w), hy = h * 0.5f;
    if (item.size.x > 0) width = std::min(width, item.size.x);
    float left = item.center.x - width * 0.5f;
    if (item.align == engine::TextAlign::Left) left = item.center.x - item.size.x * 0.5f;
    if (item.align == engine::TextAlign::Right) left = item.center.x + item.size.x * 0.5f - width;
    if (left < -1 || left + width > engine::CanvasWidth + 1 || item.center.y - hy < -1 ||
        item.center.y + hy > engine::CanvasHeight + 1)
      return "'" + item.text + "' at " + std::to_string(item.center.x) + "," + std::to_string(item.center.y);
  }
  return "";
}

class TableWindow : public AppWindow {
 protected:
  TableWindow() : AppWindow("table-window", 11) {}
};

}  // namespace

TEST_F(TableWindow, AfterTheDealTheCardsAreWhereTheLayoutPutsThem) {
  Mouse mouse;
  MenuWay menu;
  bool dealt = false;
  std::string offCanvas;
  // Where the cards are: the player's faces, the bots' backs, the two piles.
  std::vector<engine::ClipRect> faces, backs;
  auto shot = dir / "dealt.png";
  int code = Run(shot, {}, 60, [&](engine::World& world, int frame) {
    mouse.Frame();
    menu.Frame(world, mouse, frame);
    MainController* main = MainController::Instance;
    if (world.activeSceneName() != PlaySceneName || !main || !main->handCont || !main->bot1 || !main->bot2)
      return false;
    std::vector<Card*> all = main->handCont->cardsInHand;
    all.insert(all.end(), main->bot1->BotHand.begin(), main->bot1->BotHand.end());
    all.insert(all.end(), main->bot2->BotHand.begin(), main->bot2->BotHand.end());
    if (main->index < 16 || all.size() != 15 || !CardsAtRest(world, all)) return false;
    for (Card* c : main->handCont->cardsInHand) faces.push_back(CardBox(world, c));
    for (Bot* bot : {main->bot1, main->bot2})
      for (Card* c : bot->BotHand) backs.push_back(CardBox(world, c));
    if (Card* top = DiscardCardsController::Instance->GetCard()) faces.push_back(CardBox(world, top));
    if (Card* top = DeskCardsController::Instance->TopCard()) backs.push_back(CardBox(world, top));
    offCanvas = TextOffCanvas(world);
    dealt = true;
    return true;
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(dealt);
  EXPECT_EQ(offCanvas, "");
  Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  ASSERT_EQ(faces.size(), 6u);
  for (size_t i = 0; i < faces.size(); ++i) {
    EXPECT_GT(picture.Share(faces[i], Face), 0.4f) << "face " << i << " at " << faces[i].x << "," << faces[i].y;
    EXPECT_LT(picture.Share(faces[i], Felt), 0.1f) << "face " << i;
  }
  // The player's fan runs left to right in the lower part of the screen, the piles in the middle.
  for (size_t i = 0; i + 1 < 5; ++i) EXPECT_LT(faces[i].x, faces[i + 1].x);
  for (size_t i = 0; i < 5; ++i) EXPECT_GT(faces[i].y, engine::CanvasHeight * 0.6f);
  ASSERT_EQ(backs.size(), 11u);
  for (size_t i = 0; i < backs.size(); ++i) {
    EXPECT_GT(picture.Share(backs[i], Back), 0.15f) << "back " << i << " at " << backs[i].x << "," << backs[i].y;
    if (i < 10) { EXPECT_LT(backs[i].y, engine::CanvasHeight * 0.3f) << "bot card " << i; }
  }
  for (const auto& pile : {faces[5], backs[10]}) {
    EXPECT_GT(pile.y, engine::CanvasHeight * 0.3f);
    EXPECT_LT(pile.y + pile.height, engine::CanvasHeight * 0.7f);
  }
}

// Phones held upright from 16:9 to 21:9 and desktop windows of other shapes:
// after the deal the bots' name plates stay clear of their face-down fans.
TEST_F(TableWindow, TheBotsNamePlatesKeepClearOfTheirFansInEveryWindowShape) {
  const char* sizes[] = {"540x960", "480x1040", "450x1000", "430x1000", "600x900", "900x1000", "1280x720"};
  for (const char* size : sizes) {
    SCOPED_TRACE(size);
    std::vector<std::pair<engine::ClipRect, std::vector<engine::ClipRect>>> seats;  // plate, fan
    int code = Run(dir / "plates.png", {"--size", size, "--autoplay"}, 30, [&](engine::World& world, int) {
      MainController* main = MainController::Instance;
      auto* canvas = CanvasControllerInGame::Instance;
      if (world.activeSceneName() != PlaySceneName || !main || !canvas || !main->bot1 || !main->bot2) return false;
      if (main->index < 16 || main->bot1->BotHand.size() != 5 || main->bot2->BotHand.size() != 5) return false;
      if (!CardsAtRest(world, main->bot1->BotHand) || !CardsAtRest(world, main->bot2->BotHand)) return false;
      auto plate = [](engine::Text* name) { return WidgetBox(name->transform()->parent()->gameObject()); };
      for (auto [bot, name] :
           {std::pair{main->bot1, canvas->bot1NameText}, std::pair{main->bot2, canvas->bot2NameText}}) {
        std::vector<engine::ClipRect> fan;
        for (Card* c : bot->BotHand) fan.push_back(CardBox(world, c));
        seats.emplace_back(plate(name), fan);
      }
      return true;
    });
    ASSERT_EQ(code, 0);
    ASSERT_EQ(seats.size(), 2u) << "the deal was not seen";
    for (const auto& [plate, fan] : seats)
      for (const engine::ClipRect& card : fan) {
        const bool apart = card.x >= plate.x + plate.width || card.x + card.width <= plate.x ||
                           card.y >= plate.y + plate.height || card.y + card.height <= plate.y;
        EXPECT_TRUE(apart) << "plate " << plate.x << "," << plate.y << " " << plate.width << "x" << plate.height
                           << " covers the card at " << card.x << "," << card.y << " " << card.width << "x"
                           << card.height;
      }
  }
}

TEST_F(TableWindow, MidGameASpreadLiesFaceUpOnTheTable) {
  Mouse mouse;
  MenuWay menu(true);
  std::vector<engine::ClipRect> spread, hand;
  std::string offCanvas;
  int games = 0;
  auto shot = dir / "spread.png";
  // Spread mode is chosen on the menu with the mouse; the seat plays itself until a set lies on the table.
  int code = Run(shot, {}, 900, [&](engine::World& world, int frame) {
    mouse.Frame();
    menu.Frame(world, mouse, frame);
    SeatPlaysItself(world);
    MainController* main = MainController::Instance;
    if (world.activeSceneName() != PlaySceneName || !main || !RoundController::Instance) return false;
    RoundController* round = RoundController::Instance;
    if (round->Settled()) {  // no set this game: another one
      auto* canvas = CanvasControllerInGame::Instance;
      if (!mouse.busy() && canvas && canvas->roundEndCanvas->alpha >= 0.999f && games < 3) {
        ++games;
        mouse.Click(canvas->resultPlayButton->gameObject());
      }
      return false;
    }
    for (SpreadController* area : main->spreadCont) {
      const auto& cards = area->getCards();
      // The hand is looked at too: a card still flying to or from it shows its edge, not its face.
      if (cards.size() < 3 || !CardsAtRest(world, cards) || !CardsAtRest(world, main->handCont->cardsInHand) ||
          round->RoundEnded())
        continue;
      for (Card* c : cards) spread.push_back(CardBox(world, c));
      for (Card* c : main->handCont->cardsInHand) hand.push_back(CardBox(world, c));
      offCanvas = TextOffCanvas(world);
      return true;
    }
    return false;
  });
  ASSERT_EQ(code, 0);
  ASSERT_GE(spread.size(), 3u) << "no set was laid down in " << games + 1 << " games";
  EXPECT_EQ(offCanvas, "");
  Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  for (size_t i = 0; i < spread.size(); ++i) {
    EXPECT_GT(picture.Share(spread[i], Face), 0.3f)
        << "spread card " << i << " at " << spread[i].x << "," << spread[i].y;
    // In the table's middle band, between the bots and the player's hand.
    EXPECT_GT(spread[i].y, engine::CanvasHeight * 0.15f);
    EXPECT_LT(spread[i].y + spread[i].height, engine::CanvasHeight * 0.8f);
  }
  for (size_t i = 0; i < hand.size(); ++i) EXPECT_GT(picture.Share(hand[i], Face), 0.3f) << "hand card " << i;
}

TEST_F(TableWindow, TheResultScreenShowsWithItsButtons) {
  Mouse mouse;
  engine::ClipRect menuBox, againBox, panelBox;
  std::string offCanvas, caption;
  auto shot = dir / "result.png";
  MenuWay menu;
  int code = Run(shot, {}, 600, [&](engine::World& world, int frame) {
    mouse.Frame();
    menu.Frame(world, mouse, frame);
    SeatPlaysItself(world);
    if (!ResultScreenShown(world)) return false;
    auto* canvas = CanvasControllerInGame::Instance;
    menuBox = WidgetBox(canvas->resultMenuButton->gameObject());
    againBox = WidgetBox(canvas->resultPlayButton->gameObject());
    panelBox = WidgetBox(canvas->resultMenuButton->transform()->parent()->gameObject());
    caption = canvas->coinText ? canvas->coinText->text : "";
    offCanvas = TextOffCanvas(world);
    return true;
  });
  ASSERT_EQ(code, 0);
  ASSERT_GT(menuBox.width, 0);
  EXPECT_EQ(offCanvas, "");
  EXPECT_FALSE(caption.empty());
  Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  // Both buttons inside the canvas and apart, the panel over the cloth.
  for (const auto& b : {menuBox, againBox, panelBox}) {
    EXPECT_GE(b.x, 0);
    EXPECT_LE(b.x + b.width, engine::CanvasWidth);
    EXPECT_GE(b.y, 0);
    EXPECT_LE(b.y + b.height, engine::CanvasHeight);
  }
  EXPECT_LT(menuBox.x + menuBox.width, againBox.x);
  EXPECT_GT(picture.Share(menuBox, [](const Pixel& p) { return p.b > p.r + 40; }), 0.4f);  // the blue MENU
  EXPECT_GT(picture.Share(againBox, [](const Pixel& p) { return p.g > p.r + 40 && p.g > 120; }), 0.4f);  // PLAY AGAIN
  EXPECT_LT(picture.Share(panelBox, Felt), 0.3f);
}

// The whole way a player goes, with the mouse: the menu's play button, a game
// (the seat playing itself with the hints, pressing the table's buttons by
// touch), the result screen's menu button, and the menu again; the gold the
// game brought is saved.
TEST_F(TableWindow, AWholeGameFromTheMenuToTheResultAndBack) {
  Mouse mouse;
  std::vector<std::string> scenes;
  bool resultSeen = false, back = false;
  int64_t goldAtResult = -1;
  auto shot = dir / "back.png";
  MenuWay menu;
  int code = Run(shot, {}, 600, [&](engine::World& world, int frame) {
    mouse.Frame();
    SeatPlaysItself(world);
    if (scenes.empty() || scenes.back() != world.activeSceneName()) scenes.push_back(world.activeSceneName());
    if (world.activeSceneName() == MainSceneName) {
      if (!resultSeen) menu.Frame(world, mouse, frame);
      if (resultSeen && MenuPlayable(world)) {
        back = true;
        return true;
      }
      return false;
    }
    if (ResultScreenShown(world) && !resultSeen) {
      resultSeen = true;
      goldAtResult = Data::PlayerBet;
      mouse.Click(CanvasControllerInGame::Instance->resultMenuButton->gameObject());
    }
    return false;
  });
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(resultSeen);
  EXPECT_TRUE(back);
  ASSERT_GE(scenes.size(), 3u);
  EXPECT_EQ(scenes.front(), MainSceneName);
  EXPECT_NE(std::find(scenes.begin(), scenes.end(), PlaySceneName), scenes.end());
  EXPECT_EQ(scenes.back(), MainSceneName);
  // The seat's presses of the table's buttons all went through the window's input.
  EXPECT_FALSE(engine::Log::Contains("TablePlayer: could not press the control by touch"));
  // What the game settled is on disk.
  engine::KeyValueStore store(data / "store.db");
  EXPECT_EQ(static_cast<int64_t>(store.GetFloat("playerBet", -1)), goldAtResult);
  Picture picture(shot);
  ASSERT_TRUE(picture.ok());
}

// The window's demo (--autoplay): the menu starts a game by itself, the seat
// plays it and presses PLAY AGAIN on the result screen, and the next table
// opens; every press of the table's buttons goes through the window's input.
TEST_F(TableWindow, TheAutoplayDemoPressesTheTablesButtonsByTouch) {
  int tables = 0;
  std::string scene;
  int code = Run(dir / "autoplay.png", {"--autoplay"}, 600, [&](engine::World& world, int) {
    if (world.activeSceneName() != scene) {
      scene = world.activeSceneName();
      tables += scene == PlaySceneName;
    }
    return tables == 2;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(tables, 2) << "the demo did not reach its second table";
  EXPECT_FALSE(engine::Log::Contains("TablePlayer: could not press the control by touch"));
}

// Closing the window mid-game gives the game up as leaving the table does
// (the bet stays lost) and saves before the app ends.
TEST_F(TableWindow, ClosingTheWindowMidGameForfeitsAndSaves) {
  Mouse mouse;
  int64_t goldInGame = -1, goldBefore = -1;
  int bet = 0;
  bool quit = false;
  auto shot = dir / "quit.png";
  MenuWay menu;
  int code = Run(shot, {}, 120, [&](engine::World& world, int frame) {
    mouse.Frame();
    if (world.activeSceneName() == MainSceneName) {
      goldBefore = Data::PlayerBet;  // what the menu shows until the table takes the bet
      bet = Data::Bet;
      menu.Frame(world, mouse, frame);
      return false;
    }
    MainController* main = MainController::Instance;
    if (world.activeSceneName() == PlaySceneName && main && main->index >= 16 && !quit) {
      quit = true;
      goldInGame = Data::PlayerBet;
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
    }
    return false;
  });
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(quit);
  EXPECT_EQ(goldInGame, goldBefore - bet);  // the bet was taken at the table
  engine::KeyValueStore store(data / "store.db");
  EXPECT_EQ(static_cast<int64_t>(store.GetFloat("playerBet", -1)), goldBefore - bet);
  // Left as through the exit confirmation: its analytics event was written.
  std::ifstream events(data / "analytics.jsonl");
  std::string all((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("\"exit\""), std::string::npos) << all.substr(0, 400);
}

// Backspace on the keyboard leaves the table for the menu, as the exit confirmation does.
TEST_F(TableWindow, BackspaceLeavesTheTable) {
  Mouse mouse;
  bool pressed = false, back = false;
  MenuWay menu;
  int code = Run(dir / "backspace.png", {}, 120, [&](engine::World& world, int frame) {
    mouse.Frame();
    if (world.activeSceneName() == MainSceneName) {
      if (!pressed) menu.Frame(world, mouse, frame);
      back = pressed;
      return back;
    }
    MainController* main = MainController::Instance;
    if (world.activeSceneName() == PlaySceneName && main && main->index >= 16 && !pressed) {
      pressed = true;
      PressKey(SDLK_BACKSPACE);
    }
    return false;
  });
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(back);
}
