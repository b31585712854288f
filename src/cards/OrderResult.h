#pragma once
// What an evaluation of a hand produces: the complete combinations (meld sets,
// suit sets), the incomplete ones (missing melds, missing suits) and the cards
// left over (deadwoods), plus the counts and the hand total the table needs.
// The combinations are disjoint and together with the deadwoods hold every
// evaluated card exactly once. A plain value that needs no heap for a hand;
// the cards are shared with the hand.

#include <string>

#include "cards/CardArray.h"

class OrderResult {
 public:
  CardArrayList meldsSets;     // runs of 3 to 13 cards of one suit
  CardArrayList suitsSets;     // 3 or 4 cards of one value
  CardArrayList missingMelds;  // runs of exactly 2 cards of one suit
  CardArrayList missingSuits;  // exactly 2 cards of one value
  CardList deadwoods;          // every other card, in ascending value

  // Entries of meldsSets / suitsSets holding more than 2 cards.
  int CountOfMeldsSets() const;
  int CountOfSuitsSets() const;
  // The hand total: points of the deadwoods and of every card in a missing
  // meld or missing suit; complete sets count nothing.
  int SumOfDeadwoods() const;
  // "Melds: 1, Suits: 0, MissingMelds: 0, MissingSuits: 1, Deadwoods: 0"
  // (entries of each combination list, then the number of deadwood cards).
  std::string ToString() const;
};
