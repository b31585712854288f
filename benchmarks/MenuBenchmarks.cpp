// Opening the menu scene (pictures already drawn and cached, as from the
// second visit on), one menu frame with the title pulsing, and its draw list.
#include <benchmark/benchmark.h>

#include "engine/Rendering.h"
#include "engine/World.h"
#include "flow/GameScenes.h"
#include "table/PlayScene.h"

namespace {

std::unique_ptr<engine::World> MenuWorld() {
  engine::WorldOptions options;
  options.useDataDirectoryStore = false;
  auto world = std::make_unique<engine::World>(options);
  RegisterGameScenes(*world);
  EnsureSceneServices(*world);
  world->LoadSceneNow(MainSceneName);
  world->Tick(1.0f / 60);
  return world;
}

void Menu_OpenScene(benchmark::State& state) {
  auto world = MenuWorld();
  for (auto _ : state) {
    world->LoadScene(MainSceneName);
    world->Tick(1.0f / 60);
  }
}
BENCHMARK(Menu_OpenScene)->Unit(benchmark::kMillisecond);

void Menu_Frame(benchmark::State& state) {
  auto world = MenuWorld();
  for (auto _ : state) world->Tick(1.0f / 60);
}
BENCHMARK(Menu_Frame)->Unit(benchmark::kMicrosecond);

// What the window draws each frame: the menu as a list of draw items.
void Menu_DrawList(benchmark::State& state) {
  auto world = MenuWorld();
  for (auto _ : state) benchmark::DoNotOptimize(engine::BuildDrawList(*world));
  state.counters["objects"] = static_cast<double>(world->ObjectCount());
}
BENCHMARK(Menu_DrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
