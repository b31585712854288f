#pragma once
// Plays the human seat the way a person would: through touches injected into
// the engine's input (press, move, release on the right world points, double
// taps) and presses of the spread and knock buttons, choosing each move with
// the hand's own hints. Used by the window's autoplay demo and by the tests,
// so whole games run through the input path.
//
// Per turn: draw the pile the draw hint names (by dragging its top card onto
// the hand, or by a double tap), lay down sets with the spread button, lay off
// cards that fit by dragging them onto their spread area, knock when allowed
// and the total is low enough, then throw the throw hint's card (drag onto the
// discard pile, or a double tap). On the game-end panel it presses continue.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"
#include "table/TableButtons.h"

class Card;

namespace engine {
class World;
}

class TablePlayer : public engine::Component {
 public:
  // Every table scene built while this is set gets a TablePlayer (the
  // window's autoplay demo).
  static inline bool Autoplay = false;

  // Knocks when allowed and the total is at most this.
  int knockAtOrBelow = 13;
  // Finger moves of a drag after the one that starts it (each one frame).
  int dragSteps = 3;
  // Share (0..100) of moves made by double taps instead of drags.
  int doubleTapPercent = 30;
  // Press continue on the game-end panel.
  bool continueToResult = true;
  // Then, 2 s after the result screen shows, press "play again" (a room or
  // league game) or go back to the menu (a tournament round).
  bool playAgain = false;
  // Finger id used for the injected touches.
  int fingerId = 0;

  void Start() override;
  void OnDisable() override;

  // Where a finger lands on a card so that the touch query finds that card
  // and not a neighbour drawn over it (the card's centre when no point does).
  static engine::Vector2 TouchPointOf(engine::World& world, Card* card);

  // Moves made so far.
  int MovesMade() const { return _moves; }

 private:
  engine::Routine Play();
  engine::Routine Tap(engine::Vector2 world);
  engine::Routine Drag(Card* card, engine::Vector2 to);
  engine::Routine DoubleTap(Card* card);
  engine::Routine Press(TableButton button);
  engine::Vector2 Screen(engine::Vector2 world) const;
  // The player may not move a card now.
  bool Busy() const;
  engine::RoutineHandle _routine;
  int _moves = 0;

  static inline const bool _resetRegistered = engine::StaticState::Register("TablePlayer", [] { Autoplay = false; });
};
