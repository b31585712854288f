#pragma once
// Plays a number of bench games headless on the virtual clock: a world of its
// own (its store in memory), the bench scene loaded again for every game, the
// text log and the CSV written under `folder` (or the lines kept in `text`). Game k of a run (counted from
// 0) is seeded from the run's seed and k alone, so a run split over several
// workers plays exactly the games one worker would.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "profile/GameType.h"

namespace engine {
class World;
}

namespace AI {

struct BenchOptions {
  long long games = 1000;
  long long firstGame = 0;  // number of this worker's first game within the run
  uint64_t seed = 0;
  GameType mode = GameType::Knock;
  int launchCount = 6;  // the record's LaunchCount the knock test reads
  std::string logName = "Bench";
  std::filesystem::path folder = ".";  // where "Logs/" goes
  bool writeCsv = true;                // false for a worker whose tally is merged elsewhere
  std::string* text = nullptr;         // when set, the text log's lines go here instead of to the file
};

struct BenchTotals {
  std::map<std::string, std::vector<int64_t>> wins;  // CountOfWin: name -> counter per level
  long long games = 0;
  long long withoutWinner = 0;
  long long turns = 0;
  void Add(const BenchTotals& other);
};

class BenchRun {
 public:
  static constexpr const char* SceneName = "Bench";

  // The seed of game `game` of a run seeded with `runSeed`.
  static uint64_t GameSeed(uint64_t runSeed, long long game);
  // Builds the bench scene: the bench controller with its round end, the
  // holder of the spread areas, the desk and the discard pile.
  static void BuildScene(engine::World& world);
  // Plays the games; `progress` (optional) hears the number of games played
  // so far after every game.
  static BenchTotals Play(const BenchOptions& options, const std::function<void(long long)>& progress = nullptr);
};

}  // namespace AI
