#pragma once
// The game speed setting, "Game speed: Normal / Fast", stored under
// StoreKeys::GameSpeed. Fast runs the table's game time twice as fast: its
// card moves, the deal, the bots' pauses and the pause before the result all
// take half as long. Rules and the order of events are the same at both
// speeds, and the menu, where the league's real-time clocks tick, always runs
// at the normal speed.

#include <string>

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine

class GameSpeed {
 public:
  static constexpr float FastTimeScale = 2.0f;

  static bool IsFast(const engine::KeyValueStore& store);
  // Stores the setting and flushes.
  static void SetFast(engine::KeyValueStore& store, bool fast);
  // The setting's text: "Game speed: Normal" or "Game speed: Fast".
  static std::string Label(bool fast);
  // The time scale of a scene as it opens: the table's runs at the setting, every other at 1.
  static float TimeScaleOf(const engine::KeyValueStore& store, bool table);
  // Sets the world's time scale for the scene opening (the table or another).
  static void Apply(engine::World& world, bool table);
};
