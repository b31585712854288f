#pragma once
// The table played from a keyboard. Every key takes the way a touch takes,
// so a key can do nothing a finger could not do at that moment and a refused
// move is refused as for a touch:
//   Left / Right   choose the card of the hand left or right of the chosen one
//                  (as a tap on it would pick it),
//   Enter / Space  lay the chosen card off on the spread area it lights, or
//                  else throw it on the discard pile (as a double tap would),
//                  and on a panel press its first button (continue, OK, play
//                  again, stay),
//   D / P          draw the desk's top card / take the discard pile's (as a
//                  double tap on the pile would),
//   S / Q / K      press the sort, spread and knock controls when a touch
//                  would reach them.
// Backspace stays the game controller's (the way out of the table).
//
// The chosen card wears a focus ring while the keys are in use; a touch puts
// it away until the next key.

#include "engine/Component.h"
#include "engine/Resources.h"

class Card;

namespace engine {
class Button;
class GameObject;
class Selectable;
class SpriteRenderer;
}  // namespace engine

class KeyboardPlay : public engine::Component {
 public:
  static constexpr const char* RingPath = "Table/KeyFocusRing";
  // Above the hand's cards and their highlights, below a card in flight.
  static constexpr int RingSortingOrder = 450;

  // Registers the ring's picture (idempotent).
  static void RegisterArt(engine::Resources& resources = engine::Resources::Shared());

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The hand card the keys act on (the table's selected card, when it is in the hand); null when none.
  Card* Chosen() const;
  // The focus ring is on show (round the chosen card).
  bool RingShown() const;

 private:
  void Choose(int direction);
  void Commit();
  void Take(Card* top);
  bool PressPanelButton();
  // Presses the control when a touch at its centre would reach it; false when refused.
  bool PressReachable(engine::Selectable* control);
  // The player may move a card now, as the finger's path asks.
  bool CardsMayMove() const;
  void PlaceRing();

  engine::GameObject* _ring = nullptr;
  engine::SpriteRenderer* _ringRenderer = nullptr;
  bool _keysInUse = false;
};
