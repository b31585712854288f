// Many whole games at the table through the input path: knock and spread
// tables, both bots at random levels, some league and tournament games. After
// every frame each of the 52 cards is in exactly one place; every game reaches
// its result and a settlement whose gold balances; every control the player
// uses is pressed by a touch.
//
// Both run at both game speeds: Fast changes how long things take, never what
// happens. Each run draws its own seed and prints it; VASK_SOAK_SEED=<seed>
// replays a run.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "profile/GameSpeed.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/TablePlayer.h"
#include "table/TableTestSupport.h"

using namespace table_testing;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int Games = 60;
#else
constexpr int Games = 1000;
#endif

// The run's seed: the one VASK_SOAK_SEED names, else a fresh one. Printed,
// and traced into every failure, so a failing run can be replayed.
uint64_t SoakSeed() {
  uint64_t seed = 0;
  if (const char* text = std::getenv("VASK_SOAK_SEED"); text && *text) {
    char* end = nullptr;
    seed = std::strtoull(text, &end, 10);
    if (*end != '\0') ADD_FAILURE() << "VASK_SOAK_SEED is not a decimal number: '" << text << "'";
  } else {
    std::random_device device;
    seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  }
  std::cout << "[   SEED   ] " << testing::UnitTest::GetInstance()->current_test_info()->name() << ": " << seed
            << " (replay with VASK_SOAK_SEED=" << seed << ")" << std::endl;
  return seed;
}

std::string Replay(uint64_t seed) { return "VASK_SOAK_SEED=" + std::to_string(seed); }

// The soak's game speed: Normal or Fast.
class Soak : public testing::TestWithParam<bool> {
 protected:
  bool Fast() const { return GetParam(); }
};

struct Before {
  long long gold, earn, bet;
  int hearts, tournamentRound, experience;
};

}  // namespace

