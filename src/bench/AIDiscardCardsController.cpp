#include "bench/AIDiscardCardsController.h"

#include "bench/AI.h"
#include "cards/CardLogic.h"

namespace AI {

void AIDiscardCardsController::Awake() {
  Instance = this;
  _discards.reserve(37);
}

void AIDiscardCardsController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

Card* AIDiscardCardsController::GetCard() const { return _discards.empty() ? nullptr : _discards.back(); }

Card* AIDiscardCardsController::DrawCard() {
  if (_discards.empty()) return nullptr;
  Card* card = _discards.back();
  _discards.pop_back();
  return card;
}

void AIDiscardCardsController::AddCard(Card* card) {
  if (AI::Instance) AI::Instance->AddCardToFollow(card);
  _discards.push_back(card);
}

std::vector<Card*> AIDiscardCardsController::ReDealCards() {
  if (_discards.empty()) return {};
  Card* top = _discards.back();
  _discards.pop_back();
  // Stack order: the card under the top first.
  std::vector<Card*> rest(_discards.rbegin(), _discards.rend());
  CardLogic::Shuffle(rest);
  if (AI::Instance) AI::Instance->RemoveCardsFromFollow();
  _discards.clear();
  AddCard(top);
  return rest;
}

}  // namespace AI
