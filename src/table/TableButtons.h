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

enum class TableButton { Spread, Knock, Continue, CloseHintPanel, PlayAgain, Menu };

class TableButtons {
 public:
  // The button's object in the running scene, or null.
  static engine::Button* Find(engine::World& world, TableButton button);
  // The canvas point to touch to press the button; none when it is missing,
  // hidden or not interactable.
  static std::optional<engine::Vector2> PressPoint(engine::World& world, TableButton button);
  // Runs the button's handler directly.
  static void Invoke(engine::World& world, TableButton button);
};
