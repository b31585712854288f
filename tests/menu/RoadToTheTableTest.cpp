// The whole road through the real scenes: the menu takes the bet when the
// table opens, the table settles the round, and back in the menu the gold
// shown counts up to exactly what the record holds; leaving mid-game costs
// the bet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "engine/KeyValueStore.h"
#include "engine/Rendering.h"
#include "engine/World.h"
#include "menu/CanvasController.h"
#include "menu/MenuTestSupport.h"
#include "profile/GoldText.h"
#include "support/TestSupport.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/TablePlayer.h"

using namespace menu_testing;

namespace {

// Opens the bet panel of the room on show, sets the bet and presses its play button.
void StartFromMenu(engine::World& world, float bet) {
  Press(world, "PlayRoom");
  ASSERT_TRUE(Shown(world, "Play"));
  FindAnywhere(world, "BetSlider")->GetComponent<engine::Slider>()->SetValue(bet);
  Press(world, "PlayButton");
}

bool RunUntilScene(engine::World& world, const std::string& scene, float seconds = 2) {
  for (float t = 0; t < seconds; t += Frame) {
    world.Tick(Frame);
    if (world.activeSceneName() == scene) return true;
  }
  return false;
}

std::string GoldShown() { return CanvasController::Instance->playerBet->text; }

// How many drawn texts show one of `names`, and how many of those may wrap.
struct NamesDrawn {
  int shown = 0, wrapping = 0;
};
NamesDrawn DrawnNames(engine::World& world, const std::vector<std::string>& names) {
  NamesDrawn out;
  for (const engine::DrawItem& item : engine::BuildDrawList(world).items) {
    if (item.kind != engine::DrawItem::Kind::Text) continue;
    if (std::find(names.begin(), names.end(), item.text) == names.end()) continue;
    ++out.shown;
    out.wrapping += !item.oneLine;
  }
  return out;
}

}  // namespace

TEST(RoadToTheTable, MenuToTableAndBackWithTheGoldRight) {
  auto world = GameWorld();
  Data::Bet = 50;
  OpenMenu(*world, 1000, 10);
  ASSERT_EQ(GoldShown(), "1,000");
  StartFromMenu(*world, 120);
  EXPECT_EQ(Data::PlayerBet, 880);  // taken as the table opens
  EXPECT_EQ(Data::TotalBet, 360);
  EXPECT_EQ(Data::EarnGold, 0);
  ASSERT_TRUE(RunUntilScene(*world, "Play"));
  EXPECT_EQ(world->store().GetString("NextSceneName", ""), "Play");

  world->CreateObject("TablePlayer")->AddComponent<TablePlayer>();
  bool settled = false;
  for (float t = 0; t < 900 && !settled; t += 0.1f) {
    world->Tick(0.1f);
    settled = RoundController::Instance && RoundController::Instance->Settled();
  }
  ASSERT_TRUE(settled);
  const bool won = RoundController::Instance->isPlayerWin;
  EXPECT_EQ(Data::PlayerBet, won ? 1240 : 880);
  EXPECT_EQ(Data::EarnGold, won ? 240 : -120);

  ButtonController::Instance->MainScene();
  ASSERT_TRUE(RunUntilScene(*world, "Main"));
  world->Tick(Frame);
  EXPECT_EQ(GoldShown(), won ? "1,000" : "880");  // the win is still to be counted in
  ASSERT_TRUE(RunRewardShow(*world));
  EXPECT_EQ(GoldShown(), GoldText::Grouped(Data::PlayerBet));
  EXPECT_EQ(static_cast<int64_t>(world->store().GetFloat("playerBet", 0)), Data::PlayerBet);
  EXPECT_EQ(Data::EarnGold, 0);
  EXPECT_EQ(Data::Level, won ? 11 : 10);
  EXPECT_EQ(CanvasController::Instance->level->text, "4");
  EXPECT_TRUE(Logged("exit[back=main_menu]"));
}

// A name wider than its label stays on one line wherever it shows: the menu, the
// table's name plates and the podium of the result.
TEST(RoadToTheTable, NamesStayOnOneLineInTheMenuAtTheTableAndOnThePodium) {
  auto world = GameWorld();
  Data::PlayerName = std::string(Data::MaxNameCharacters, 'W');
  OpenMenu(*world, 1000, 10);
  NamesDrawn menu = DrawnNames(*world, {Data::PlayerName});
  EXPECT_GE(menu.shown, 1);
  EXPECT_EQ(menu.wrapping, 0);

  StartFromMenu(*world, 50);
  ASSERT_TRUE(RunUntilScene(*world, "Play"));
  world->Run(1.0f);
  const std::vector<std::string> names = {Data::PlayerName, Data::Instance->GetBot1Name(),
                                          Data::Instance->GetBot2Name()};
  NamesDrawn table = DrawnNames(*world, names);
  EXPECT_GE(table.shown, 3);
  EXPECT_EQ(table.wrapping, 0);

  world->CreateObject("TablePlayer")->AddComponent<TablePlayer>();
  bool settled = false;
  for (float t = 0; t < 900 && !settled; t += 0.1f) {
    world->Tick(0.1f);
    settled = RoundController::Instance && RoundController::Instance->Settled();
  }
  ASSERT_TRUE(settled);
  world->Run(3.0f);
  NamesDrawn podium = DrawnNames(*world, names);
  EXPECT_GE(podium.shown, 3);
  EXPECT_EQ(podium.wrapping, 0);
}

