#pragma once
// The desk: the face-down draw pile of the table (PlayTable), shown. It
// receives the 36 cards left after the deal and then only loses cards, except
// when it runs out: then the discard pile below its top card is shuffled into
// a new desk (TableState's refill). While the player may draw, its highlight
// and pointing finger show and its top card is touchable.
//
// Object layout: first child the highlight, second child the holder of the
// cards (the deck is created inside it).

#include <deque>
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/StaticState.h"

class Card;
class FingerAnimation;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class DeskCardsController : public engine::Component {
 public:
  static inline DeskCardsController* Instance = nullptr;

  engine::Transform* _cards = nullptr;          // holder of the desk's cards
  engine::GameObject* _cardActive = nullptr;    // highlight while the player may draw
  FingerAnimation* _fingerAnimation = nullptr;  // pointing finger over the desk

  void Awake() override;
  void OnDestroy() override;

  // Highlight off.
  void Initialize();
  // The front card without taking it; null when the desk is empty.
  Card* TopCard() const;
  // Takes the front card (drawing order 2); an empty desk is rebuilt first and
  // taking the last card rebuilds it at once. Null only when nothing at all is
  // left to draw (the desk is empty and the discard pile holds only its top).
  Card* GetCard();
  // Stacks the initial desk: card n (from 1) is named n, moved up by 0.1 (n - 1)
  // and drawn at order -2n, so the first card lies on top.
  void GetCards(const std::vector<Card*>& cards);
  // The player may draw (or not): highlight, touchable top card, finger. An
  // empty desk is rebuilt first, so its new top card follows too.
  void ActiveCard(bool enb);
  // Stacks a desk rebuilt from the discard pile.
  void ReDealCards(const std::vector<Card*>& cards);
  // Rebuilds from the discard pile (both piles' halves of the rebuild).
  void Rebuild();
  // A rebuilt desk on screen: stacked as the initial desk, each card moved
  // into the holder, and the remaining count shown.
  void ShowRestacked(std::span<Card* const> cards);

  int Count() const;
  // Rebuilds so far that made a new desk (a discard pile of its top card alone makes none).
  int Rebuilds() const;
  const std::deque<Card*>& Cards() const;

 private:
  void Stack(std::span<Card* const> cards, bool reparent);

  static inline const bool _resetRegistered =
      engine::StaticState::Register("DeskCardsController", [] { Instance = nullptr; });
};
