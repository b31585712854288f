// Drawing the table's art (felts, room pictures, icons and interface pieces)
// and building the in-game overlay, cold (every picture drawn) and warm.
#include <benchmark/benchmark.h>

#include "engine/Resources.h"
#include "engine/World.h"
#include "profile/BetRooms.h"
#include "profile/Data.h"
#include "table/CanvasControllerInGame.h"
#include "table/IconArt.h"
#include "table/TableArt.h"

static void TableArt_DrawFelt(benchmark::State& state) {
  const int design = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(TableArt::DrawFelt(design));
}
BENCHMARK(TableArt_DrawFelt)->DenseRange(0, TableArt::DesignCount - 1)->Unit(benchmark::kMillisecond);

static void TableArt_DrawRoomPicturesAndGlow(benchmark::State& state) {
  for (auto _ : state) {
    for (int k = 0; k < BetRooms::Count; ++k) benchmark::DoNotOptimize(TableArt::DrawRoomPicture(k));
    benchmark::DoNotOptimize(TableArt::DrawGlow());
  }
}
BENCHMARK(TableArt_DrawRoomPicturesAndGlow)->Unit(benchmark::kMillisecond);

static void IconArt_DrawAll(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& name : IconArt::Names()) benchmark::DoNotOptimize(IconArt::Draw(name));
  state.counters["pieces"] = static_cast<double>(IconArt::Names().size());
}
BENCHMARK(IconArt_DrawAll)->Unit(benchmark::kMillisecond);

// What the table's first frame costs the overlay: its pictures drawn (cold)
// or already cached (warm), the widgets built and the game start shown.
static void CanvasControllerInGame_BuildAndStart(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (cold) engine::Resources::Shared().Clear();
    auto world = std::make_unique<engine::World>(engine::WorldOptions{{}, false});
    world->CreateObject("Data")->AddComponent<Data>();
    state.ResumeTiming();
    CanvasControllerInGame* c = CanvasControllerInGame::Build(*world);
    c->SetCanvas();
    world->Tick(1.0f / 60);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(CanvasControllerInGame_BuildAndStart)->Arg(1)->Arg(0)->ArgNames({"cold"})->Unit(benchmark::kMillisecond);
