/*
 * Stores the speed setting and turns it into a scene's time scale; SetFast changes only the store,
 * and the world's clock follows when Apply is next called.
 */
#include "profile/GameSpeed.h"

#include "engine/KeyValueStore.h"
#include "engine/World.h"
#include "profile/StoreKeys.h"

// Anything but a stored 1, a missing key included, reads as normal speed.
bool GameSpeed::IsFast(const engine::KeyValueStore& store) { return store.GetInt(StoreKeys::GameSpeed, 0) == 1; }

void GameSpeed::SetFast(engine::KeyValueStore& store, bool fast) {
  store.SetInt(StoreKeys::GameSpeed, fast ? 1 : 0);
  store.Flush();
}

std::string GameSpeed::Label(bool fast) { return fast ? "Game speed: Fast" : "Game speed: Normal"; }

float GameSpeed::TimeScaleOf(const engine::KeyValueStore& store, bool table) {
  return table && IsFast(store) ? FastTimeScale : 1.0f;
}

void GameSpeed::Apply(engine::World& world, bool table) {
  world.time().SetTimeScale(TimeScaleOf(world.store(), table));
}
