// The statistics' own rules: streaks, the last results, seasons, the daily
// bonus, the reset and damaged stored figures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "profile/DailyBonusStreak.h"
#include "profile/GameStatistics.h"
#include "profile/StoreKeys.h"
#include "support/TestSupport.h"

namespace {

// The pot is made up from the gold: a win counts gold and half again, in whole numbers, so 250
// gives 375, and a loss has a pot of 0. Fields not set here keep the outcome's own defaults.
GameOutcome Game(bool won, int64_t gold) {
  GameOutcome o;
  o.won = won;
  o.gold = gold;
  o.potWon = won ? gold + gold / 2 : 0;
  return o;
}

}  // namespace

TEST(GameStatistics, StreaksAndTheLastTwentyResults) {
  engine::KeyValueStore store("");
  // W W W L W W W W L, then 16 wins: 25 games.
  std::vector<bool> results = {true, true, true, false, true, true, true, true, false};
  results.insert(results.end(), 16, true);
  // Game i pays 10 * (i + 1), so every win has its own amount and the list below can be checked by
  // value. The losses at indexes 3 and 8 cost 50 each, which makes the 100 gold lost.
  for (size_t i = 0; i < results.size(); ++i)
    GameStatistics::GameEnded(store, Game(results[i], results[i] ? static_cast<int64_t>(10 * (i + 1)) : -50));
  const GameStatistics::Figures f = GameStatistics::Read(store);
  EXPECT_EQ(f.Played(), 25);
  EXPECT_EQ(f.Won(), 23);
  // 23 of 25 is exactly 92 percent, so this figure does not depend on how fractions are rounded.
  EXPECT_EQ(f.WinRatePercent(), 92);
  EXPECT_EQ(f.streak, 16);
  EXPECT_EQ(f.bestStreak, 16);
  EXPECT_EQ(f.goldLost, 100);
  EXPECT_EQ(f.biggestPot, 375);  // the last game's 250 and half again
  ASSERT_EQ(f.recent.size(), 20u);
  // 25 games less the 20 kept drops indexes 0 to 4, so the oldest one left is index 5, a win of
  // 60.
  EXPECT_EQ(f.recent.front(), (GameStatistics::Result{true, 60}));  // the first five are gone
  EXPECT_EQ(f.recent.back(), (GameStatistics::Result{true, 250}));
  // The text form must read back to the same list, because the results are stored as text.
  EXPECT_EQ(GameStatistics::ReadRecent(GameStatistics::RecentText(f.recent)), f.recent);

  GameStatistics::GameEnded(store, Game(false, -50));
  EXPECT_EQ(GameStatistics::Read(store).streak, 0);
  EXPECT_EQ(GameStatistics::Read(store).bestStreak, 16);
}

TEST(GameStatistics, SeasonsKeepTheBestRankAndSaveAtOnce) {
  const std::filesystem::path file = testing_support::FreshDirectory("season") / "store.db";
  engine::KeyValueStore store(file);
  // A lower rank is better: 20 after 3 changes nothing. Rank 0 never becomes the best, yet it
  // still counts as a season played.
  const struct { int rank, bestAfter; } seasons[] = {{12, 12}, {3, 3}, {20, 3}, {0, 3}, {1, 1}};
  int count = 0;
  for (const auto& s : seasons) {
    GameStatistics::SeasonEnded(store, s.rank);
    // A second store opened on the file sees only what has reached the disk, while the first store
    // is still open. This is what proves the save at once.
    engine::KeyValueStore disk(file, engine::KeyValueStore::Access::ReadOnly);
    EXPECT_EQ(GameStatistics::Read(disk).bestSeasonRank, s.bestAfter) << "rank " << s.rank;
    EXPECT_EQ(GameStatistics::Read(disk).seasonsPlayed, ++count);
  }
}

TEST(GameStatistics, TheDailyBonusKeepsItsBestStreakAndTournamentsTheirEntries) {
  engine::KeyValueStore store("");
  DailyBonusStreak bonus;
  engine::DateTime now = engine::DateTime::FromUnixSeconds(1'700'000'000);
  bonus.Load(store, now);
  for (int day = 0; day < 3; ++day, now = now + DailyBonusStreak::ClaimEvery) bonus.Claim(store, now);
  EXPECT_EQ(GameStatistics::Read(store).bonusBestStreak, 3);
  // The loop already moved the time one interval past the third claim, so these two more leave it
  // three intervals late.
  now = now + DailyBonusStreak::ClaimEvery + DailyBonusStreak::ClaimEvery;  // missed: the streak breaks
  bonus.BreakIfMissed(store, now);
  bonus.Claim(store, now);
  // The claim after the break starts a new, shorter streak, which must not lower the best of 3.
  EXPECT_EQ(GameStatistics::Read(store).bonusBestStreak, 3);

  GameStatistics::TournamentEntered(store, 400);
  GameStatistics::TournamentEntered(store, 100);
  EXPECT_EQ(GameStatistics::Read(store).tournamentsEntered, 2);
  // Entry fees count as lost gold, 400 + 100, though no game was played.
  EXPECT_EQ(GameStatistics::Read(store).goldLost, 500);
}

TEST(GameStatistics, ResetClearsEveryFigureAndLeavesTheRecord) {
  engine::KeyValueStore store("");
  // The bet shares the store with the statistics but is no statistic, so the reset must leave it
  // alone.
  store.SetFloat(StoreKeys::PlayerBet, 900);
  GameStatistics::GameEnded(store, Game(true, 100));
  GameStatistics::SeasonEnded(store, 4);
  GameStatistics::TournamentEntered(store, 100);
  GameStatistics::BonusClaimed(store, 5);
  // Without this check the test would also pass if the calls above had recorded nothing.
  ASSERT_NE(GameStatistics::Read(store), GameStatistics::Figures{});
  GameStatistics::Reset(store);
  EXPECT_EQ(GameStatistics::Read(store), GameStatistics::Figures{});
  EXPECT_EQ(store.GetFloat(StoreKeys::PlayerBet, 0), 900.0f);
}

TEST(GameStatistics, DamagedStoredFiguresReadAsDefaultsWithAWarning) {
  const struct {
    const char* what;
    std::string recent;
    std::vector<GameStatistics::Result> read;
  } cases[] = {
      {"a good text", "W10,L-5", {{true, 10}, {false, -5}}},
      {"a piece without its letter", "W10,15,L-5", {{true, 10}, {false, -5}}},
      {"a piece that is not a number", "Wx,L-5", {{false, -5}}},
      {"a number with a tail", "W10z", {}},
      {"trailing commas", "W1,,", {{true, 1}}},
  };
  for (const auto& c : cases) {
    engine::Log::ClearMemory();
    engine::KeyValueStore store("");
    store.SetString(StoreKeys::StatsRecent, c.recent);
    store.SetInt(StoreKeys::StatsKnockPlayed, -3);
    const GameStatistics::Figures f = GameStatistics::Read(store);
    EXPECT_EQ(f.recent, c.read) << c.what;
    EXPECT_EQ(f.knockPlayed, 0) << c.what;
    EXPECT_TRUE(engine::Log::Contains("\"statsKnockPlayed\" holds -3")) << c.what;
    // Only the first text is whole. The trailing commas also warn, because the empty pieces are
    // not results even though W1 before them is still read.
    EXPECT_EQ(engine::Log::Contains("\"statsRecent\" holds pieces that are not results"), c.recent != "W10,L-5")
        << c.what;
  }
}
