#pragma once
// Helpers for the player-record tests.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/StaticState.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "support/TestSupport.h"

namespace profile_test {

// Adds the record's component to a new object; it wakes (and loads) at once.
inline Data* WakeData(engine::World& world) {
  engine::GameObject* object = world.CreateObject("Data");
  object->dontDestroyOnLoad = true;
  return object->AddComponent<Data>();
}

inline std::unique_ptr<engine::World> FileWorld(const std::filesystem::path& file) {
  engine::WorldOptions options;
  options.storeFile = file;
  return std::make_unique<engine::World>(options);
}

// A store the current format wrote, so a wake loads without migrating.
inline void MarkCurrentFormat(engine::KeyValueStore& store) { store.SetString(Data::AppVersionKey, "updated"); }

inline int WarningsMentioning(const std::string& fragment) {
  int n = 0;
  for (const std::string& line : engine::Log::Lines(engine::LogLevel::Warning))
    if (line.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace profile_test
