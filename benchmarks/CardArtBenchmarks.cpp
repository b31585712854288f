// Cost of drawing one card design from nothing: the ground, the back, the four
// suit icons, the twelve court pictures and the choosers' preview, which is
// what the first game with a newly chosen design pays. The argument is the
// design index.
#include <benchmark/benchmark.h>

#include "cards/CardArt.h"
#include "cards/CardDesign.h"

static void CardArt_GenerateDesign(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::Resources resources;
    RegisterCardDesigns(resources);
    auto design = CardDesign::Load(CardArt::RecordPath(index), resources);
    benchmark::DoNotOptimize(design->preview);
  }
}
BENCHMARK(CardArt_GenerateDesign)->DenseRange(0, CardArt::DesignCount - 1)->Unit(benchmark::kMillisecond);
