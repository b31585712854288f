/*
 * Shows the desk and passes every draw, stack and rebuild on to the table's shared state, which
 * owns the order of the cards; no list is kept here. Rebuild and ReDealCards change that state,
 * while Stack and ShowRestacked only lay out objects.
 */
#include "table/DeskCardsController.h"

#include <string>

#include "cards/Card.h"
#include "cards/TableState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "table/CanvasControllerInGame.h"
#include "table/DiscardCardsController.h"
#include "table/PlayTable.h"
#include "ui/FingerAnimation.h"

namespace {

TableState& Table() { return PlayTable::State(); }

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

// A duplicate destroyed by Awake must not clear the reference to the live controller.
void DeskCardsController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DeskCardsController::Initialize() {
  if (_cardActive) _cardActive->SetActive(false);
}

Card* DeskCardsController::TopCard() const { return Table().DeskTop(); }

int DeskCardsController::Count() const { return Table().DeskCount(); }

int DeskCardsController::Rebuilds() const { return Table().Rebuilds(); }

const std::deque<Card*>& DeskCardsController::Cards() const { return Table().desk; }

Card* DeskCardsController::GetCard() {
  // A rebuild on the way shows its own count.
  Card* card = Table().DrawDesk();
  if (!card) {
    engine::Log::Warning("Desk: nothing left to draw");
    return nullptr;
  }
  card->SetSortingOrder(2);
  // The count is read after the draw, so it leaves out the card just taken.
  ShowRemaining(Count());
  return card;
}

// The third card is named "3", shifted by 0.2 in depth and drawn at order -6. The shift is added
// to the card's current position, so stacking the same cards again without resetting them moves
// them further.
void DeskCardsController::Stack(std::span<Card* const> cards, bool reparent) {
  int n = 1;
  for (Card* card : cards) {
    engine::GameObject* object = card->gameObject();
    if (object) {
      object->name = std::to_string(n);
      engine::Transform* t = object->transform();
      t->SetPosition(t->position() + engine::Vector3{0, 0, 0.1f * static_cast<float>(n - 1)});
    }
    card->SetSortingOrder(-2 * n);
    if (reparent && object && _cards) object->transform()->SetParent(_cards, false);
    ++n;
  }
}

// The state takes the cards first; they keep their parent, unlike those of a rebuilt desk.
void DeskCardsController::GetCards(const std::vector<Card*>& cards) {
  Table().StackDesk(cards);
  Stack(cards, false);
}

void DeskCardsController::ReDealCards(const std::vector<Card*>& cards) { Table().RestackDesk(cards); }

void DeskCardsController::ShowRestacked(std::span<Card* const> cards) {
  Stack(cards, true);
  ShowRemaining(Count());
}

void DeskCardsController::Rebuild() { Table().Rebuild(); }

void DeskCardsController::ActiveCard(bool enb) {
  // A rebuilt desk's top card comes untouchable, as every card of a new desk.
  if (Table().desk.empty()) Rebuild();
  // There may still be no top card after a rebuild; the highlight and finger follow enb
  // regardless.
  if (Card* top = TopCard()) top->SetTouchable(enb);
  FingerAnimation::Invite(_cardActive, _fingerAnimation, enb);
}