TEST(RoadToTheTable, LeavingMidGameForfeitsTheBet) {
  enum class Leave { Backspace, ExitConfirmation, QuitApp };
  struct Case {
    Leave how;
    int64_t gold;
    int64_t goldAfter;  // in the record, the store and on the menu's counter
  };
  const Case cases[] = {
      {Leave::Backspace, 110, 60},       {Leave::Backspace, 70, 50}, {Leave::ExitConfirmation, 110, 60},
      {Leave::ExitConfirmation, 70, 50}, {Leave::QuitApp, 110, 60},  {Leave::QuitApp, 70, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.how)) + ": " + std::to_string(c.gold));
    auto world = GameWorld();
    Data::Bet = 50;
    OpenMenu(*world, c.gold, 1);
    StartFromMenu(*world, 50);
    ASSERT_TRUE(RunUntilScene(*world, "Play"));
    world->Run(1.0f);
    switch (c.how) {
      case Leave::Backspace: world->input().PressKey(engine::Key::Backspace); break;
      case Leave::ExitConfirmation: ButtonController::Instance->ExitPopup(); break;
      case Leave::QuitApp:
        ButtonController::QuitDuringGame(*world);
        EXPECT_EQ(Data::PlayerBet, c.goldAfter);
        EXPECT_EQ(static_cast<int64_t>(world->store().GetFloat("playerBet", 0)), c.goldAfter);
        continue;  // the app is gone
    }
    ASSERT_TRUE(RunUntilScene(*world, "Main"));
    ASSERT_TRUE(RunRewardShow(*world));
    EXPECT_EQ(Data::PlayerBet, c.goldAfter);
    EXPECT_EQ(GoldShown(), GoldText::Grouped(c.goldAfter));
    EXPECT_EQ(static_cast<int64_t>(world->store().GetFloat("playerBet", 0)), c.goldAfter);
  }
}

// The bet reaches the disk as the table opens: a game cut short by a crash or a
// forced quit (no handler runs) costs the bet as leaving does, and is no refund.
TEST(RoadToTheTable, TheBetTakenIsOnDiskWhileTheGameIsPlayed) {
  const auto file = testing_support::FreshDirectory("bet-on-disk") / "store.db";
  auto world = GameWorld(file);
  Data::Bet = 50;
  OpenMenu(*world, 1000, 1);
  StartFromMenu(*world, 120);
  ASSERT_TRUE(RunUntilScene(*world, "Play"));
  world->Run(1.0f);
  engine::KeyValueStore onDisk(file);
  EXPECT_EQ(static_cast<int64_t>(onDisk.GetFloat("playerBet", 0)), 880);
  EXPECT_EQ(static_cast<int64_t>(onDisk.GetFloat("bet", 0)), 120);
}

// A save the disk has no room for is told at once on the warning line, also when it
// is made on the way out of the table (the menu shows it then); what was saved before
// stays on disk, and the next save, once there is room, writes what the failed ones held.
TEST(RoadToTheTable, AFailedSaveIsToldAtOnceAndTheNextSaveWritesIt) {
  const auto file = testing_support::FreshDirectory("full-disk") / "store.db";
  auto world = GameWorld(file);
  Data::Bet = 50;
  OpenMenu(*world, 1000, 1);
  StartFromMenu(*world, 120);
  ASSERT_TRUE(RunUntilScene(*world, "Play"));
  world->Run(1.0f);
  auto goldOnDisk = [&] {
    engine::KeyValueStore onDisk(file, engine::KeyValueStore::Access::ReadOnly);
    return static_cast<int64_t>(onDisk.GetFloat("playerBet", 0));
  };
  auto told = [] {
    auto* b = ButtonController::Instance;
    return b && b->WarningText && b->WarningText->gameObject()->activeSelf() &&
           b->WarningText->text == "Progress will not be saved";
  };
  ASSERT_EQ(goldOnDisk(), 880);
  ASSERT_FALSE(told());

  engine::KeyValueStore::SimulateFullDisk(true);
  Data::PlayerBet += 200;  // a win, as the settlement pays it and saves
  Data::SetDB();
  EXPECT_TRUE(told()) << WarningLine();
  EXPECT_EQ(goldOnDisk(), 880);

  world->Run(4.0f);  // the line has floated away
  ButtonController::Instance->MainScene();
  ASSERT_TRUE(RunUntilScene(*world, "Main"));
  world->Run(0.1f);
  EXPECT_TRUE(told()) << "the menu tells of the save made on leaving the table: " << WarningLine();
  EXPECT_EQ(goldOnDisk(), 880);

  engine::KeyValueStore::SimulateFullDisk(false);
  Data::SetDB();
  EXPECT_EQ(goldOnDisk(), 1080);
  EXPECT_EQ(world->store().SaveProblem(), "");
}

TEST(RoadToTheTable, AGameTheGoldCannotPayForStaysInTheMenu) {
  const std::pair<int64_t, std::string> cases[] = {{1, "You only have 1 gold"}, {30, "You only have 30 golds"}};
  for (const auto& [gold, warning] : cases) {
    auto world = GameWorld();
    Data::Bet = 50;
    OpenMenu(*world, gold, 1);
    ButtonController::Instance->PlayScene();
    world->Run(0.1f);
    EXPECT_EQ(world->activeSceneName(), "Main");
    EXPECT_EQ(WarningLine(), warning);
  }
}
