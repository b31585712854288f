#include "bench/AIDeskCardsController.h"

#include "bench/AIDiscardCardsController.h"
#include "cards/Card.h"

namespace AI {

void AIDeskCardsController::Awake() { Instance = this; }

void AIDeskCardsController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AIDeskCardsController::Refill() {
  if (AIDiscardCardsController::Instance) ReDealCards(AIDiscardCardsController::Instance->ReDealCards());
}

Card* AIDeskCardsController::GetCard() {
  if (_deskCards.size() == 1) {
    Card* card = _deskCards.front();
    _deskCards.pop_front();
    Refill();
    return card;
  }
  if (_deskCards.empty()) Refill();
  if (_deskCards.empty()) return nullptr;  // nothing left anywhere
  Card* card = _deskCards.front();
  _deskCards.pop_front();
  return card;
}

void AIDeskCardsController::GetCards(const std::vector<Card*>& cards) {
  for (Card* card : cards) _deskCards.push_back(card);
}

void AIDeskCardsController::ReDealCards(const std::vector<Card*>& cards) {
  for (Card* card : cards) {
    card->Initialize();
    _deskCards.push_back(card);
  }
}

}  // namespace AI
