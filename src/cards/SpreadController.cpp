/*
 * Keeps one laid-out set of cards on the table and animates it into a row. Both ways of laying a
 * set, and adding a single card later, change _spreadCard and then call ReOrder, which places the
 * whole row anew. The check methods ask TableState whether a card would fit and can light the
 * frame as an answer.
 */
#include "cards/SpreadController.h"

#include <string>

#include "cards/Card.h"
#include "cards/Constants.h"
#include "cards/TableState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

// A set longer than this many cards is pressed together so it keeps to its area.
constexpr int RoomyCards = 6;

}  // namespace

// Appends to the cards already here and skips null entries, which ReOrder relies on since it uses
// each pointer unchecked.
void SpreadController::Lay(std::span<Card* const> set, bool isBot) {
  for (Card* card : set) {
    if (!card) continue;
    _spreadCard.push_back(card);
    // The card keeps its place on screen and flies to the area from there.
    if (card->gameObject() && _transformCard) card->transform()->SetParent(_transformCard, true);
    card->DisableGroupIcon();
    if (isBot) {
      card->FrontActive(true);
      card->SetTouchable(false);
    }
  }
  ReOrder();
}

void SpreadController::SpreadSet(std::span<Card* const> set) {
  ownerSeat = 0;
  Lay(set, false);
}

// Leaves ownerSeat as it is, whereas SpreadSet sets it to 0.
void SpreadController::SpreadSetBot(std::span<Card* const> set) { Lay(set, true); }

engine::Completion SpreadController::ReOrder() {
  std::vector<engine::Completion> moves;
  moves.reserve(_spreadCard.size());
  const int count = static_cast<int>(_spreadCard.size());
  // Beyond six cards the row keeps the width of six, five steps: with 11 cards each step is
  // offsetX * 5 / 10, half the usual. count is above 6 in that branch, so the divisor cannot be
  // zero.
  const float step =
      count > RoomyCards ? offsetX * static_cast<float>(RoomyCards - 1) / static_cast<float>(count - 1) : offsetX;
  for (int i = 0; i < count; ++i) {
    Card* card = _spreadCard[static_cast<size_t>(i)];
    card->SetRestingValues({_pos.x + static_cast<float>(i) * step, _pos.y, i == 0 ? _pos.z : 0.0f}, {0, 0, 0},
                           Constants::CardRestAnimDuration, false);
    // Orders rise by 2 from -48, so each card lies over the one to its left.
    card->SetSortingOrder(-48 + 2 * i);
    card->SetTouchable(false);
    moves.push_back(card->DealCard(_transformCard));
    card->handIndex = i;
  }
  engine::Completion done = engine::Completion::Pending();
  // Captures copies and not this, so the callback does not depend on the controller still
  // existing.
  engine::WhenAll(moves).OnDone([done, count] {
    engine::Log::Info(std::to_string(count));
    done.Complete();
  });
  return done;
}

engine::Completion SpreadController::GetCard(Card* card, bool isBot) {
  if (!card) return {};
  engine::Log::Info("GETCARD: " + card->ToString());
  card->DisableGroupIcon();
  if (isBot) card->FrontActive(true);
  // A refused card only causes a warning; the row is laid out again either way.
  if (!TableState::LayOff(_spreadCard, card))
    engine::Log::Warning("Spread: " + card->ToString() + " does not extend the set, laid at its end");
  engine::Log::Info(std::to_string(_spreadCard.size()));
  return ReOrder();
}

bool SpreadController::CheckCard(Card* card) { return TableState::Extends(_spreadCard, card); }

// Also switches the frame to match the answer, except for an empty set, which returns before
// touching it.
bool SpreadController::CheckCardHand(Card* card) {
  if (_spreadCard.empty()) return false;
  engine::Log::Info("CheckCardHand");
  if (!CheckCard(card)) {
    SetActiveFrame(false);
    return false;
  }
  engine::Log::Info("CheckCardHand: true");
  SetActiveFrame(true);
  return true;
}

void SpreadController::SetActiveFrame(bool enb) {
  if (_active) _active->SetActive(enb);
}

// The first two cards decide: values 5 and 6 mean a run, 7 and 7 do not. Fewer than two cards give
// false.
bool SpreadController::HoldsRun() const {
  return _spreadCard.size() >= 2 && _spreadCard[0] && _spreadCard[1] && _spreadCard[0]->value != _spreadCard[1]->value;
}
