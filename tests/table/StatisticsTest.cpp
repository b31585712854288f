// The player's statistics as the table's settlements and the leaving leave
// them, read back from the file the settlement saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "flow/ButtonController.h"
#include "profile/Data.h"
#include "profile/GameStatistics.h"
#include "support/TestSupport.h"
#include "table/RoundController.h"
#include "table/TableTestSupport.h"

using namespace table_testing;

namespace {

// Left is the one end that runs no settlement call from the test: the player walks out through
// ExitPopup while the round still runs.
enum class End { Won, Lost, Left };

// A row is both the set-up of one game and the figures expected after it. Because each row is
// played on a store of its own, the expected counts are those of a single game, never running
// totals.
struct Case {
  const char* what;
  bool knock;
  int room;
  bool league, tournament;
  int tournamentRound;
  End end;
  // What the one game leaves.
  int place;
  // Net gold of the game. At a bet of 50 a win takes the pot of 150, of which 50 was the player's
  // own, so goldWon is 100; a loss or a forfeit puts 50 in goldLost. The final's 10000 is 25 times
  // the entry of 400, and the entry does not appear in goldLost here.
  int64_t goldWon, goldLost, biggestPot;
  int tournamentsWon;
  // The single entry expected in the recent list: whether the game was won, and its signed net
  // gold.
  GameStatistics::Result recent;
};

// Bets of 50 (a pot of 150); a tournament's entry of 400 (a prize of 10000) was counted at the join.
const Case Cases[] = {
    {"a knock game won in the bronze room", true, 0, false, false, 0, End::Won, 0, 100, 0, 150, 0, {true, 100}},
    {"a spread game lost in the gold room", false, 2, false, false, 0, End::Lost, 2, 0, 50, 0, 0, {false, -50}},
    {"a knock game won in the diamond room", true, 4, false, false, 0, End::Won, 4, 100, 0, 150, 0, {true, 100}},
    {"a spread game left in the silver room", false, 1, false, false, 0, End::Left, 1, 0, 50, 0, 0, {false, -50}},
    {"a league game won", true, 3, true, false, 0, End::Won, GameStatistics::LeaguePlace, 100, 0, 150, 0, {true, 100}},
    {"a league game left", false, 0, true, false, 0, End::Left, GameStatistics::LeaguePlace, 0, 50, 0, 0, {false, -50}},
    {"a tournament round won",
     true,
     0,
     false,
     true,
     2,
     End::Won,
     GameStatistics::TournamentPlace,
     0,
     0,
     0,
     0,
     {true, 0}},
    {"a tournament round lost",
     false,
     0,
     false,
     true,
     3,
     End::Lost,
     GameStatistics::TournamentPlace,
     0,
     0,
     0,
     0,
     {false, 0}},
    {"the tournament's final won",
     true,
     0,
     false,
     true,
     4,
     End::Won,
     GameStatistics::TournamentPlace,
     10000,
     0,
     10000,
     1,
     {true, 10000}},
    {"a tournament round left",
     true,
     0,
     false,
     true,
     2,
     End::Left,
     GameStatistics::TournamentPlace,
     0,
     0,
     0,
     0,
     {false, 0}},
};

// Needs a table opened by StartGame, since it works through the controllers' Instance pointers.
void EndGame(End end) {
  if (end == End::Left) {
    ButtonController::Instance->ExitPopup();
    return;
  }
  RoundController* round = RoundController::Instance;
  // The outcome is written straight into the round, so no cards have to be played. The podium must
  // agree with it: 0 leads on a win, and changes places with 1 on a loss.
  round->isPlayerWin = end == End::Won;
  round->podium = end == End::Won ? std::array<int, 3>{0, 1, 2} : std::array<int, 3>{1, 0, 2};
  // League games settle through SetBet like room games; only tournament games take the other path.
  if (RoundController::IsTournamentGame())
    round->SetTournamentRound();
  else
    round->SetBet();
}

}  // namespace

TEST(Statistics, EachSettlementLeavesItsFiguresOnDisk) {
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = testing_support::FreshDirectory("statistics") / "store.db";
    {
      auto world = MakeTableWorld(file);
      GameSetup setup;
      setup.knock = c.knock;
      setup.league = c.league;
      setup.tournament = c.tournament;
      // GameSetup has no fields for these three here, so they go into Data directly, before
      // StartGame opens the table.
      Data::RoomIndex = c.room;
      Data::TournamentRound = c.tournamentRound;
      Data::TournamentBet = 400;
      StartGame(*world, setup);
      ASSERT_NE(RoundController::Instance, nullptr);
      EndGame(c.end);

      // The save that settled the game flushed the figures with it: a kill now loses none.
      engine::KeyValueStore disk(file, engine::KeyValueStore::Access::ReadOnly);
      const GameStatistics::Figures f = GameStatistics::Read(disk);
      // The world is still open at this point, so equal figures mean that nothing is waiting in
      // memory for a later flush.
      EXPECT_EQ(f, GameStatistics::Read(world->store()));
      const bool won = c.end == End::Won;
      EXPECT_EQ(f.knockPlayed, c.knock ? 1 : 0);
      EXPECT_EQ(f.spreadPlayed, c.knock ? 0 : 1);
      EXPECT_EQ(f.Won(), won ? 1 : 0);
      EXPECT_EQ(c.knock ? f.knockWon : f.spreadWon, won ? 1 : 0);
      // Walks every place, so a game booked under the wrong one fails too: a loss in room 2 must
      // give placePlayed[2] = 1, zero elsewhere, and no placeWon at all.
      for (int place = 0; place < GameStatistics::PlaceCount; ++place) {
        EXPECT_EQ(f.placePlayed[place], place == c.place ? 1 : 0) << "place " << place;
        EXPECT_EQ(f.placeWon[place], place == c.place && won ? 1 : 0) << "place " << place;
      }
      EXPECT_EQ(f.streak, won ? 1 : 0);
      EXPECT_EQ(f.bestStreak, won ? 1 : 0);
      EXPECT_EQ(f.goldWon, c.goldWon);
      EXPECT_EQ(f.goldLost, c.goldLost);
      EXPECT_EQ(f.biggestPot, c.biggestPot);
      EXPECT_EQ(f.tournamentsWon, c.tournamentsWon);
      // Comparing the whole list also catches a game that was entered twice.
      EXPECT_EQ(f.recent, std::vector<GameStatistics::Result>{c.recent});
      EXPECT_EQ(f.WinRatePercent(), won ? 100 : 0);
    }
  }
}

// Three calls in a row could each book the same game; the figures must still show one.
TEST(Statistics, AGameIsCountedOnceHoweverItsEndIsReached) {
  auto world = MakeTableWorld();
  GameSetup setup;
  Data::RoomIndex = 1;
  StartGame(*world, setup);
  RoundController* round = RoundController::Instance;
  round->EndRound();                        // settled as it ends
  round->SetBet();                          // the result screen
  ButtonController::Instance->ExitPopup();  // and leaving the ended table
  const GameStatistics::Figures f = GameStatistics::Read(world->store());
  EXPECT_EQ(f.Played(), 1);
  EXPECT_EQ(f.placePlayed[1], 1);
  // The hands are not rigged here, so either side may win and the expected value follows the
  // round's own result.
  EXPECT_EQ(f.placeWon[1], round->isPlayerWin ? 1 : 0);
  EXPECT_EQ(f.recent.size(), 1u);
}
