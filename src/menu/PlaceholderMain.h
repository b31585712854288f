#pragma once
// The small "Main" scene the app opens on until the full menu lands: the
// player's name, gold and level, a knock/spread switch and one button that
// starts a table game at the current bet.

namespace engine {
class World;
}

// Builds the scene into the world (the record and the sound player are made
// when missing).
void BuildPlaceholderMain(engine::World& world);
