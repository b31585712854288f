#pragma once
// The discard pile: the face-up stack of the table (PlayTable), shown, the
// newest card on top. Every card laid on it is reported to the discard
// memories of both bots and of the player's hints. When the desk runs out,
// everything below the top card goes back into a new desk and every memory
// forgets (TableState's refill).
//
// Object layout: first child the highlight, second child the holder of the
// cards. The object itself carries the drop zone ("DiscardCard").

#include <vector>

#include "engine/Component.h"
#include "engine/StaticState.h"

class Card;
class FingerAnimation;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class DiscardCardsController : public engine::Component {
 public:
  static inline DiscardCardsController* Instance = nullptr;

  engine::Transform* _cards = nullptr;
  engine::GameObject* _cardActive = nullptr;
  FingerAnimation* _fingerAnimation = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Highlight off.
  void Initialize();
  // The top card without taking it; null for an empty pile.
  Card* GetCard() const;
  // Removes and returns the top card (null for an empty pile).
  Card* DrawCard();
  // Lays a card on top: reported to every discard memory, flown to the pile
  // (depth 50 - s/10, drawing order 2s - 97 for s cards below it), pile inactive.
  void AddCard(Card* card);
  // Turns the card face up and untouchable, then lays it.
  void BotDiscardsCard(Card* card);
  // The player may draw the top card (or not): highlight, touchable top, finger.
  void ActiveCard(bool enb);
  int DiscardCount() const;
  // Hands every card but the top one, shuffled, to a new desk; every memory
  // forgets and the top card is laid again (and remembered anew).
  std::vector<Card*> ReDealCards();
  // A card laid over `below` others, on screen: it flies to the pile and the
  // pile is inactive.
  void ShowDiscarded(Card* card, int below);

  const std::vector<Card*>& Cards() const;

 private:
  static inline const bool _resetRegistered =
      engine::StaticState::Register("DiscardCardsController", [] { Instance = nullptr; });
};
