// Cost of the widget layout: press queries on a still tree (the kept layout), the
// same after one widget moved (laid out again), and whole frames of the menu scene
// and of the table with its overlay (touch routing plus both draw layers).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Ui.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "flow/GameScenes.h"
#include "table/PlayScene.h"

namespace {

engine::WorldOptions MemoryStore() {
  engine::WorldOptions options;
  options.useDataDirectoryStore = false;
  return options;
}

// `rows` panels of ten buttons each (an image and a label on every button).
engine::Button* BuildButtonGrid(engine::World& world, int rows) {
  engine::GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::Button* last = nullptr;
  for (int r = 0; r < rows; ++r) {
    engine::GameObject* panel = world.CreateObject("Panel", canvas->transform());
    engine::Widget* pw = panel->AddComponent<engine::Widget>();
    pw->size = {1000, 90};
    pw->SetAnchoredPosition({0, 900.0f - 95.0f * static_cast<float>(r)});
    panel->AddComponent<engine::PanelGroup>();
    for (int c = 0; c < 10; ++c) {
      engine::GameObject* b = world.CreateObject("Button", panel->transform());
      engine::Widget* w = b->AddComponent<engine::Widget>();
      w->size = {90, 80};
      w->SetAnchoredPosition({-450.0f + 100.0f * static_cast<float>(c), 0});
      b->AddComponent<engine::UiImage>();
      last = b->AddComponent<engine::Button>();
      engine::GameObject* label = world.CreateObject("Label", b->transform());
      label->AddComponent<engine::Widget>()->StretchToParent();
      label->AddComponent<engine::Text>()->text = "Go";
    }
  }
  return last;
}

}  // namespace

static void Ui_PressQueryStillTree(benchmark::State& state) {
  engine::World world(MemoryStore());
  BuildButtonGrid(world, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(world.ui().PressTargetAt(world, {540, 960}));
}
BENCHMARK(Ui_PressQueryStillTree)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

static void Ui_PressQueryAfterAMove(benchmark::State& state) {
  engine::World world(MemoryStore());
  engine::Button* moving = BuildButtonGrid(world, static_cast<int>(state.range(0)));
  float x = 0;
  for (auto _ : state) {
    x = x > 100 ? 0 : x + 1;
    moving->transform()->SetLocalPosition({x, 0, 0});
    benchmark::DoNotOptimize(world.ui().PressTargetAt(world, {540, 960}));
  }
}
BENCHMARK(Ui_PressQueryAfterAMove)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// One frame of a settled scene: the tick (touch routing, widget steps) and the draw list.
static void SceneFrame(benchmark::State& state, const char* scene) {
  engine::World world(MemoryStore());
  RegisterGameScenes(world);
  EnsureSceneServices(world);
  world.LoadSceneNow(scene);
  world.Run(2.0f);
  for (auto _ : state) {
    world.Tick(1.0f / 60.0f);
    benchmark::DoNotOptimize(engine::BuildDrawList(world));
  }
  state.counters["objects"] = static_cast<double>(world.ObjectCount());
}

static void Ui_MenuFrame(benchmark::State& state) { SceneFrame(state, MainSceneName); }
BENCHMARK(Ui_MenuFrame)->Unit(benchmark::kMicrosecond);

static void Ui_TableFrame(benchmark::State& state) { SceneFrame(state, PlaySceneName); }
BENCHMARK(Ui_TableFrame)->Unit(benchmark::kMicrosecond);

// The draw items of a one-line label (a name) holding a text of `range` characters:
// what reaches the window stays bounded by the box, however long the text is.
static void Ui_OneLineLabelDrawItems(benchmark::State& state) {
  engine::World world(MemoryStore());
  engine::GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* name = world.CreateObject("Name", canvas->transform());
  name->AddComponent<engine::Widget>()->size = {420, 70};
  auto* label = name->AddComponent<engine::Text>();
  label->fontSize = 50;
  label->oneLine = true;
  label->text = std::string(static_cast<size_t>(state.range(0)), 'W');
  for (auto _ : state) {
    engine::DrawList list;
    world.ui().AppendDrawItems(world, list, engine::CanvasLayer::OverWorld);
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(Ui_OneLineLabelDrawItems)->Arg(20)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
