#pragma once
// One combination of cards found by hand evaluation (a meld set, a suit set or
// a missing one), or any short list of card references.
//
// A combination holds at most 13 cards (a run through a whole suit); the list
// keeps 7 inside the object, the most a hand holds while it is evaluated, and
// goes to the heap only beyond that (a long spread row).

#include <span>

#include "cards/InlineVector.h"

class Card;

// A short list of card references; the cards themselves are shared, never owned.
using CardList = InlineVector<Card*, 7>;

struct CardArray {
  CardList cards;

  CardArray() = default;
  // A copy of the given sequence: a new list referring to the same cards.
  explicit CardArray(std::span<Card* const> source) : cards(source.begin(), source.end()) {}

  friend bool operator==(const CardArray&, const CardArray&) = default;
};
