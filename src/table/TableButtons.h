#pragma once
// The table's on-screen controls a player presses: where each one is on the
// canvas (so a test or the autoplay demo can press it with a real touch) and,
// when the control is missing or cannot be pressed by touch, the handler it
// is bound to.

#include <optional>

#include "engine/Math.h"

namespace engine {
class Button;
class World;
}  // namespace engine

// Menu is the result screen's way back to the menu: MENU on a room or league
// game's screen; on a tournament round's, MENU after a win, GIVE UP after a
// loss.
enum class TableButton { Spread, Knock, Continue, CloseHintPanel, PlayAgain, Menu };

class TableButtons {
 public:
  // The button's object in the running scene, or null.
  static engine::Button* Find(engine::World& world, TableButton button);
  // The canvas point to touch to press the button; none when it is missing,
  // hidden or not interactable.
  static std::optional<engine::Vector2> PressPoint(engine::World& world, TableButton button);
  // The result screen on show is a tournament round's: its way out is Menu
  // (a room or league game's screen also has PlayAgain).
  static bool TournamentResultShown(engine::World& world);
  // Runs the button's handler directly.
  static void Invoke(engine::World& world, TableButton button);
};
