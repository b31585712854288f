/*
 * Ticks a world until the wanted number of games has ended, then gathers the results from static
 * counters. Play first zeroes those counters, sets the mode data, opens the logger and installs
 * two hooks: one seeds and admits a game, the other counts it at its end. Since hooks and counters
 * are static, two Play calls must not overlap in one process.
 */
#include "bench/BenchRun.h"

#include "bench/AI.h"
#include "bench/AIDeskCardsController.h"
#include "bench/AIDiscardCardsController.h"
#include "bench/AILogger.h"
#include "bench/AIRoundController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "profile/Data.h"

namespace AI {

namespace {

uint64_t SplitMix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

}  // namespace

void BenchTotals::Add(const BenchTotals& other) {
  for (const auto& [name, counters] : other.wins) {
    std::vector<int64_t>& row = wins[name];
    // Rows only grow: {1, 2} plus {3, 4, 5} gives {4, 6, 5}, and a shorter row adds to the first
    // counters alone.
    if (row.size() < counters.size()) row.resize(counters.size(), 0);
    for (size_t i = 0; i < counters.size(); ++i) row[i] += counters[i];
  }
  games += other.games;
  withoutWinner += other.withoutWinner;
  turns += other.turns;
}

uint64_t BenchRun::GameSeed(uint64_t runSeed, long long game) {
  // The game number is mixed before the XOR; with a plain XOR, seed 1 game 2 and seed 2 game 1
  // would both give 3 and play the same cards.
  return SplitMix(runSeed ^ SplitMix(static_cast<uint64_t>(game)));
}

void BenchRun::BuildScene(engine::World& world) {
  engine::GameObject* bench = world.CreateObject("AI");
  AI* ai = bench->AddComponent<AI>();
  bench->AddComponent<AIRoundController>();
  ai->spreadAreas = world.CreateObject("SpreadAreas", bench->transform())->transform();
  world.CreateObject("AIDesk")->AddComponent<AIDeskCardsController>();
  world.CreateObject("AIDiscard")->AddComponent<AIDiscardCardsController>();
}

BenchTotals BenchRun::Play(const BenchOptions& options, const std::function<void(long long)>& progress) {
  BenchTotals totals;
  if (options.games <= 0) return totals;

  engine::WorldOptions worldOptions;
  worldOptions.useDataDirectoryStore = false;
  engine::World world(worldOptions);

  Data::Knock = options.mode == GameType::Knock;
  Data::Type = options.mode;
  Data::LaunchCount = options.launchCount;
  Data::CountOfGame = options.firstGame;
  Data::CountOfWin.clear();
  AIRoundController::GamesWon = AIRoundController::GamesWithoutWinner = AIRoundController::TurnsPlayed = 0;

  AILogger::Folder = options.folder;
  AILogger logger;
  if (options.text)
    logger.OpenText(*options.text);
  else
    logger.Open(options.logName);

  long long started = 0;
  long long ended = 0;
  AI::StartHook = [&] {
    // Refuses a start once all games have begun. The seed uses the count before the increment, so
    // the first game is firstGame itself.
    if (started >= options.games) return false;
    engine::Random::Seed(GameSeed(options.seed, options.firstGame + started));
    ++started;
    return true;
  };
  AIRoundController::GameEnded = [&] {
    ++ended;
    if (progress) progress(ended);
  };

  world.RegisterScene(SceneName, &BenchRun::BuildScene);
  world.LoadSceneNow(SceneName);
  // Every step is at least one deal tick long, so each tick moves the game on.
  while (ended < options.games) world.Tick(0.5f);

  // Both hooks hold references to locals of this call, so they must be gone before it returns.
  AI::StartHook = nullptr;
  AIRoundController::GameEnded = nullptr;
  totals.wins = Data::CountOfWin;
  totals.games = ended;
  totals.withoutWinner = AIRoundController::GamesWithoutWinner;
  totals.turns = AIRoundController::TurnsPlayed;
  if (options.writeCsv)
    logger.Close();
  else
    logger.CloseText();
  return totals;
}

}  // namespace AI
