#pragma once
// The table scene, built by code: camera, felt, the desk with its card
// holder, the discard pile, the spread areas, the player's hand holder, the
// game and round controllers, the knock animation and the in-game overlay.
// The bots' seats and the deck are made by the game controller when it starts.

namespace engine {
class World;
}

void BuildPlayScene(engine::World& world);
