// Drawing every avatar portrait once (done lazily, once per process).
#include <benchmark/benchmark.h>

#include "profile/AvatarCatalog.h"

static void AvatarCatalog_DrawAll78(benchmark::State& state) {
  using Kind = AvatarCatalog::Kind;
  for (auto _ : state)
    for (Kind kind : {Kind::Male, Kind::Female, Kind::Shop})
      for (int i = 0; i < AvatarCatalog::Count(kind); ++i)
        benchmark::DoNotOptimize(AvatarCatalog::DrawPortrait(kind, i));
}
BENCHMARK(AvatarCatalog_DrawAll78)->Unit(benchmark::kMillisecond);
