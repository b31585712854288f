// Overlap step and touch query cost on a table-sized scene: 52 cards (a
// fanned hand, a stacked desk, rows on the spread areas) and 8 drop zones,
// with one card dragged across the table every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/World.h"

namespace {

struct Table {
  std::unique_ptr<engine::World> world;
  engine::Transform* dragged = nullptr;

  Table() {
    engine::WorldOptions options;
    options.useDataDirectoryStore = false;
    world = std::make_unique<engine::World>(options);
    for (int i = 0; i < 8; ++i) {
      engine::GameObject* zone = world->CreateObject("zone");
      zone->transform()->SetLocalPosition({-3.0f + (i % 4) * 2.0f, i < 4 ? 1.0f : -1.0f, 0});
      zone->AddComponent<engine::BoxCollider2D>(engine::Vector2{1.8f, 1.6f});
    }
    for (int i = 0; i < 52; ++i) {
      engine::GameObject* card = world->CreateObject("card");
      card->layer = 6;
      float x = -2.5f + (i % 13) * 0.4f, y = -4.0f + (i / 13) * 2.5f;
      card->transform()->SetLocalPosition({x, y, 0});
      card->transform()->SetLocalEulerAngles({0, 0, (i % 7) * 5.0f - 15.0f});
      card->AddComponent<engine::BoxCollider2D>(engine::Vector2{1.0f, 1.4f});
      dragged = card->transform();
    }
  }
};

}  // namespace

static void Physics_StepSixtyColliders(benchmark::State& state) {
  Table table;
  engine::Physics2D& physics = table.world->physics();
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    table.dragged->SetLocalPosition({3.0f * std::sin(t), 4.0f * std::cos(t * 0.7f), 0});
    physics.Step();
  }
}
BENCHMARK(Physics_StepSixtyColliders);

static void Physics_PointQuery(benchmark::State& state) {
  Table table;
  engine::Physics2D& physics = table.world->physics();
  for (auto _ : state) benchmark::DoNotOptimize(physics.OverlapPoint({0.1f, -4.0f}, 1 << 6));
}
BENCHMARK(Physics_PointQuery);
