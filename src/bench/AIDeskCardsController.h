#pragma once
// The bench's desk: a queue of face-down cards, the front one drawn, held by
// the bench's table (AI::Table). When it runs out it is refilled from the
// bench's discard pile (all but its top card, shuffled: TableState's refill).
// Nothing moves on screen.

#include <vector>

#include "bench/AI.h"
#include "cards/TableState.h"
#include "engine/Component.h"
#include "engine/StaticState.h"

class Card;

namespace AI {

class AIDeskCardsController : public engine::Component {
 public:
  static inline AIDeskCardsController* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Takes the front card: with one card left it is taken and the desk refilled
  // at once; an empty desk is refilled first. None when nothing can be drawn.
  Card* GetCard();
  // Stacks the initial desk.
  void GetCards(const std::vector<Card*>& cards);
  // Stacks a refilled desk, resetting each card.
  void ReDealCards(const std::vector<Card*>& cards);
  int Count() const { return AI::Table().DeskCount(); }

 private:
  static inline const bool _resetRegistered =
      engine::StaticState::Register("AIDeskCardsController", [] { Instance = nullptr; });
};

}  // namespace AI
