/*
 * Moves card pointers between the desk and the discard pile and answers rule questions about sets,
 * knocking and totals. Drawing leads into the refill: DrawDesk calls Rebuild, which takes the
 * shuffled discards and passes them to RestackDesk, with the listener told along the way. The
 * rebuild counter also feeds the stall test, which works only if NoteCardsOnTable is called as
 * play goes on. The remaining rules are static and depend on their arguments alone.
 */
#include "cards/TableState.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/CardArray.h"
#include "cards/CardLogic.h"
#include "cards/Constants.h"

TableState::TableState(Listener* listener) : listener(listener) { discards.reserve(Card::DeckSize); }

TableState::Deal TableState::DealOf(std::span<Card* const> deck) {
  Deal deal;
  // Card 7, for example, goes to seat 7 % 3 = 1 as its card 7 / 3 = 2, counted from 0. The deck
  // must hold all DealtCount cards, as nothing here checks it.
  for (int n = 0; n < DealtCount; ++n)
    deal.hands[static_cast<size_t>(SeatOfDealtCard(n))][static_cast<size_t>(n / SeatCount)] =
        deck[static_cast<size_t>(n)];
  // `desk` is a view into the caller's deck, not a copy, so the deck must outlive the deal. Of 52
  // cards, card 15 is turned up and 36 remain.
  if (deck.size() > DealtCount) {
    deal.firstDiscard = deck[DealtCount];
    deal.desk = deck.subspan(DealtCount + 1);
  }
  return deal;
}

void TableState::Clear() {
  desk.clear();
  discards.clear();
  _rebuilds = 0;
  _cardsOnTableSeen = 0;
  _rebuildsAtTableChange = 0;
}

// ------------------------------------------------------------------ desk

Card* TableState::DrawDesk() {
  // Covers a desk that was already empty; the rebuild after the pop keeps a next card on show.
  // During that second one the drawn card is in neither pile, so it cannot be shuffled back in.
  if (desk.empty()) Rebuild();
  if (desk.empty()) return nullptr;
  Card* card = desk.front();
  desk.pop_front();
  if (desk.empty()) Rebuild();
  return card;
}

void TableState::StackDesk(std::span<Card* const> cards) { desk.insert(desk.end(), cards.begin(), cards.end()); }

void TableState::RestackDesk(std::span<Card* const> cards) {
  // The listener is called before the reset, so it still finds the cards in the state they had in
  // the discard pile.
  StackDesk(cards);
  if (listener) listener->DeskRestacked(cards);
  for (Card* card : cards) card->Initialize();
}

void TableState::Rebuild() {
  // With nothing below the top card the counter stays put, which keeps empty refills out of the
  // stall test; the listener still hears of a restack, with no cards.
  const std::vector<Card*> cards = TakeDiscardsForDesk();
  if (!cards.empty()) ++_rebuilds;
  RestackDesk(cards);
}

// ------------------------------------------------------------------ discard pile

Card* TableState::DrawDiscard() {
  if (discards.empty()) return nullptr;
  Card* card = discards.back();
  discards.pop_back();
  return card;
}

void TableState::Discard(Card* card) {
  // Counted before the push, so the new card is not included.
  const int below = DiscardCount();
  discards.push_back(card);
  if (listener) listener->CardDiscarded(card, below);
}

std::vector<Card*> TableState::TakeDiscardsForDesk() {
  if (discards.empty()) return {};
  Card* top = discards.back();
  discards.pop_back();
  // Stack order: the card under the top first.
  std::vector<Card*> rest(discards.rbegin(), discards.rend());
  CardLogic::Shuffle(rest);
  // The order matters: the memories are cleared first, then Discard announces the top card with 0
  // below it. The other way round, the top card would be forgotten too.
  if (listener) listener->DiscardsForgotten();
  discards.clear();
  Discard(top);
  return rest;
}

// ------------------------------------------------------------------ spreads

bool TableState::Extends(std::span<Card* const> set, Card* card) {
  if (set.empty() || !card) return false;
  // Tried on a copy, so asking never changes the set on the table.
  CardList candidate(set.begin(), set.end());
  candidate.push_back(card);
  return CardLogic::IsSetForSpread(candidate, static_cast<int>(set.size()));
}

bool TableState::LayOff(std::vector<Card*>& set, Card* card) {
  // The card is added before the order is known and stays on failure, so callers should have asked
  // Extends first.
  set.push_back(card);
  std::vector<Card*> copy = set;
  auto ordered = CardLogic::OrderSpread(copy, static_cast<int>(set.size()));
  if (!ordered) return false;
  set.assign(ordered->begin(), ordered->end());
  return true;
}

bool TableState::NoHandCanEmpty(std::span<const int> handSizes, std::span<Card* const> deck,
                                std::span<const std::vector<Card*>* const> sets) {
  // A single hand of another size decides it: sizes 1, 1, 2 give false without a look at the
  // cards.
  if (std::any_of(handSizes.begin(), handSizes.end(), [](int size) { return size != 1; })) return false;
  auto onTable = [&](Card* card) {
    return std::any_of(sets.begin(), sets.end(),
                       [card](const std::vector<Card*>* set) { return std::ranges::find(*set, card) != set->end(); });
  };
  auto fitsSomewhere = [&](Card* card) {
    return std::any_of(sets.begin(), sets.end(), [card](const std::vector<Card*>* set) { return Extends(*set, card); });
  };
  return std::none_of(deck.begin(), deck.end(), [&](Card* card) { return !onTable(card) && fitsSomewhere(card); });
}

void TableState::NoteCardsOnTable(int count) {
  // An unchanged count must not move the mark, or the table could never count as stalled.
  if (count == _cardsOnTableSeen) return;
  _cardsOnTableSeen = count;
  _rebuildsAtTableChange = _rebuilds;
}

bool TableState::Stalled() const {
  // The first rebuild after the last change closes a pass that began before
  // it; each further one closes a whole pass.
  return _rebuilds - _rebuildsAtTableChange > QuietDeskPasses;
}

// ------------------------------------------------------------------ knocking and the winner

bool TableState::MayKnock(int total, int steps) {
  // Both comparisons are strict: a total or step count equal to its constant is refused.
  return total < Constants::KnockLimit && steps > Constants::KnockRoundCount;
}

bool TableState::BotMayKnock(int experience, int total, int steps) {
  return experience >= Constants::BotKnockExperience && MayKnock(total, steps);
}

int TableState::Winner(std::span<const int> totals) {
  // Only a strictly lower total replaces the leader, which gives ties to the lower seat: 9, 7, 7
  // makes seat 1 the winner. An empty span yields 0.
  int winner = 0;
  for (int seat = 1; seat < static_cast<int>(totals.size()); ++seat)
    if (totals[static_cast<size_t>(seat)] < totals[static_cast<size_t>(winner)]) winner = seat;
  return winner;
}

std::array<int, 3> TableState::Podium(int player, int bot1, int bot2) {
  const std::array<int, 3> totals{player, bot1, bot2};
  const int winner = Winner(totals);
  // The other two seats, the lower first; of equal totals the higher seat is second.
  const int a = winner == 0 ? 1 : 0;
  const int b = winner == 2 ? 1 : 2;
  const int second = totals[static_cast<size_t>(a)] < totals[static_cast<size_t>(b)] ? a : b;
  // The seat left over is the sum of both minus the second. Totals 5, 9, 9 give a = 1, b = 2,
  // second 2 and third 1.
  return {winner, second, a + b - second};
}
