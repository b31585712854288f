#pragma once
// The menu scene on the virtual clock: the game's scenes in a fresh world,
// the analytics gate made ready, presses of named controls, finger drags
// injected into the input, and the events the game reported.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "flow/ButtonController.h"
#include "flow/GameScenes.h"
#include "menu/ObjectManager.h"
#include "profile/Data.h"
#include "services/JsonLines.h"
#include "support/TestSupport.h"
#include "table/PlayScene.h"

namespace menu_testing {

constexpr float Frame = 1.0f / 60;

// A world with the game's scenes and services, analytics ready and logging to a fresh file;
// its store kept in `storeFile`, or in memory when none is given (never the player's own).
inline std::unique_ptr<engine::World> GameWorld(const std::filesystem::path& storeFile = {}) {
  std::filesystem::remove(engine::Analytics::LogFile());
  engine::WorldOptions options;
  options.storeFile = storeFile;
  options.useDataDirectoryStore = false;
  auto world = std::make_unique<engine::World>(options);
  RegisterGameScenes(*world);
  EnsureSceneServices(*world);
  engine::Analytics::WaitForChecks();
  world->Tick(Frame);
  return world;
}

// Opens the menu with this gold and experience and lets it start.
inline void OpenMenu(engine::World& world, int64_t gold, int experience) {
  Data::PlayerBet = gold;
  Data::Level = experience;
  world.LoadSceneNow(MainSceneName);
  world.Run(0.3f);
}

// The first object of that name anywhere in the scene, inactive ones included.
inline engine::GameObject* FindAnywhere(engine::World& world, const std::string& name) {
  for (engine::GameObject* root : world.RootObjects()) {
    std::vector<engine::Transform*> open{root->transform()};
    while (!open.empty()) {
      engine::Transform* t = open.back();
      open.pop_back();
      if (t->gameObject()->name == name) return t->gameObject();
      for (engine::Transform* c : t->children()) open.push_back(c);
    }
  }
  return nullptr;
}

inline void Press(engine::World& world, const std::string& name) {
  engine::GameObject* o = FindAnywhere(world, name);
  ASSERT_NE(o, nullptr) << name;
  auto* button = o->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << name;
  button->Press();
  world.Tick(Frame);
}

// Runs the menu until its reward show is over (every sequence played and the
// input open again), at most `limit` seconds; true when it is.
inline bool RunRewardShow(engine::World& world, float limit = 30) {
  world.Tick(Frame);
  for (float t = 0; t < limit; t += Frame) {
    ObjectManager* m = ObjectManager::Instance;
    if (!m || (m->Playing() == 0 && !m->InputBlocked())) return true;
    world.Tick(Frame);
  }
  return false;
}

inline bool Shown(engine::World& world, const std::string& panel) {
  engine::GameObject* o = FindAnywhere(world, panel);
  auto* group = o ? o->GetComponent<engine::PanelGroup>() : nullptr;
  return group && group->alpha >= 1 && group->blocksRaycasts;
}

// A finger put down at `from`, moved by `dx` in a few frames and lifted.
inline void DragX(engine::World& world, int finger, engine::Vector2 from, float dx, int steps = 4) {
  engine::Input& input = world.input();
  input.BeginTouch(finger, from);
  world.Tick(Frame);
  for (int i = 1; i <= steps; ++i) {
    input.MoveTouch(finger, {from.x + dx * static_cast<float>(i) / static_cast<float>(steps), from.y});
    world.Tick(Frame);
  }
  input.EndTouch(finger);
  world.Tick(Frame);
  world.Run(0.4f);
}

inline std::string WarningLine() {
  auto* b = ButtonController::Instance;
  return b && b->WarningText ? b->WarningText->text : std::string();
}

// Every event logged so far, as "name" or "name[param=value,...]".
inline std::vector<std::string> Events() {
  std::vector<std::string> out;
  for (const std::string& line : json_test::FileLines(engine::Analytics::LogFile())) {
    auto event = json_test::Parse(line);
    if (!event) continue;
    std::string s = (*event)["name"].text;
    const auto& params = (*event)["params"].items;
    if (!params.empty()) {
      s += "[";
      for (size_t i = 0; i < params.size(); ++i)
        s += (i ? "," : "") + params[i]["name"].text + "=" + params[i]["value"].text;
      s += "]";
    }
    out.push_back(s);
  }
  return out;
}

inline bool Logged(const std::string& event) {
  for (const std::string& e : Events())
    if (e == event) return true;
  return false;
}

}  // namespace menu_testing
