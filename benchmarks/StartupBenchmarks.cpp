// The menu's first frame from start: the scene built, one tick, its draw list,
// and the pictures on show drawn as the window's first frame draws them.
// Cold: every picture cache emptied first (as at start); warm: all cached.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "engine/DrawList.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "flow/GameScenes.h"
#include "menu/MenuArt.h"

namespace {

bool OnCanvas(const engine::DrawItem& item) {
  const float ex = item.size.x * 0.5f, ey = item.size.y * 0.5f;  // rotation aside: the menu's pictures stand upright
  return item.center.x + ex >= 0 && item.center.x - ex <= engine::CanvasWidth && item.center.y + ey >= 0 &&
         item.center.y - ey <= engine::CanvasHeight;
}

void Startup_MenuFirstFrame(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  size_t drawnPixels = 0;
  for (auto _ : state) {
    if (cold) {
      engine::Resources::Shared().Clear();
      MenuArt::ClearCache();
    }
    engine::WorldOptions options;
    options.useDataDirectoryStore = false;
    engine::World world(options);
    RegisterGameScenes(world);
    world.LoadSceneNow(MainSceneName);
    world.Tick(1.0f / 60);
    engine::DrawList list = engine::BuildDrawList(world);
    drawnPixels = 0;
    for (const engine::DrawItem& item : list.items) {
      if (item.kind != engine::DrawItem::Kind::Sprite || !item.sprite || item.color.a <= 0 || !OnCanvas(item)) continue;
      if (const engine::Image* image = item.sprite->image.get()) drawnPixels += image->pixels.size();
    }
    benchmark::DoNotOptimize(drawnPixels);
  }
  state.counters["pixelsShown"] = static_cast<double>(drawnPixels);
}
BENCHMARK(Startup_MenuFirstFrame)->Arg(1)->Arg(0)->ArgNames({"cold"})->Unit(benchmark::kMillisecond);

}  // namespace
