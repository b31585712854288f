/*
 * Adds up and prints the result of a hand evaluation, working directly on its lists; no totals are
 * stored, so each call reflects the current contents.
 */
#include "cards/OrderResult.h"

#include "cards/Card.h"
#include "engine/Log.h"

namespace {

int CountLargerThanPairs(const CardArrayList& list) {
  int count = 0;
  for (const CardArray& combination : list) count += combination.cards.size() > 2 ? 1 : 0;
  return count;
}

// Every pointer is dereferenced, so the cards must not be null; an empty span gives 0.
int Points(std::span<Card* const> cards) {
  int sum = 0;
  for (const Card* card : cards) sum += card->GetValue();
  return sum;
}

int Points(const CardArrayList& list) {
  int sum = 0;
  for (const CardArray& combination : list) sum += Points(combination.cards);
  return sum;
}

}  // namespace

void CardArrayList::LogFull() {
  engine::Log::Warning("CardLogic: a list of combinations is full; a combination was left out");
}

int OrderResult::CountOfMeldsSets() const { return CountLargerThanPairs(meldsSets); }

int OrderResult::CountOfSuitsSets() const { return CountLargerThanPairs(suitsSets); }

// With one deadwood worth 9 and a missing suit of two cards worth 4 each, the total is 9 + 0 + 8 =
// 17.
int OrderResult::SumOfDeadwoods() const { return Points(deadwoods) + Points(missingMelds) + Points(missingSuits); }

// Counts entries of any size, unlike CountOfMeldsSets and CountOfSuitsSets.
std::string OrderResult::ToString() const {
  return "Melds: " + std::to_string(meldsSets.size()) + ", Suits: " + std::to_string(suitsSets.size()) +
         ", MissingMelds: " + std::to_string(missingMelds.size()) +
         ", MissingSuits: " + std::to_string(missingSuits.size()) + ", Deadwoods: " + std::to_string(deadwoods.size());
}
