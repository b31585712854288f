#pragma once
// The game's one definition of the rules for combinations of cards.
//
// The rules. A meld set is a run of 3 or more cards of one suit with
// consecutive values; the ace is 1 only, so A-2-3 is a run and Q-K-A is not.
// A suit set is 3 or 4 cards of one value. Two cards that would need one more
// to become a meld set or a suit set are a missing meld (two consecutive values
// of one suit) or a missing suit (two cards of one value). Every other card is
// deadwood. A card is used at most once, so a card that could belong to both a
// run and a group goes where the evaluation's priority puts it:
//   melds first: runs are taken in each suit first (a two-card run wins a
//     card over a three-card group), groups among the cards left;
//   suits first: groups of equal value are taken first, runs among the rest.
// The hand total is the points of the deadwoods and of the missing melds and
// missing suits; complete sets count nothing.
//
// Every evaluation lists its combinations in a fixed order: runs suit by suit
// (Clubs, Diamonds, Spades, Hearts), each in ascending value; groups by
// ascending value, each in suit order; deadwoods in ascending value.
//
// Class-wide: the player's sort switch `SortingByValue` and the comparers.
// Main thread only.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "cards/CardArray.h"
#include "cards/OrderResult.h"
#include "engine/Random.h"

class Card;

class CardLogic {
 public:
  // The player's choice between the two evaluations for the own hand; true at
  // the start of every game, flipped by the sort toggle.
  static bool SortingByValue;

  // -1, 0 or +1: ascending by value / by suit (Clubs, Diamonds, Spades, Hearts).
  // An empty reference sorts before every card.
  static int CompByValue(const Card* a, const Card* b);
  static int CompByType(const Card* a, const Card* b);

  // Evaluates `cards` (left as they are): melds first when SortingByValue and
  // otherSortingByValue differ, suits first when they are equal. The player's
  // hand uses Order(hand, false), so the sort switch decides its grouping.
  static OrderResult Order(std::span<Card* const> cards, bool otherSortingByValue);
  // Evaluates `cards` (left as they are): melds first when sortingBotByValue.
  static OrderResult BotOrder(std::span<Card* const> cards, bool sortingBotByValue);

  // The display order of a hand: the cards of the combinations (meld sets,
  // suit sets, missing melds, missing suits; with SortingByValue false suit
  // sets, meld sets, missing suits, missing melds), then the deadwoods. Only
  // cards of `handCards` appear, each once.
  static CardList OrderResultToHandCards(std::span<Card* const> handCards, const OrderResult& order);

  // Do the cards contain a set (3+ consecutive values of one suit, or 3+ cards
  // of one value)? Sorts `cards` by suit in place.
  static bool IsSet(std::span<Card*> cards);
  // Do `cards` (a spread plus a candidate) form a set larger than `count` (the
  // spread's size before)? Sorts `cards` by suit in place.
  static bool IsSetForSpread(std::span<Card*> cards, int count);
  // The set `cards` form, in table order (a run ascending, a group in suit
  // order), when it holds at least `count` cards; none otherwise. Sorts `cards`
  // by suit in place.
  static std::optional<CardList> OrderSpread(std::span<Card*> cards, int count);

  // Fisher-Yates from the end with uniform draws from engine::Random; lists of
  // fewer than 2 elements stay as they are.
  template <class T>
  static void Shuffle(std::vector<T>& list);
  template <class T, std::size_t Inline>
  static void Shuffle(InlineVector<T, Inline>& list);
  template <class T, std::size_t Extent>
  static void Shuffle(std::span<T, Extent> array);

  // --- The evaluation step by step ---
  // Order and BotOrder evaluate on bit masks of the hand; these are the same
  // steps written out over lists. They evaluate any list, including cards of
  // more than one deck, which the masks cannot hold, and they pin the masks'
  // results in tests. Empty references are skipped (and logged).

  // Equal-value groups of 2 to 4 cards, by ascending value, each in suit order.
  static CardArrayList FindSuits(std::span<Card* const> cards);
  // Runs of 2 or more in cards of one suit sorted by ascending value, in the
  // order found; single cards are dropped.
  static CardArrayList FindMelds(std::span<Card* const> suitCards);
  // The cards of `base` that are none of `remove`, in the order of `base`.
  static CardList Diff(std::span<Card* const> base, std::span<Card* const> remove);
  // Melds first. Sorts `cards` by suit in place.
  static OrderResult SortByValue(std::span<Card*> cards);
  // Suits first. Sorts `cards` by suit in place.
  static OrderResult SortInType(std::span<Card*> cards);

 private:
  static OrderResult Evaluate(std::span<Card* const> cards, bool meldsFirst);
  // Swaps a[n] with a uniformly drawn a[k], k in [0, n], for n from the end down to 1.
  template <class T>
  static void FisherYates(T* elements, std::size_t count);
};

template <class T>
void CardLogic::FisherYates(T* elements, std::size_t count) {
  using std::swap;
  for (int n = static_cast<int>(count); n > 1;) {
    const int k = engine::Random::Range(0, n);
    --n;
    swap(elements[n], elements[k]);
  }
}

template <class T>
void CardLogic::Shuffle(std::vector<T>& list) {
  FisherYates(list.data(), list.size());
}

template <class T, std::size_t Inline>
void CardLogic::Shuffle(InlineVector<T, Inline>& list) {
  FisherYates(list.data(), list.size());
}

template <class T, std::size_t Extent>
void CardLogic::Shuffle(std::span<T, Extent> array) {
  FisherYates(array.data(), array.size());
}
