#pragma once
// The human player's hand at the table. It holds the player's cards (five
// after the deal, six between a draw and a throw), lays them out in a fan of
// fixed slots, keeps them evaluated and ordered and marks each complete set
// with a group colour. Every move of the player is committed here: when a
// drag, a double tap or a spread area's button ends, OnCardDragEnd decides
// whether the card was drawn into the hand, laid off onto a spread, thrown on
// the discard pile or goes back to its place, and advances the turn where the
// move ends a step. Priority in the throw step: a spread that accepts the
// card, then the discard pile, then back into the hand; in the draw step only
// a release over the hand counts.
//
// It also lays down the player's sets when the spread button is pressed (one
// kind per press), ends the round when the hand runs empty, remembers the
// last 50 discards and computes the two hints: which pile to draw from and
// which card to throw.

#include <span>
#include <vector>

#include "cards/CardArray.h"
#include "cards/CardHand.h"
#include "cards/OrderResult.h"
#include "engine/Completion.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"

class Card;
class SpreadController;

namespace engine {
class PanelGroup;
class Transform;
}  // namespace engine

struct CardTransformData {
  engine::Vector3 Pos;
  engine::Vector3 Rot;
};

class HandController : public CardHand {
 public:
  static inline HandController* Instance = nullptr;

  std::vector<Card*> cardsInHand;  // display order; card i lies in slot i
  std::vector<Card*> FollowCards;  // the latest discards, oldest first, at most 50
  Card* movingCard = nullptr;
  bool _isCardOutOfHand = false;  // the next card to arrive is a drawn card
  int _initialSortingOrder = 0;
  std::vector<CardTransformData> _handCard1, _handCard2, _handCard3, _handCard4, _handCard5, _handCard6;
  std::vector<CardTransformData> _currentTransformData;
  OrderResult dummyResult;  // the evaluation of the last Order

  engine::Transform* playerHandParentGo = nullptr;     // holder of the cards, "PlayerCard"
  engine::PanelGroup* playSceneCanvasGroup = nullptr;  // the in-game interface

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // CardHand
  bool Owns(const Card* card) const override;
  engine::Completion MoveHandCardsToTheirPositions(bool withoutMovingCard, bool stillMoving) override;

  // The slot layout of a hand of n cards (1..6).
  static std::vector<CardTransformData> Layout(int n);

  void DealHand();
  void OnCardDragStart(Card* movingCard1);
  // Commits the move of the card; its bookkeeping happens at once, the
  // completion follows the card animations.
  engine::Completion OnCardDragEnd(Card* movingCard1);
  // Orders the hand by its sets, shows its total and the controls that follow
  // the hand, and moves the cards to their places.
  engine::Completion Order();
  void OnOrderPressed();
  void SetGroupColors();
  void SpreadTable();
  engine::Completion SetSpreadTable(SpreadController* spread);
  void SetActiveHandCards(bool enb);
  int DeadwoodsSum() const { return dummyResult.SumOfDeadwoods(); }
  void CheckEnd();

  // --- follow memory and hints
  void AddCardToFollow(Card* card);
  void RemoveCardsFromFollow();
  bool CheckFollowAndSpreadCards(std::span<Card* const> cards) const;
  bool isInjectible(Card* card) const;
  bool ShouldDrawFromDiscard() const;
  Card* BestCardToDiscard() const;
  Card* GetCardToDiscard(std::span<Card* const> cards) const;

  // A move is being committed (input is blocked until it ends).
  bool Committing() const { return _committing; }

 private:
  engine::Routine CommitMove(Card* card);
  void BlockInput(bool block);
  bool _committing = false;

  static inline const bool _resetRegistered =
      engine::StaticState::Register("HandController", [] { Instance = nullptr; });
};
