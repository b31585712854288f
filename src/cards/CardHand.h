#pragma once
// What a card needs of the player's hand while the player drags it: whether a
// drag is under way, whether the card is one of the hand's, and a way to ask
// the hand to re-lay its cards around (or without) the dragged one. The
// table's hand controller implements it and registers itself as Current.

#include "engine/Completion.h"
#include "engine/Component.h"
#include "engine/StaticState.h"

class Card;

class CardHand : public engine::Component {
 public:
  // The player's hand of the running table scene; null when there is none.
  static inline CardHand* Current = nullptr;

  // A drag of a card is in progress: the cards' overlap handlers react only
  // while this is set.
  bool userIsMovingCard = false;

  ~CardHand() override {
    if (Current == this) Current = nullptr;
  }

  // The card lies in this hand.
  virtual bool Owns(const Card* card) const = 0;
  // Re-lays the hand's cards: without a slot for the moving card when
  // `withoutMovingCard`, and leaving the moving card where the finger holds it
  // while `stillMoving`. Completes when every started move has ended.
  virtual engine::Completion MoveHandCardsToTheirPositions(bool withoutMovingCard, bool stillMoving) = 0;

 private:
  static inline const bool _resetRegistered = engine::StaticState::Register("CardHand", [] { Current = nullptr; });
};
