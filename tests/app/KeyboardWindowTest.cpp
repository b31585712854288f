// The game in the real window played from the keyboard alone: from the menu
// to a table, a whole game and back, every move by a key going the way a
// touch goes; F11 and --fullscreen; and the window's place kept between runs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/WindowPlace.h"
#include "app/WindowTesting.h"
#include "cards/Card.h"
#include "cards/SpreadController.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "flow/GameScenes.h"
#include "menu/MenuKeyboard.h"
#include "profile/Data.h"
#include "support/TestSupport.h"
#include "table/CanvasControllerInGame.h"
#include "table/HandController.h"
#include "table/KeyboardPlay.h"
#include "table/MainController.h"
#include "table/RoundController.h"

namespace fs = std::filesystem;

using namespace window_testing;

namespace {

class KeyboardWindow : public AppWindow {
 protected:
  KeyboardWindow() : AppWindow("keyboard-window", 5) {}
};

bool HasSet(const OrderResult& r) { return r.CountOfMeldsSets() > 0 || r.CountOfSuitsSets() > 0; }

// The key that brings the keys' chosen card one step closer to `target`.
SDL_Keycode TowardsCard(const HandController& hand, const Card* chosen, const Card* target) {
  auto at = [&](const Card* c) {
    return static_cast<int>(std::find(hand.cardsInHand.begin(), hand.cardsInHand.end(), c) - hand.cardsInHand.begin());
  };
  if (!chosen) return SDLK_RIGHT;
  return at(target) < at(chosen) ? SDLK_LEFT : SDLK_RIGHT;
}

SDL_Window* TheWindow() {
  SDL_Window* window = SDL_GetKeyboardFocus();
  return window ? window : SDL_GetWindowFromID(1);
}

}  // namespace

// Enter through the menu's focused buttons to a table; the player's turns by
// D or P, Q, K, Left/Right and Enter; Enter on the game-end panel; Backspace
// from the result screen back to the menu. A draw asked for in the throw step
// is refused as a touch on the desk is then.
TEST_F(KeyboardWindow, AWholeGameIsPlayedByKeys) {
  bool menuRing = false, handRing = false, resultSeen = false, back = false, refusalChecked = false;
  int moves = 0, next = 30;
  int handBeforeRefusedDraw = -1, refusedDrawAt = -1;
  int64_t goldAtResult = -1;
  int code = Run({}, 900, [&](engine::World& world, int frame) {
    if (frame < next) return false;
    next = frame + 8;
    if (world.activeSceneName() == MainSceneName) {
      if (resultSeen) {
        back = MenuPlayable(world);
        return back;
      }
      if (auto* keys = world.FindObjectOfType<MenuKeyboard>()) menuRing = menuRing || keys->RingShown();
      PressKey(SDLK_RETURN);
      next = frame + 30;
      return false;
    }
    MainController* main = MainController::Instance;
    HandController* hand = HandController::Instance;
    RoundController* round = RoundController::Instance;
    auto* canvas = CanvasControllerInGame::Instance;
    auto* keys = world.FindObjectOfType<KeyboardPlay>();
    if (world.activeSceneName() != PlaySceneName || !main || !hand || !round || !canvas || !keys) return false;
    if (round->RoundEnded()) {
      if (round->Settled() && canvas->roundEndCanvas->alpha >= 0.999f) {
        if (!resultSeen) goldAtResult = Data::PlayerBet;
        resultSeen = true;
        PressKey(SDLK_BACKSPACE);
        next = frame + 60;
      } else if (round->PanelShown() && !round->ResultRequested()) {
        PressKey(SDLK_RETURN);
        next = frame + 30;
      }
      return false;
    }
    if (main->anyPanelIsOpen) {
      PressKey(SDLK_RETURN);
      return false;
    }
    if (refusedDrawAt >= 0) {
      // The draw in the throw step did nothing: the same step, the same hand.
      EXPECT_EQ(main->Step(), 1);
      EXPECT_EQ(static_cast<int>(hand->cardsInHand.size()), handBeforeRefusedDraw);
      refusedDrawAt = -1;
      refusalChecked = true;
    }
    if (!main->_canMoveCard || hand->Committing() || hand->movingCard) return false;
    handRing = handRing || keys->RingShown();
    if (main->Step() == 0) {
      ++moves;
      PressKey(hand->ShouldDrawFromDiscard() ? SDLK_p : SDLK_d);
      return false;
    }
    if (main->Step() != 1) return false;
    if (!refusalChecked) {
      handBeforeRefusedDraw = static_cast<int>(hand->cardsInHand.size());
      refusedDrawAt = frame;
      PressKey(SDLK_d);
      return false;
    }
    if (HasSet(hand->dummyResult)) {
      ++moves;
      PressKey(SDLK_q);
      return false;
    }
    if (main->KnockCondition() && hand->DeadwoodsSum() <= 13) {
      ++moves;
      PressKey(SDLK_k);
      return false;
    }
    // A card that some area takes is laid off; else the hint's card is thrown.
    Card* target = nullptr;
    for (Card* card : hand->cardsInHand)
      for (SpreadController* area : main->spreadCont)
        if (!target && area->CheckCard(card)) target = card;
    if (!target) target = hand->BestCardToDiscard();
    if (!target && !hand->cardsInHand.empty()) target = hand->cardsInHand.back();
    if (!target) return false;
    if (keys->Chosen() != target) {
      PressKey(TowardsCard(*hand, keys->Chosen(), target));
      return false;
    }
    ++moves;
    PressKey(SDLK_RETURN);
    return false;
  });
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(menuRing) << "the menu's focus ring never showed";
  EXPECT_TRUE(handRing) << "the hand's focus ring never showed";
  EXPECT_TRUE(refusalChecked);
  EXPECT_GT(moves, 2);
  EXPECT_TRUE(resultSeen);
  EXPECT_TRUE(back);
  // No touch was sent, and the game settled by keys is on disk.
  engine::KeyValueStore store(data / "store.db");
  EXPECT_EQ(static_cast<int64_t>(store.GetFloat("playerBet", -1)), goldAtResult);
}

