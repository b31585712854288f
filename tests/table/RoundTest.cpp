// The round end's podium and both settlements' arithmetic.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "engine/KeyValueStore.h"
#include "flow/ButtonController.h"
#include "profile/Data.h"
#include "support/TestSupport.h"
#include "table/PlayScene.h"
#include "table/RoundController.h"
#include "table/TableTestSupport.h"

// A podium lists the seats in finishing order (0 the player, 1 and 2 the bots), not the place of
// each seat: totals of 20, 10 and 15 give {1, 2, 0}, where places by seat would read {2, 0, 1}.
TEST(Podium, LowestTotalWinsAndTiesGoAsDecided) {
  const struct {
    int p, b1, b2;
    std::array<int, 3> podium;
  } cases[] = {
      {9, 9, 20, {0, 1, 2}},                           // a tie with a bot goes to the player
      {5, 5, 5, {0, 2, 1}},                            // bot 1 loses the tie for second to bot 2
      {0, 0, 3, {0, 1, 2}},    {12, 7, 7, {1, 2, 0}},  // both bots lowest: bot 1 wins, bot 2 second
      {12, 5, 12, {1, 2, 0}},                          // the player loses the tie for second
      {13, 5, 20, {1, 0, 2}},                          // a knock with 13 loses to a 5
      {20, 10, 15, {1, 2, 0}}, {12, 15, 10, {2, 0, 1}}, {12, 12, 10, {2, 1, 0}},
      {15, 12, 10, {2, 1, 0}}, {3, 0, 8, {1, 0, 2}},  // an empty bot hand wins unless the player has 0 too
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoundController::Podium(c.p, c.b1, c.b2), c.podium) << c.p << " " << c.b1 << " " << c.b2;
}

namespace {

// Runs a settlement on a bare RoundController, with no game played before it. The figures it works
// on are static in Data, so a test sets the ones it depends on before each call of Settle.
class Settlement : public testing::Test {
 protected:
  void SetUp() override {
    // Removed before the world is built, so that Events() finds no lines left by an earlier test.
    std::filesystem::remove(engine::Analytics::LogFile());
    world = testing_support::MakeWorld();
    EnsureSceneServices(*world);
    engine::Analytics::WaitForChecks();
    world->Tick(1.0f / 60);
  }
  void TearDown() override { engine::Analytics::WaitForChecks(); }
  static std::vector<std::string> Events() { return table_testing::LoggedEvents(); }
  // A round already ended with the player first (win) or bot 1 first.
  void Settle(bool win, bool tournament) {
    // The winner flag and the podium are both filled in by hand and have to agree: seat 0 stands
    // first exactly when the player wins.
    RoundController round;
    round.isPlayerWin = win;
    round.podium = win ? std::array<int, 3>{0, 1, 2} : std::array<int, 3>{1, 0, 2};
    // Both tournament flags are written on every call, for room games too, so none is carried over
    // from the case before.
    Data::IsTournament = tournament ? 1 : 0;
    ButtonController::FromTournament = tournament;
    if (tournament)
      round.SetTournamentRound();
    else
      round.SetBet();
  }
  std::unique_ptr<engine::World> world;
};

}  // namespace

// The stake has already left goldAfterBet. A win at 100 adds the pot, 500 + 300 = 800, and earns
// 300 - 100 = 200. After a top-up the earnings are the top-up alone, whatever stood there before:
// gold 0 and earnings -40 end at 50 and 50.
TEST_F(Settlement, RoomGames) {
  const struct {
    bool win;
    int64_t bet, goldAfterBet, earnBefore;
    int64_t gold, earn;
  } cases[] = {
      {true, 100, 500, 0, 800, 200},                                    // the pot of three bets, a net gain of two
      {true, 50, 950, 30, 1100, 130}, {false, 100, 500, 0, 500, -100},  // the bet stays lost
      {false, 50, 30, 0, 50, 20},                                       // topped up to 50
      {false, 50, 0, -40, 50, 50},
  };
  for (const auto& c : cases) {
    Data::Bet = c.bet;
    Data::TotalBet = 3 * c.bet;
    Data::PlayerBet = c.goldAfterBet;
    Data::EarnGold = c.earnBefore;
    // League games settle differently and another test switches them on, so the flag is cleared
    // here.
    Data::IsLeague = 0;
    Data::Level = 7;
    Data::winCount = 0;
    Data::VersionWinCount = 4;
    Settle(c.win, false);
    EXPECT_EQ(Data::PlayerBet, c.gold) << c.win << " " << c.goldAfterBet;
    EXPECT_EQ(Data::EarnGold, c.earn) << c.win << " " << c.goldAfterBet;
    EXPECT_EQ(Data::Level, c.win ? 8 : 7);
    EXPECT_EQ(Data::winCount, c.win ? 1 : 0);
    EXPECT_EQ(Data::VersionWinCount, c.win ? 5 : 4);
  }
}

