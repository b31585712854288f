// One whole game at the table, headless on the virtual clock: the scene
// built, the deal, the bots' turns, the human seat played through injected
// touches by TablePlayer, the round end and the settlement.
#include <benchmark/benchmark.h>

#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "flow/ButtonController.h"
#include "flow/GameScenes.h"
#include "profile/Data.h"
#include "profile/StoreKeys.h"
#include "table/MainController.h"
#include "table/PlayScene.h"
#include "table/RoundController.h"
#include "table/TablePlayer.h"

namespace {

int64_t g_fineFrames = 0;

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
  world.CreateObject("TablePlayer")->AddComponent<TablePlayer>()->dragSteps = 1;
  int frames = 0;
  while (!(RoundController::Instance && RoundController::Instance->Settled()) && frames < 100000) {
    const float step = NextStep(fine, coarse);
    if (step == fine) ++g_fineFrames;
    world.Tick(step);
    ++frames;
  }
  return frames;
}

}  // namespace

// Ticks of state.range(0) / 10 s of game time while the human seat plays (one
// touch phase per frame; a card's 0.3 s flight is over in one tick of 0.3 s)
// and of state.range(1) / 10 s while nobody touches a card: a bot's turn (1.6
// to 3.6 s of pauses) then takes a few frames.
static void Table_WholeGame(benchmark::State& state) {
  const float fine = static_cast<float>(state.range(0)) / 10.0f;
  const float coarse = static_cast<float>(state.range(1)) / 10.0f;
  engine::WorldOptions options;
  options.useDataDirectoryStore = false;
  engine::World world(options);
  RegisterGameScenes(world);
  EnsureSceneServices(world);
  world.store().SetInt(StoreKeys::AgentTypeOf("Bot1"), 2);
  world.store().SetInt(StoreKeys::AgentTypeOf("Bot2"), 3);
  engine::Random::Seed(7);
  PlayOneGame(world, fine, coarse);  // draws the art once, outside the timing
  g_fineFrames = 0;
  int64_t frames = 0;
  for (auto _ : state) frames += PlayOneGame(world, fine, coarse);
  state.counters["frames/game"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
  state.counters["fine"] = benchmark::Counter(static_cast<double>(g_fineFrames) / state.iterations());
  g_fineFrames = 0;
}
BENCHMARK(Table_WholeGame)->Args({1, 1})->Args({1, 8})->Args({3, 8})->Args({3, 20})->Unit(benchmark::kMillisecond);
