/*
 * Shows the discard pile over the table's shared state, which holds the cards. AddCard, DrawCard
 * and ReDealCards go straight to that state; ShowDiscarded does the visible part of laying a card,
 * and ActiveCard switches the player's invitation to draw.
 */
#include "table/DiscardCardsController.h"

#include "cards/Card.h"
#include "cards/Constants.h"
#include "cards/TableState.h"
#include "engine/GameObject.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/PlayTable.h"
#include "ui/FingerAnimation.h"

namespace {

TableState& Table() { return PlayTable::State(); }

}  // namespace

void DiscardCardsController::Awake() {
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

// Clears the reference only if it is this object's own, so a removed duplicate leaves the live
// pile reachable.
void DiscardCardsController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DiscardCardsController::Initialize() {
  if (_cardActive) _cardActive->SetActive(false);
}

Card* DiscardCardsController::GetCard() const { return Table().DiscardTop(); }

Card* DiscardCardsController::DrawCard() { return Table().DrawDiscard(); }

int DiscardCardsController::DiscardCount() const { return Table().DiscardCount(); }

const std::vector<Card*>& DiscardCardsController::Cards() const { return Table().discards; }

void DiscardCardsController::AddCard(Card* card) {
  if (card) Table().Discard(card);
}

// below excludes the card itself. With 10 below, it rests at depth 49 and order -77; with 11, at
// 48.9 and -75, so each newer card is drawn above the last.
void DiscardCardsController::ShowDiscarded(Card* card, int below) {
  card->isDiscarded = false;
  // The card no longer has a place in a hand.
  card->handIndex = -1;
  card->SetRestingValues({0, 0, 50.0f - static_cast<float>(below) / 10.0f}, {0, 0, 0}, Constants::CardRestAnimDuration,
                         false);
  card->DealCardAndSetSortingOrderAfter(_cards, 2 * below - 97);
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
  // An empty pile has no card to touch, but the highlight and finger still follow enb.
  if (Card* top = GetCard()) top->SetTouchable(enb);
  FingerAnimation::Invite(_cardActive, _fingerAnimation, enb);
}

std::vector<Card*> DiscardCardsController::ReDealCards() { return Table().TakeDiscardsForDesk(); }
