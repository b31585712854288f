#pragma once
// The table scene, built by code: camera, felt, the desk with its card
// holder, the discard pile, the spread areas, the player's hand holder, the
// game and round controllers, the knock animation and the in-game overlay.
// The bots' seats and the deck are made by the game controller when it starts.

namespace engine {
class World;
class Transform;
}  // namespace engine

class TableButtonHandler;

// The table scene's name.
inline constexpr const char* PlaySceneName = "Play";

void BuildPlayScene(engine::World& world);

// The record, the sound player and the analytics gate, made when the scene
// does not have them yet (the record and the sound player outlive scenes).
void EnsureSceneServices(engine::World& world);
// The table's side of the scene's button handler, on an object of its own,
// with the scene's floating warning line. The line rises from 200 to 120
// pixels below the middle of `warningHolder` (a widget of a canvas the scene
// places); without one, below the middle of the screen, on a canvas of its
// own over the table.
TableButtonHandler* MakeTableButtonHandler(engine::World& world, engine::Transform* warningHolder = nullptr);
