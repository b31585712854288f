#include "table/DiscardCardsController.h"

#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "cards/Constants.h"
#include "engine/GameObject.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "ui/FingerAnimation.h"

void DiscardCardsController::Awake() {
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
  _discards.reserve(42);
}

void DiscardCardsController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DiscardCardsController::Initialize() {
  if (_cardActive) _cardActive->SetActive(false);
}

Card* DiscardCardsController::GetCard() const { return _discards.empty() ? nullptr : _discards.back(); }

Card* DiscardCardsController::DrawCard() {
  if (_discards.empty()) return nullptr;
  Card* card = _discards.back();
  _discards.pop_back();
  return card;
}

void DiscardCardsController::AddCard(Card* card) {
  if (!card) return;
  const int s = DiscardCount();
  if (MainController::Instance) MainController::Instance->AddCardToFollow(card);
  if (HandController::Instance) HandController::Instance->AddCardToFollow(card);
  _discards.push_back(card);
  card->isDiscarded = false;
  card->handIndex = -1;
  card->SetRestingValues({0, 0, 50.0f - static_cast<float>(s) / 10.0f}, {0, 0, 0}, Constants::CardRestAnimDuration,
                         false);
  card->DealCardAndSetSortingOrderAfter(_cards, 2 * s - 97);
  card->DisableGroupIcon();
  ActiveCard(false);
}

void DiscardCardsController::BotDiscardsCard(Card* card) {
  if (!card) return;
  card->FrontActive(true);
  card->SetTouchable(false);
  AddCard(card);
}

void DiscardCardsController::ActiveCard(bool enb) {
  if (!_discards.empty()) _discards.back()->SetTouchable(enb);
  FingerAnimation::Invite(_cardActive, _fingerAnimation, enb);
}

std::vector<Card*> DiscardCardsController::ReDealCards() {
  std::vector<Card*> rest;
  if (_discards.empty()) return rest;
  Card* top = _discards.back();
  _discards.pop_back();
  rest.reserve(_discards.size());
  for (auto it = _discards.rbegin(); it != _discards.rend(); ++it) rest.push_back(*it);
  CardLogic::Shuffle(rest);
  if (MainController::Instance) MainController::Instance->RemoveCardsFromFollow();
  if (HandController::Instance) HandController::Instance->RemoveCardsFromFollow();
  _discards.clear();
  AddCard(top);
  return rest;
}
