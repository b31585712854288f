// The table-side button handlers: leaving a running game, starting the next
// one, the warning line and the panels over the table.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/World.h"
#include "menu/GameScenes.h"
#include "profile/ButtonController.h"
#include "profile/Data.h"
#include "engine/Widgets.h"
#include "table/CanvasControllerInGame.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/TableTestSupport.h"

using namespace table_testing;

namespace {

void Advance(engine::World& world, float seconds) {
  for (float t = 0; t < seconds; t += 0.05f) world.Tick(0.05f);
}

}  // namespace

TEST(TableButtons, LeavingARunningGameForfeitsTheBet) {
  const struct {
    long long goldLeft;  // after the bet was taken
    bool league;
    long long gold, earn;
    int hearts;
  } cases[] = {
      {60, false, 60, -50, 3},
      {20, false, 50, 30, 3},
      {500, true, 500, -50, 2},
  };
  for (const auto& c : cases) {
    auto world = MakeTableWorld();
    GameSetup setup;
    setup.bet = 50;
    setup.gold = c.goldLeft + 50;
    setup.league = c.league;
    Data::LeagueHearts = 3;
    StartGame(*world, setup);
    Advance(*world, 1);
    ButtonController::Instance->ExitPopup();
    EXPECT_EQ(Data::PlayerBet, c.gold);
    EXPECT_EQ(Data::EarnGold, c.earn);
    EXPECT_EQ(Data::LeagueHearts, c.hearts);
    EXPECT_EQ(world->store().GetString("NextSceneName"), "Main");
    world->Tick(0.05f);
    EXPECT_EQ(world->activeSceneName(), EmptySceneName);
    world->Tick(0.05f);
    world->Tick(0.05f);
    EXPECT_EQ(world->activeSceneName(), MainSceneName);
  }
}

TEST(TableButtons, BackspaceGivesTheGameUpAndQuittingTheAppToo) {
  auto world = MakeTableWorld();
  GameSetup setup;
  setup.gold = 1000;
  StartGame(*world, setup);
  Advance(*world, 1);
  world->input().PressKey(engine::Key::Backspace);
  world->Tick(0.05f);
  EXPECT_EQ(Data::EarnGold, -50);
  Advance(*world, 0.2f);
  EXPECT_EQ(world->activeSceneName(), MainSceneName);

  StartGame(*world, setup);
  Advance(*world, 1);
  ButtonController::QuitDuringGame(*world);
  EXPECT_EQ(Data::EarnGold, -50);
  EXPECT_EQ(Data::PlayerBet, 950);
}

TEST(TableButtons, LeavingAfterTheRoundEndedForfeitsNothing) {
  auto world = MakeTableWorld();
  StartGame(*world, GameSetup{});
  Advance(*world, 1);
  RoundController::Instance->EndRound();
  const long long earn = Data::EarnGold;
  world->input().PressKey(engine::Key::Backspace);
  world->Tick(0.05f);
  EXPECT_EQ(Data::EarnGold, earn);
}

TEST(TableButtons, StartingTheNextGameTakesTheBetOrWarns) {
  const struct {
    const char* scene;
    long long gold;
    int bet;
    bool league;
    int hearts;
    const char* warning;  // empty: the table opens
  } cases[] = {
      {"Main", 1, 50, false, 3, "You only have 1 gold"},
      {"Main", 30, 50, false, 3, "You only have 30 golds"},
      {"Play", 30, 100, false, 3, "Not enough gold \n Bet was 100"},
      {"Main", 500, 50, true, 0, "You have no life!"},
      {"Main", 0, 50, false, 3, ""},  // no gold at all: 50 to play with
      {"Play", 400, 100, false, 3, ""},
  };
  for (const auto& c : cases) {
    auto world = MakeTableWorld();
    if (std::string(c.scene) == "Play")
      StartGame(*world, GameSetup{});
    else
      world->LoadSceneNow(MainSceneName);
    world->Tick(0.05f);
    Data::PlayerBet = c.gold;
    Data::Bet = c.bet;
    Data::IsLeague = c.league ? 1 : 0;
    Data::LeagueHearts = c.hearts;
    ButtonController::Instance->PlayScene();
    if (*c.warning) {
      EXPECT_EQ(ButtonController::Instance->WarningText->text, c.warning);
      EXPECT_TRUE(ButtonController::Instance->WarningText->gameObject()->activeSelf());
      EXPECT_NE(world->store().GetString("NextSceneName"), "Play");
    } else {
      EXPECT_EQ(world->store().GetString("NextSceneName"), "Play");
      EXPECT_EQ(Data::TotalBet, 3 * c.bet);
      EXPECT_EQ(Data::PlayerBet, std::max<long long>(c.gold, 50) - c.bet);
    }
  }
}