// F11 turns full screen on and off again; --fullscreen opens the window full screen.
TEST_F(KeyboardWindow, F11AndTheFullscreenOptionTurnFullScreenOnAndOff) {
  std::vector<bool> seen;
  int code = Run({}, 2, [&](engine::World&, int frame) {
    if (frame == 5 || frame == 15) PressKey(SDLK_F11);
    if (frame == 10 || frame == 20) seen.push_back(app::IsFullScreen(TheWindow()));
    return frame >= 20;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));

  bool openedFull = false;
  code = Run({"--fullscreen"}, 1, [&](engine::World&, int frame) {
    if (frame == 2) openedFull = app::IsFullScreen(TheWindow());
    return frame >= 2;
  });
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(openedFull);
}

// The kept place reads back as written; a damaged file is told and ignored;
// a place is used only while the whole window fits one display's area.
TEST(WindowPlace, IsKeptReadBackAndUsedOnlyWhileItFits) {
  const fs::path dir = testing_support::FreshDirectory("window-place");
  const fs::path file = dir / app::WindowPlaceFileName;
  EXPECT_FALSE(app::ReadWindowPlace(file).has_value());  // none yet: quietly the default
  ASSERT_TRUE(app::WriteWindowPlace(file, {120, 80, 600, 1000}));
  EXPECT_EQ(app::ReadWindowPlace(file), (app::WindowPlace{120, 80, 600, 1000}));

  for (const char* damaged : {"", "12 80 600", "a b c d", "120 80 600 1000 7", "120 80 10 10", "0 0 600 99999"}) {
    engine::Log::ClearMemory();
    std::ofstream(file, std::ios::trunc) << damaged << "\n";
    EXPECT_FALSE(app::ReadWindowPlace(file).has_value()) << damaged;
    EXPECT_TRUE(engine::Log::Contains("could not be read as \"x y width height\"")) << damaged;
  }

  const std::vector<app::DisplayArea> two = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
  struct Case {
    app::WindowPlace place;
    bool fits;
  };
  for (const Case& c : {Case{{100, 40, 540, 960}, true}, Case{{2000, 20, 540, 960}, true},
                        Case{{1600, 40, 540, 960}, false},  // across the two
                        Case{{100, 200, 540, 960}, false},  // below the first's bottom
                        Case{{-50, 0, 540, 960}, false}, Case{{4000, 0, 540, 960}, false}})
    EXPECT_EQ(app::FitsOneOf(c.place, two), c.fits) << c.place.x << "," << c.place.y;
}
