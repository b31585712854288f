#pragma once
// The bench's discard pile: a stack, the newest card on top, held by the
// bench's table (AI::Table). Every card laid on it is remembered by the
// bench's bots.

#include <vector>

#include "bench/AI.h"
#include "cards/TableState.h"
#include "engine/Component.h"
#include "engine/StaticState.h"

class Card;

namespace AI {

class AIDiscardCardsController : public engine::Component {
 public:
  static inline AIDiscardCardsController* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  Card* GetCard() const { return AI::Table().DiscardTop(); }  // the top, none for an empty pile
  int DiscardCount() const { return AI::Table().DiscardCount(); }
  Card* DrawCard() { return AI::Table().DrawDiscard(); }  // takes the top (none for an empty pile)
  void AddCard(Card* card) { AI::Table().Discard(card); }
  void BotDiscardsCard(Card* card) { AddCard(card); }
  // Every card but the top, shuffled, for a new desk; the bots forget and the
  // top card is laid again (and remembered anew).
  std::vector<Card*> ReDealCards() { return AI::Table().TakeDiscardsForDesk(); }

  std::vector<Card*>& _discards = AI::Table().discards;  // bottom first

 private:
  static inline const bool _resetRegistered =
      engine::StaticState::Register("AIDiscardCardsController", [] { Instance = nullptr; });
};

}  // namespace AI
