#pragma once
// A small table shown by the window until the game's own menu and table
// scenes take over: a desk, a bot's hand and the player's hand, dealt with
// the real cards, their animations and sounds; a button deals again.

#include "engine/World.h"

inline constexpr const char* DemoSceneName = "Demo";
void RegisterDemoScene(engine::World& world);
