/*
 * Keeps the player's running figures in the key-value store. Each report reads the whole set,
 * changes the figures it concerns and writes the whole set back, so no figures are held in memory
 * between calls. A damaged value reads as its default, and the next report stores that default in
 * its place. A season's end and a reset also flush; the other reports leave that to their caller.
 */
#include "profile/GameStatistics.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "profile/StoreKeys.h"

namespace {

// A count: a negative stored value (a damaged store) reads as 0, with a warning.
int Count(const engine::KeyValueStore& store, const std::string& key) {
  const int value = store.GetInt(key, 0);
  if (value >= 0) return value;
  engine::Log::Warning("Stored \"" + key + "\" holds " + std::to_string(value) + ", not a count; using 0");
  return 0;
}

// Gold, kept as a float like the record's gold.
int64_t Gold(const engine::KeyValueStore& store, const std::string& key) {
  const float value = store.GetFloat(key, 0.0f);
  // Tests before the cast, because converting a float that is not finite or does not fit into
  // int64_t is undefined. The limit of 9.0e18 lies just below the largest int64_t, about 9.22e18.
  if (std::isfinite(value) && value >= 0 && value < 9.0e18f) return static_cast<int64_t>(value);
  engine::Log::Warning("Stored \"" + key + "\" is not an amount of gold; using 0");
  return 0;
}

void SetGold(engine::KeyValueStore& store, const char* key, int64_t gold) {
  store.SetFloat(key, static_cast<float>(gold));
}

}  // namespace

std::string GameStatistics::RecentText(const std::vector<Result>& recent) {
  std::string text;
  for (const Result& r : recent) {
    if (!text.empty()) text += ',';
    text += (r.won ? "W" : "L") + std::to_string(r.gold);
  }
  return text;
}

std::vector<GameStatistics::Result> GameStatistics::ReadRecent(const std::string& text) {
  std::vector<Result> recent;
  if (text.empty()) return recent;
  bool bad = false;
  size_t start = 0;
  // The test is <= so that a trailing comma yields one last empty piece: "W5," gives "W5" and "",
  // and the empty one is reported as bad.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string piece = text.substr(start, end - start);
    start = end + 1;
    if (piece.size() < 2 || (piece[0] != 'W' && piece[0] != 'L')) {
      bad = true;
      continue;
    }
    try {
      size_t used = 0;
      const long long gold = std::stoll(piece.substr(1), &used);
      // stoll stops at the first character it cannot use, so the count must cover everything after
      // the letter: "W12x" uses 2 of 3 characters and is dropped. Missing digits and numbers out
      // of range throw by themselves and end in the same handler.
      if (used != piece.size() - 1) throw std::invalid_argument(piece);
      recent.push_back({piece[0] == 'W', gold});
    } catch (const std::exception&) { bad = true; }
  }
  if (bad)
    engine::Log::Warning("Stored \"" + std::string(StoreKeys::StatsRecent) +
                         "\" holds pieces that are not results; they are dropped");
  // Newest results are at the back, so the surplus goes from the front: of 23 results the first 3
  // are erased.
  if (recent.size() > RecentCount) recent.erase(recent.begin(), recent.end() - RecentCount);
  return recent;
}

GameStatistics::Figures GameStatistics::Read(const engine::KeyValueStore& store) {
  Figures f;
  f.knockPlayed = Count(store, StoreKeys::StatsKnockPlayed);
  f.knockWon = Count(store, StoreKeys::StatsKnockWon);
  f.spreadPlayed = Count(store, StoreKeys::StatsSpreadPlayed);
  f.spreadWon = Count(store, StoreKeys::StatsSpreadWon);
  for (int place = 0; place < PlaceCount; ++place) {
    f.placePlayed[place] = Count(store, StoreKeys::StatsPlayedAt(place));
    f.placeWon[place] = Count(store, StoreKeys::StatsWonAt(place));
  }
  f.streak = Count(store, StoreKeys::StatsStreak);
  f.bestStreak = Count(store, StoreKeys::StatsBestStreak);
  f.biggestPot = Gold(store, StoreKeys::StatsBiggestPot);
  f.goldWon = Gold(store, StoreKeys::StatsGoldWon);
  f.goldLost = Gold(store, StoreKeys::StatsGoldLost);
  f.seasonsPlayed = Count(store, StoreKeys::StatsSeasons);
  f.bestSeasonRank = Count(store, StoreKeys::StatsBestSeasonRank);
  f.tournamentsEntered = Count(store, StoreKeys::StatsTournamentsEntered);
  f.tournamentsWon = Count(store, StoreKeys::StatsTournamentsWon);
  f.bonusBestStreak = Count(store, StoreKeys::StatsBonusBestStreak);
  f.recent = ReadRecent(store.GetString(StoreKeys::StatsRecent, ""));
  return f;
}