TEST_P(Soak, WholeGamesKeepEveryCardInOnePlaceAndBalanceTheGold) {
  const uint64_t seed = SoakSeed();
  SCOPED_TRACE(Replay(seed));
  engine::Random::Seed(seed);
  auto world = MakeTableWorld();
  GameSpeed::SetFast(world->store(), Fast());
  int wins = 0, knockGames = 0, leagueGames = 0, tournamentGames = 0;
  // The longest game by turn steps, for each kind of table.
  int longestKnock = 0, longestSpread = 0, longestSpreadGame = -1;
  for (int game = 0; game < Games; ++game) {
    GameSetup setup;
    setup.knock = engine::Random::Range(0, 100) < 60;
    setup.level1 = engine::Random::Range(0, 5);
    setup.level2 = engine::Random::Range(0, 5);
    setup.experience = engine::Random::Range(1, 30);
    setup.bet = 50 * engine::Random::Range(1, 5);
    setup.gold = engine::Random::Range(0, 4) == 0 ? setup.bet + engine::Random::Range(0, 40) : 2000;
    const int mode = engine::Random::Range(0, 10);
    setup.league = mode == 0;
    setup.tournament = mode == 1;
    setup.autohint = engine::Random::Range(0, 2) == 0;
    setup.hintPanelShown = engine::Random::Range(0, 10) != 0;
    StartGame(*world, setup);
    ASSERT_EQ(world->time().timeScale(), Fast() ? 2.0f : 1.0f);
    const Before before{static_cast<long long>(Data::PlayerBet),
                        static_cast<long long>(Data::EarnGold),
                        static_cast<long long>(Data::Bet),
                        Data::LeagueHearts,
                        Data::TournamentRound,
                        Data::Level};
    engine::Log::ClearMemory();
    auto* player = world->CreateObject("TablePlayer")->AddComponent<TablePlayer>();
    player->doubleTapPercent = engine::Random::Range(0, 101);

    std::string fault;
    // Fine ticks while the player moves cards, coarse ones while the bots think.
    // A table without knocking can take long when the cards that would empty
    // a hand are scarce (weak bots, few cards each): it ends at the latest two
    // quiet passes through the desk after the table last changed, but the
    // limit leaves room for many such changes.
    const bool settled = PlayUntil(
        *world, 20000, 0.1f, 0.3f, [] { return RoundController::Instance && RoundController::Instance->ResultShown(); },
        [&] {
          if (fault.empty()) fault = CheckCardPlaces();
        });
    ASSERT_TRUE(settled) << "game " << game << " did not reach its result screen: " << DescribeTable();
    ASSERT_EQ(fault, "") << "game " << game;
    EXPECT_FALSE(engine::Log::Contains("TablePlayer: could not press the control by touch"))
        << "game " << game << ": a control of the table was not pressed by touch";

    const int steps = MainController::Instance->roundCount;
    if (setup.knock) {
      longestKnock = std::max(longestKnock, steps);
    } else if (steps > longestSpread) {
      longestSpread = steps;
      longestSpreadGame = game;
    }

    RoundController* round = RoundController::Instance;
    ASSERT_EQ(round->podium, RoundController::Podium(round->playerSum, round->bot1Sum, round->bot2Sum));
    const bool won = round->isPlayerWin;
    wins += won;
    knockGames += setup.knock;
    leagueGames += setup.league;
    tournamentGames += setup.tournament;
    if (setup.tournament) {
      if (won && before.tournamentRound == 4) {
        // The final: the settlement pays 25 bets and the tournament starts over.
        EXPECT_EQ(Data::PlayerBet, before.gold + 25 * Data::TournamentBet) << "game " << game;
        EXPECT_EQ(Data::TournamentRound, 1) << "game " << game;
      } else if (won) {
        EXPECT_EQ(Data::PlayerBet, before.gold) << "game " << game;
        EXPECT_EQ(Data::TournamentRound, before.tournamentRound + 1) << "game " << game;
      } else {
        EXPECT_EQ(Data::PlayerBet, std::max<long long>(before.gold, 50)) << "game " << game;
      }
    } else if (won) {
      EXPECT_EQ(Data::PlayerBet, before.gold + 3 * before.bet) << "game " << game;
      EXPECT_EQ(Data::EarnGold, before.earn + 2 * before.bet) << "game " << game;
      EXPECT_EQ(Data::Level, before.experience + 1) << "game " << game;
    } else if (before.gold < 50) {
      EXPECT_EQ(Data::PlayerBet, 50) << "game " << game;
      EXPECT_EQ(Data::EarnGold, 50 - before.gold) << "game " << game;
    } else {
      EXPECT_EQ(Data::PlayerBet, before.gold) << "game " << game;
      EXPECT_EQ(Data::EarnGold, before.earn - before.bet) << "game " << game;
    }
    if (setup.league) { EXPECT_EQ(Data::LeagueHearts, before.hearts - (won ? 0 : 1)) << "game " << game; }
    if (HasFailure()) return;
  }
  std::cout << "[  LONGEST ] knock table " << longestKnock << " turn steps; spread table " << longestSpread
            << " turn steps (game " << longestSpreadGame << ")" << std::endl;
  // The mix really covered what it is meant to.
  EXPECT_GT(wins, 0);
  EXPECT_LT(wins, Games);
  EXPECT_GT(knockGames, 0);
  EXPECT_GT(leagueGames, 0);
  EXPECT_GT(tournamentGames, 0);
}

TEST_P(Soak, TheAutoplayDemoPlaysGameAfterGameFromMain) {
  const uint64_t seed = SoakSeed();
  SCOPED_TRACE(Replay(seed));
  engine::Random::Seed(seed);
  TablePlayer::Autoplay = true;
  auto world = MakeTableWorld();
  GameSpeed::SetFast(world->store(), Fast());
  world->LoadSceneNow("Main");
  int tables = 0;
  std::string scene = world->activeSceneName();
  for (int frame = 0; frame < 20000 && tables < 3; ++frame) {
    world->Tick(GameStep(0.1f, 0.3f));
    if (world->activeSceneName() != scene) {
      scene = world->activeSceneName();
      tables += scene == "Play";
      // The table runs at the game speed, the menu (and its league clocks) at the normal one.
      EXPECT_EQ(world->time().timeScale(), scene == "Play" && Fast() ? 2.0f : 1.0f) << scene;
    }
  }
  EXPECT_EQ(tables, 3);
  EXPECT_FALSE(engine::Log::Contains("TablePlayer: could not press the control by touch"));
}

INSTANTIATE_TEST_SUITE_P(GameSpeeds, Soak, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Fast" : "Normal"; });
