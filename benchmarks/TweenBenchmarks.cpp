// Cost of one frame of the tween service with a table full of moving things.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace {

engine::WorldOptions InMemory() {
  engine::WorldOptions options;
  options.useDataDirectoryStore = false;
  return options;
}

}  // namespace

// Moves that never end (yoyo for ever), so every iteration steps the same number of tweens.
static void Tween_StepConcurrentMoves(benchmark::State& state) {
  engine::World world(InMemory());
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::Transform* t = world.CreateObject("card")->transform();
    engine::DoLocalMove(t, {static_cast<float>(i), 5, 0}, 0.3f + 0.001f * static_cast<float>(i))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) {
    world.time().Advance(1.0f / 60.0f);
    world.tweens().Step();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(Tween_StepConcurrentMoves)->Arg(200)->Arg(1000);

// Card-deal shaped sequences (move, scale and rotate joined), looping.
static void Tween_StepDealSequences(benchmark::State& state) {
  engine::World world(InMemory());
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::Transform* t = world.CreateObject("card")->transform();
    engine::Sequence s = engine::MakeSequence(world);
    s.Append(engine::DoLocalMove(t, {1, 2, 0}, 0.3f).SetEase(engine::Ease::Linear))
        .Join(engine::DoScale(t, 1.0f, 0.3f))
        .Join(engine::DoLocalRotate(t, {0, 0, 15}, 0.3f))
        .AppendCallback([] {})
        .SetLoops(-1);
  }
  for (auto _ : state) {
    world.time().Advance(1.0f / 60.0f);
    world.tweens().Step();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(Tween_StepDealSequences)->Arg(200);
