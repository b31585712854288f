// Frame cost of the platform layer on an empty and a busy scene.
#include <benchmark/benchmark.h>

#include "engine/World.h"

static void Engine_TickEmptyWorld(benchmark::State& state) {
  engine::WorldOptions options;
  options.useDataDirectoryStore = false;
  engine::World world(options);
  for (auto _ : state) world.Tick(1.0f / 60.0f);
}
BENCHMARK(Engine_TickEmptyWorld);
