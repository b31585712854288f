#pragma once
// A small scene built on the platform layer alone, shown by the window until
// the game's own scenes take over: a fan of cards on a table, a title, and a
// button that deals the fan again with tweens.

#include "engine/World.h"

namespace app {

inline constexpr const char* DemoSceneName = "Demo";
void RegisterDemoScene(engine::World& world);

}  // namespace app