TEST(TableButtons, APanelOverTheTablePausesTheCards) {
  auto world = MakeTableWorld();
  StartGame(*world, GameSetup{});
  world->Tick(0.05f);
  engine::GameObject* panel = world->Find(MainController::FirstAutoHintPanelName);
  ASSERT_NE(panel, nullptr);
  ButtonController::Instance->OpenPanel(panel);
  EXPECT_TRUE(MainController::Instance->anyPanelIsOpen);
  ButtonController::Instance->ClosePanel(panel);
  EXPECT_FALSE(MainController::Instance->anyPanelIsOpen);
}

// The hints' introduction is asked as leaving the table is: the same framed
// panel and title, and glossy buttons that show their pressed face under the
// finger; OK closes it, "Turn off" turns the hints off too.
TEST(TableButtons, TheHintsQuestionLooksLikeLeavingTheTable) {
  auto world = MakeTableWorld();
  StartGame(*world, GameSetup{.autohint = true, .hintPanelShown = false});
  world->Tick(0.05f);
  engine::GameObject* hints = world->Find(MainController::FirstAutoHintPanelName);
  engine::GameObject* leaving = CanvasControllerInGame::Instance->exitPanel;
  ASSERT_NE(hints, nullptr);
  auto box = [](engine::GameObject* panel) { return panel->transform()->Find("Box"); };
  auto title = [&](engine::GameObject* panel) {
    engine::Transform* t = box(panel) ? box(panel)->Find("Title") : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  };
  ASSERT_NE(box(hints), nullptr);
  ASSERT_NE(title(hints), nullptr) << "no title in the panel's frame";
  EXPECT_EQ(title(hints)->text, "Hints");
  engine::SpritePtr frame = box(leaving)->gameObject()->GetComponent<engine::UiImage>()->sprite;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(box(hints)->gameObject()->GetComponent<engine::UiImage>()->sprite, frame);
  EXPECT_EQ(title(hints)->fontSize, title(leaving)->fontSize);
  EXPECT_EQ(title(hints)->color, title(leaving)->color);

  const struct {
    const char* button;
    bool hintsStayOn;
  } cases[] = {{"OkButton", true}, {"TurnOffButton", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Data::Autohint = true;
    ButtonController::Instance->OpenPanel(hints);
    Advance(*world, 0.5f);
    engine::Button* button = nullptr;
    for (engine::Button* b : hints->GetComponentsInChildren<engine::Button>())
      if (b->gameObject()->name == c.button) button = b;
    ASSERT_NE(button, nullptr);
    auto* face = button->gameObject()->GetComponent<engine::UiImage>();
    const engine::SpritePtr normal = face->sprite;
    EXPECT_NE(normal, nullptr);
    world->input().BeginTouch(0, button->widget()->CanvasCenter());
    Advance(*world, 0.1f);  // the face follows the press a frame later
    EXPECT_NE(face->sprite, normal) << "no pressed face";
    world->input().EndTouch(0);
    Advance(*world, 0.1f);
    EXPECT_EQ(face->sprite, normal);
    EXPECT_FALSE(engine::GroupState::Of(hints).blocksRaycasts);
    EXPECT_EQ(Data::Autohint, c.hintsStayOn);
  }
}

TEST(TableButtons, ASecondWarningRestartsTheLine) {
  auto world = MakeTableWorld();
  world->LoadSceneNow(MainSceneName);
  ButtonController* buttons = ButtonController::Instance;
  buttons->setWarnText("first");
  Advance(*world, 1);
  buttons->setWarnText("second");
  world->Tick(0.05f);
  EXPECT_EQ(buttons->WarningText->text, "second");
  EXPECT_LT(buttons->WarningText->transform()->localPosition().y, -190.0f);
  Advance(*world, 3.5f);
  EXPECT_FALSE(buttons->WarningText->gameObject()->activeSelf());
}
