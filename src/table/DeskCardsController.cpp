#include "table/DeskCardsController.h"

#include <string>

#include "cards/Card.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "table/CanvasControllerInGame.h"
#include "table/DiscardCardsController.h"
#include "ui/FingerAnimation.h"

namespace {

void ShowRemaining(int count) {
  if (CanvasControllerInGame::Instance) CanvasControllerInGame::Instance->SetRemainCard(count);
}

}  // namespace

void DeskCardsController::Awake() {
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void DeskCardsController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DeskCardsController::Initialize() {
  if (_cardActive) _cardActive->SetActive(false);
}

Card* DeskCardsController::TopCard() const { return _deskCards.empty() ? nullptr : _deskCards.front(); }

Card* DeskCardsController::GetCard() {
  if (_deskCards.empty()) Rebuild();
  if (_deskCards.empty()) {
    engine::Log::Warning("Desk: nothing left to draw");
    return nullptr;
  }
  Card* card = _deskCards.front();
  _deskCards.pop_front();
  card->SetSortingOrder(2);
  if (_deskCards.empty())
    Rebuild();
  else
    ShowRemaining(Count());
  return card;
}

void DeskCardsController::Stack(const std::vector<Card*>& cards, bool reparent) {
  int n = 1;
  for (Card* card : cards) {
    if (!card) continue;
    engine::GameObject* object = card->gameObject();
    if (object) {
      object->name = std::to_string(n);
      engine::Transform* t = object->transform();
      t->SetPosition(t->position() + engine::Vector3{0, 0, 0.1f * static_cast<float>(n - 1)});
    }
    card->SetSortingOrder(-2 * n);
    if (reparent) {
      if (object && _cards) object->transform()->SetParent(_cards, false);
      card->Initialize();
    }
    _deskCards.push_back(card);
    ++n;
  }
}

void DeskCardsController::GetCards(const std::vector<Card*>& cards) { Stack(cards, false); }

void DeskCardsController::ReDealCards(const std::vector<Card*>& cards) {
  Stack(cards, true);
  ShowRemaining(Count());
}

void DeskCardsController::Rebuild() {
  if (!DiscardCardsController::Instance) return;
  const std::vector<Card*> cards = DiscardCardsController::Instance->ReDealCards();
  if (!cards.empty()) ++_rebuilds;
  ReDealCards(cards);
}

void DeskCardsController::ActiveCard(bool enb) {
  // A rebuilt desk's top card comes untouchable, as every card of a new desk.
  if (_deskCards.empty()) Rebuild();
  if (!_deskCards.empty()) _deskCards.front()->SetTouchable(enb);
  FingerAnimation::Invite(_cardActive, _fingerAnimation, enb);
}
