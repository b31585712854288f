/*
 * Chooses where a bot draws from and what it throws, by comparing evaluations from CardLogic and
 * rolling against the limits in the level's profile. SortHand produces the evaluation that
 * CardToDiscard later reads, while ShouldDrawFromDiscard makes its own two, without and with the
 * offered card. Every roll passes through Range, whose replaceable source is the only state kept
 * here. The number and order of rolls therefore matter to a scripted or seeded run.
 */
#include "bots/BotDecisions.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "cards/Constants.h"
#include "engine/Random.h"
#include "engine/StaticState.h"

namespace {

// A function-local static is built on first use, so it is ready even for code that runs during
// static initialisation.
BotDecisions::RangeSource& Source() {
  static BotDecisions::RangeSource source;
  return source;
}

// Registered while statics are initialised; the callback drops a scripted source, so rolls go back
// to engine::Random.
const bool g_reset = engine::StaticState::Register("BotDecisions", [] { Source() = nullptr; });

// An Expert takes a card that keeps a live beginning on a roll above this.
constexpr int LiveCombinationLimit = 80;

int Roll() { return BotDecisions::Range(0, 100); }

// Empty combinations are skipped because CheckFollowCards calls them live when the memory is
// empty.
bool HasLiveCombination(const CardArrayList& combinations, std::span<Card* const> followCards) {
  for (const CardArray& combination : combinations)
    if (!combination.cards.empty() && BotDecisions::CheckFollowCards(combination.cards, followCards)) return true;
  return false;
}

// GetCardToDiscard of the first non-empty combination that `wanted` accepts; none if there is none.
template <class Wanted>
Card* FromFirstCombination(const CardArrayList& combinations, Wanted wanted) {
  for (const CardArray& combination : combinations)
    if (!combination.cards.empty() && wanted(combination)) return BotDecisions::GetCardToDiscard(combination.cards);
  return nullptr;
}

}  // namespace

OrderResult BotDecisions::SortHand(std::vector<Card*>& hand, bool sortingByValue) {
  OrderResult sorted = CardLogic::BotOrder(hand, sortingByValue);
  const CardList ordered = CardLogic::OrderResultToHandCards(hand, sorted);
  hand.assign(ordered.begin(), ordered.end());
  return sorted;
}

// The tests run from strongest to weakest and the first that decides returns. A roll is made only
// when its test is reached, so the count of rolls depends on the cards.
bool BotDecisions::ShouldDrawFromDiscard(AgentType level, std::span<Card* const> hand, bool sortingByValue, Card* top,
                                         int discardCount, std::span<Card* const> followCards) {
  const AgentProfile& profile = AgentProfileOf(level);
  // Answered before the top is looked at, so this can be true for an empty pile.
  if (profile.playsBlind) return Roll() < Constants::RandomDecider;
  if (top == nullptr) return false;

  const OrderResult now = CardLogic::BotOrder(hand, sortingByValue);
  CardList withTop(hand.begin(), hand.end());
  withTop.push_back(top);
  const OrderResult after = CardLogic::BotOrder(withTop, sortingByValue);

  const int suitsNow = now.CountOfSuitsSets(), suitsAfter = after.CountOfSuitsSets();
  const int meldsNow = now.CountOfMeldsSets(), meldsAfter = after.CountOfMeldsSets();
  if (suitsAfter > suitsNow) return true;
  if (profile.countsMelds && meldsAfter > meldsNow) return true;
  if (profile.weighsLiveBeginnings &&
      (HasLiveCombination(after.missingMelds, followCards) || HasLiveCombination(after.missingSuits, followCards))) {
    if (Roll() > LiveCombinationLimit) return true;
  }
  // Gains in the counts that matter to the level have already returned, so a difference here means
  // a loss: taking the card would break up a set.
  if (profile.countsMelds ? (suitsAfter != suitsNow && meldsAfter != meldsNow) : suitsAfter != suitsNow) return false;

  // Looks from the back for a deadwood worth more than the top and rolls once for the first one
  // found. With deadwoods 4 and 9 and a top of 7, the 9 triggers the roll; if it fails, the
  // single-card test below still follows.
  for (size_t i = now.deadwoods.size(); i-- > 0;) {
    if (now.deadwoods[i]->GetValue() > top->GetValue()) {
      if (Roll() > profile.deadwoodDrawLimit) return true;
      break;
    }
  }
  if (discardCount == 1) return Roll() < profile.singleCardDrawLimit;
  return false;
}

// Prefers deadwood, then cards from unfinished combinations as far as the profile allows, and
// falls back to the last card of the hand.
Card* BotDecisions::CardToDiscard(AgentType level, std::span<Card* const> hand, const OrderResult& lastSorted,
                                  std::span<Card* const> followCards) {
  if (hand.empty()) return nullptr;
  const AgentProfile& profile = AgentProfileOf(level);
  if (profile.playsBlind) return hand[static_cast<size_t>(Range(0, static_cast<int>(hand.size())))];
  if (!lastSorted.deadwoods.empty()) return GetCardToDiscard(lastSorted.deadwoods);

  auto any = [](const CardArray&) { return true; };
  Card* card = nullptr;
  if (profile.throwsDeadBeginningsFirst) {
    auto dead = [followCards](const CardArray& c) { return !CheckFollowCards(c.cards, followCards); };
    card = FromFirstCombination(lastSorted.missingSuits, dead);
    if (!card) card = FromFirstCombination(lastSorted.missingMelds, dead);
  }
  if (!card && profile.throwsFromBeginnings) {
    card = FromFirstCombination(lastSorted.missingSuits, any);
    if (!card) card = FromFirstCombination(lastSorted.missingMelds, any);
  }
  return card ? card : hand.back();
}

Card* BotDecisions::GetCardToDiscard(std::span<Card* const> cards) {
  if (cards.empty()) return nullptr;
  // Drawn even when the roll makes it unused, so each call takes the same two numbers.
  const int index = Range(0, static_cast<int>(cards.size()));
  const int roll = Roll();
  return roll >= Constants::RandomDecider ? cards.back() : cards[static_cast<size_t>(index)];
}

// Tries the remembered cards one at a time, so a combination that needs two of them still counts
// as live.
bool BotDecisions::CheckFollowCards(std::span<Card* const> cards, std::span<Card* const> followCards) {
  for (Card* remembered : followCards) {
    CardList candidate(cards.begin(), cards.end());
    candidate.push_back(remembered);
    if (CardLogic::IsSet(candidate)) return false;
  }
  return true;
}

void BotDecisions::AddToMemory(std::vector<Card*>& memory, int capacity, Card* card, FullMemory rule) {
  if (capacity <= 0) return;
  if (static_cast<int>(memory.size()) >= capacity) {
    // Only one card is dropped per call, which is enough while the memory never exceeds its
    // capacity.
    memory.erase(memory.begin());
    if (rule == FullMemory::DropOldestAndForgetNew) return;
  }
  memory.push_back(card);
}

void BotDecisions::RemoveFromMemory(std::vector<Card*>& memory, Card* card) {
  auto it = std::find(memory.begin(), memory.end(), card);
  if (it != memory.end()) memory.erase(it);
}

void BotDecisions::SetRangeSource(RangeSource source) { Source() = std::move(source); }

int BotDecisions::Range(int minInclusive, int maxExclusive) {
  const RangeSource& source = Source();
  return source ? source(minInclusive, maxExclusive) : engine::Random::Range(minInclusive, maxExclusive);
}
