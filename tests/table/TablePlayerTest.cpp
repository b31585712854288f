// The autoplayer presses the table's controls as a finger does: each press
// goes down and up on the button through the widgets' touch routing, from
// the hint panel's OK to the result screen's buttons, and no control's
// handler has to be run for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Selectable.h"
#include "engine/World.h"
#include "flow/ButtonController.h"
#include "flow/GameScenes.h"
#include "profile/Data.h"
#include "table/MainController.h"
#include "table/TableButtons.h"
#include "table/TablePlayer.h"
#include "table/TableTestSupport.h"

using namespace table_testing;

namespace {

constexpr const char* HandlerRun = "TablePlayer: could not press the control by touch, running its handler";

constexpr TableButton Controls[] = {TableButton::Spread,         TableButton::Knock,     TableButton::Continue,
                                    TableButton::CloseHintPanel, TableButton::PlayAgain, TableButton::Menu};

const char* Name(TableButton button) {
  switch (button) {
    case TableButton::Spread: return "spread";
    case TableButton::Knock: return "knock";
    case TableButton::Continue: return "continue";
    case TableButton::CloseHintPanel: return "hint panel's OK";
    case TableButton::PlayAgain: return "play again";
    case TableButton::Menu: return "menu";
  }
  return "?";
}

}  // namespace

TEST(TablePlayer, PressesEveryControlByTouchFromTheDealToTheNextTable) {
  const struct {
    uint32_t seed;
    bool knock;
    int tournamentRound;  // 0: a room game; else the round's own result screen, left by
                          // MENU after a win (the final's too), GIVE UP after a loss
    bool hintPanel;       // the hint's introduction opens over the table at the deal
  } games[] = {
      {3, true, 0, true},  {4, true, 0, false},  {8, true, 1, false},
      {8, true, 4, false}, {5, false, 0, false}, {6, false, 1, true},
  };
  std::map<TableButton, int> clicks;
  int finalsWon = 0;
  for (const auto& game : games) {
    engine::Random::Seed(game.seed);
    auto world = MakeTableWorld();
    GameSetup setup;
    setup.knock = game.knock;
    setup.tournament = game.tournamentRound > 0;
    Data::TournamentRound = game.tournamentRound;
    StartGame(*world, setup);
    // As the game opens it once the hint has bobbed unanswered for a while.
    if (game.hintPanel) ButtonController::Instance->OpenPanel(world->Find(MainController::FirstAutoHintPanelName));
    engine::Log::ClearMemory();
    world->CreateObject("TablePlayer")->AddComponent<TablePlayer>()->playAgain = true;

    // Each control is counted from when it stands for its name (a tournament's
    // way out is known once its result screen shows).
    std::set<engine::Button*> counted;
    const bool left = PlayUntil(
        *world, 20000, 0.1f, 0.3f, [&] { return world->activeSceneName() != PlaySceneName; },
        [&] {
          if (world->activeSceneName() != PlaySceneName) return;
          for (TableButton control : Controls) {
            engine::Button* button = TableButtons::Find(*world, control);
            if (button && counted.insert(button).second)
              button->onClick.AddListener([&clicks, control] { ++clicks[control]; });
          }
        });
    ASSERT_TRUE(left) << "seed " << game.seed << ": " << DescribeTable();
    EXPECT_FALSE(engine::Log::Contains(HandlerRun)) << "seed " << game.seed;
    finalsWon += Data::tournamentsWon;
  }
  for (TableButton control : Controls) EXPECT_GT(clicks[control], 0) << "the " << Name(control) << " button";
  EXPECT_GT(finalsWon, 0) << "no game won the tournament's final";
}
