// One whole game at the table, headless on the virtual clock: the scene
// built, the deal, the bots' turns, the human seat played through injected
// touches by TablePlayer, the round end and the settlement.
#include <benchmark/benchmark.h>

#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "menu/GameScenes.h"
#include "profile/ButtonController.h"
#include "profile/Data.h"
#include "table/MainController.h"
#include "table/PlayScene.h"
#include "table/RoundController.h"
#include "table/TablePlayer.h"

namespace {

// The tick for the next frame: fine while the human seat moves cards (one
// touch phase per frame), coarse while nobody touches anything (the start
// pause, a bot's thinking pauses, the pause before the result).
float NextStep(float fine, float coarse) {
  MainController* main = MainController::Instance;
  if (!main || main->gameEnded || main->index < 16 || main->Step() >= 2) return coarse;
  return fine;
}

// Plays one game from the scene load to the settlement; returns the frames it took.
int PlayOneGame(engine::World& world, float fine, float coarse) {
  Data::Knock = true;
  Data::Type = GameType::Knock;
  Data::Autohint = true;
  Data::FirstAutoHintInfoIsShown = 1;
  Data::IsLeague = 0;
  Data::IsTournament = 0;
  Data::Level = 10;
  Data::Bet = 50;
  Data::PlayerBet = 1000;
  Data::EarnGold = 0;
  Data::SetBet();
  world.LoadSceneNow(PlaySceneName);
  world.CreateObject("TablePlayer")->AddComponent<TablePlayer>();
  int frames = 0;
  while (!(RoundController::Instance && RoundController::Instance->Settled()) && frames < 100000) {
    world.Tick(NextStep(fine, coarse));
    ++frames;
  }
  return frames;
}

}  // namespace

// Ticks of 0.1 s of game time while the human seat plays (one touch phase per
// frame) and of state.range(0) / 10 s while nobody touches a card: a bot's turn
// (1.6 to 3.6 s of pauses) then takes a few frames.
static void Table_WholeGame(benchmark::State& state) {
  const float coarse = static_cast<float>(state.range(0)) / 10.0f;
  engine::WorldOptions options;
  options.useDataDirectoryStore = false;
  engine::World world(options);
  RegisterGameScenes(world);
  EnsureSceneServices(world);
  world.store().SetInt("AgentTypeBot1", 2);
  world.store().SetInt("AgentTypeBot2", 3);
  engine::Random::Seed(7);
  PlayOneGame(world, 0.1f, coarse);  // draws the art once, outside the timing
  int64_t frames = 0;
  for (auto _ : state) frames += PlayOneGame(world, 0.1f, coarse);
  state.counters["frames/game"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
}
BENCHMARK(Table_WholeGame)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