// Must cover the same keys as Read. A figure written here but not read there would be put back to
// its default by the next report.
void GameStatistics::Write(engine::KeyValueStore& store, const Figures& f) {
  store.SetInt(StoreKeys::StatsKnockPlayed, f.knockPlayed);
  store.SetInt(StoreKeys::StatsKnockWon, f.knockWon);
  store.SetInt(StoreKeys::StatsSpreadPlayed, f.spreadPlayed);
  store.SetInt(StoreKeys::StatsSpreadWon, f.spreadWon);
  for (int place = 0; place < PlaceCount; ++place) {
    store.SetInt(StoreKeys::StatsPlayedAt(place), f.placePlayed[place]);
    store.SetInt(StoreKeys::StatsWonAt(place), f.placeWon[place]);
  }
  store.SetInt(StoreKeys::StatsStreak, f.streak);
  store.SetInt(StoreKeys::StatsBestStreak, f.bestStreak);
  SetGold(store, StoreKeys::StatsBiggestPot, f.biggestPot);
  SetGold(store, StoreKeys::StatsGoldWon, f.goldWon);
  SetGold(store, StoreKeys::StatsGoldLost, f.goldLost);
  store.SetInt(StoreKeys::StatsSeasons, f.seasonsPlayed);
  store.SetInt(StoreKeys::StatsBestSeasonRank, f.bestSeasonRank);
  store.SetInt(StoreKeys::StatsTournamentsEntered, f.tournamentsEntered);
  store.SetInt(StoreKeys::StatsTournamentsWon, f.tournamentsWon);
  store.SetInt(StoreKeys::StatsBonusBestStreak, f.bonusBestStreak);
  store.SetString(StoreKeys::StatsRecent, RecentText(f.recent));
}

void GameStatistics::GameEnded(engine::KeyValueStore& store, const GameOutcome& o) {
  Figures f = Read(store);
  (o.knock ? f.knockPlayed : f.spreadPlayed) += 1;
  if (o.won) (o.knock ? f.knockWon : f.spreadWon) += 1;
  // The place is an index into placePlayed and placeWon. With five rooms the league is 5 and the
  // tournament 6; a room number outside the rooms is clamped, so room 9 counts as room 4 and the
  // index stays in range.
  const int place = o.place == GameOutcome::Place::League       ? LeaguePlace
                    : o.place == GameOutcome::Place::Tournament ? TournamentPlace
                                                                : std::clamp(o.room, 0, BetRooms::Count - 1);
  f.placePlayed[place] += 1;
  if (o.won) f.placeWon[place] += 1;
  // The streak is updated before the best one so that this game counts: a win on a streak of 4
  // with a best of 4 makes both 5. A loss sets the streak to 0 and leaves the best alone.
  f.streak = o.won ? f.streak + 1 : 0;
  f.bestStreak = std::max(f.bestStreak, f.streak);
  if (o.gold > 0) f.goldWon += o.gold;
  // The gold is negative here, so subtracting it adds to the loss: -50 raises goldLost by 50. A
  // change of 0 touches neither total.
  if (o.gold < 0) f.goldLost -= o.gold;
  f.biggestPot = std::max(f.biggestPot, o.potWon);
  if (o.tournamentWon) f.tournamentsWon += 1;
  f.recent.push_back({o.won, o.gold});
  // Read returns at most RecentCount results and one was added, so dropping a single oldest one
  // restores the limit.
  if (f.recent.size() > RecentCount) f.recent.erase(f.recent.begin());
  Write(store, f);
}

void GameStatistics::TournamentEntered(engine::KeyValueStore& store, int64_t bet) {
  Figures f = Read(store);
  f.tournamentsEntered += 1;
  // The entry counts as lost on joining; a negative bet adds nothing.
  f.goldLost += std::max<int64_t>(bet, 0);
  Write(store, f);
}

void GameStatistics::SeasonEnded(engine::KeyValueStore& store, int rank) {
  Figures f = Read(store);
  f.seasonsPlayed += 1;
  // A lower rank is better, and 0 stands for no rank yet, so it needs its own test or no rank
  // could ever replace it. A best of 3 becomes 2 after a second place; a rank below 1 counts the
  // season but leaves the best unchanged.
  if (rank >= 1 && (f.bestSeasonRank == 0 || rank < f.bestSeasonRank)) f.bestSeasonRank = rank;
  Write(store, f);
  store.Flush();
}

// Without a running world the season is not recorded.
void GameStatistics::SeasonEnded(int rank) {
  if (engine::World* w = engine::World::Current()) SeasonEnded(w->store(), rank);
}

void GameStatistics::BonusClaimed(engine::KeyValueStore& store, int day) {
  Figures f = Read(store);
  f.bonusBestStreak = std::max(f.bonusBestStreak, day);
  Write(store, f);
}

void GameStatistics::Reset(engine::KeyValueStore& store) {
  // Overwrites the keys with default figures instead of deleting them, so the next Read finds
  // zeros and no recent results.
  Write(store, Figures{});
  store.Flush();
  engine::Log::Info("Statistics reset");
}