TEST_F(Settlement, LeagueGamesCostAHeartWhenLost) {
  for (bool win : {true, false}) {
    Data::IsLeague = 1;
    Data::LeagueHearts = 3;
    Data::Bet = 50;
    Data::TotalBet = 150;
    // Well above the 50 that a poor loser is topped up to, so only the hearts are in play.
    Data::PlayerBet = 500;
    Settle(win, false);
    EXPECT_EQ(Data::LeagueHearts, win ? 3 : 2);
  }
}

// No stake or pot moves in these rounds: 700 gold stays 700 whether won or lost. A loser with 20
// is raised to 50 and earns the 30 added.
TEST_F(Settlement, TournamentRoundsMoveTheRoundAndTopUpOnly) {
  const struct {
    bool win;
    int64_t gold;
    int64_t goldAfter;
    int round;
  } cases[] = {
      {true, 700, 700, 3},
      {false, 700, 700, 2},
      {false, 20, 50, 2},
  };
  for (const auto& c : cases) {
    Data::TournamentRound = 2;
    Data::PlayerBet = c.gold;
    Data::EarnGold = 0;
    Data::Level = 5;
    Settle(c.win, true);
    EXPECT_EQ(Data::PlayerBet, c.goldAfter);
    EXPECT_EQ(Data::TournamentRound, c.round);
    EXPECT_EQ(Data::Level, c.win ? 6 : 5);
    if (c.gold < 50) { EXPECT_EQ(Data::EarnGold, 50 - c.gold); }
  }
}

// Round 4 is the final, and 25 x 400 = 10000 is paid on top of the 900 held. The starting values
// differ from the expected ones, so a field left untouched by the closing shows up: the win count,
// for one, goes from 4 to 1, not to 5.
TEST_F(Settlement, WinningTheFinalPaysTwentyFiveBetsAndClosesTheTournament) {
  Data::TournamentBet = 400;
  Data::tournamentsWon = 2;
  Data::Knock = false;
  Data::TournamentKnock = 0;
  Data::tournamentVideoWatched = 2;
  Data::winCount = 4;
  Data::TournamentRound = 4;
  Data::PlayerBet = 900;
  world->store().SetString("TournamentBotSpritesIndexes", "1,2,3");
  Settle(true, true);
  EXPECT_EQ(Data::PlayerBet, 900 + 10000);
  EXPECT_EQ(Data::EarnGold, 10000);
  EXPECT_EQ(Data::tournamentsWon, 3);
  EXPECT_EQ(Data::TournamentRound, 1);
  EXPECT_EQ(Data::IsTournament, 0);
  EXPECT_EQ(Data::winCount, 1);
  EXPECT_EQ(Data::tournamentVideoWatched, 0);
  EXPECT_EQ(Data::TournamentKnock, 1);
  EXPECT_EQ(world->store().GetString("TournamentBotSpritesIndexes", "x"), "");
  // All of it saved with the round.
  EXPECT_EQ(world->store().GetFloat("playerBet", 0), 10900.0f);
  // The default of -1 keeps a missing key from passing as a stored 0.
  EXPECT_EQ(world->store().GetInt("isTournament", -1), 0);
  EXPECT_EQ(world->store().GetInt("tournamentsWon", -1), 3);
  std::vector<std::string> closing;
  for (const std::string& e : Events())
    if (e.rfind("tournament", 0) == 0) closing.push_back(e);
  // The order counts as well as the content, and the amount is the number of tournaments won with
  // this one included.
  EXPECT_EQ(closing, (std::vector<std::string>{"tournament_end[win=with_spread]", "tournament_bet[win=10000]",
                                               "tournaments_won[amount=3]"}));
}
