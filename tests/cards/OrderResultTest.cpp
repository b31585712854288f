// The evaluation record: counts, the hand total and the text form; and the
// lists the evaluation is built from.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "Hands.h"
#include "cards/CardArray.h"
#include "cards/OrderResult.h"
#include "engine/Log.h"

using cards_test::Hands;
using cards_test::Names;

TEST(OrderResult, FreshRecordIsEmpty) {
  const OrderResult result;
  EXPECT_EQ(result.ToString(), "Melds: 0, Suits: 0, MissingMelds: 0, MissingSuits: 0, Deadwoods: 0");
  EXPECT_EQ(result.SumOfDeadwoods(), 0);
  EXPECT_EQ(result.CountOfMeldsSets(), 0);
}

TEST(OrderResult, CountsOnlyCombinationsOfThreeOrMoreAndTotalsTheRest) {
  const Hands hands;
  OrderResult result;
  result.meldsSets.emplace_back(hands.Hand("5H 6H 7H"));
  result.meldsSets.emplace_back(hands.Hand("9C 10C"));  // not a set: counts as none
  result.suitsSets.emplace_back(hands.Hand("KC KD KS KH"));
  result.missingMelds.emplace_back(hands.Hand("JS QS"));
  result.missingSuits.emplace_back(hands.Hand("2C 2D"));
  result.deadwoods = CardList{hands.Get("AH"), hands.Get("8D")};
  EXPECT_EQ(result.CountOfMeldsSets(), 1);
  EXPECT_EQ(result.CountOfSuitsSets(), 1);
  // JS QS 20, 2C 2D 4, deadwoods 9; the sets count nothing.
  EXPECT_EQ(result.SumOfDeadwoods(), 33);
  EXPECT_EQ(result.ToString(), "Melds: 2, Suits: 1, MissingMelds: 1, MissingSuits: 1, Deadwoods: 2");

  const OrderResult copy = result;
  EXPECT_EQ(copy.suitsSets[0], result.suitsSets[0]);
  EXPECT_EQ(Names(copy.deadwoods), "AH 8D");
}

TEST(InlineVector, KeepsItsElementsThroughGrowthCopiesMovesAndEdits) {
  const Hands hands;
  const auto& deck = hands.deck();
  CardList list;
  for (int i = 0; i < 13; ++i) list.push_back(deck[static_cast<std::size_t>(i)].get());
  EXPECT_FALSE(list.is_inline());
  EXPECT_EQ(Names(list), "AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC");

  CardList copy = list;
  CardList moved = std::move(list);
  EXPECT_EQ(moved, copy);
  EXPECT_TRUE(list.empty());

  CardList small = {hands.Get("5H"), hands.Get("7H")};
  small.insert(small.begin() + 1, hands.Get("6H"));
  small.erase(small.begin());
  EXPECT_EQ(Names(small), "6H 7H");
  CardList movedSmall = std::move(small);
  EXPECT_TRUE(movedSmall.is_inline());
  EXPECT_EQ(Names(movedSmall), "6H 7H");
  movedSmall = copy;
  EXPECT_EQ(movedSmall, copy);
  copy = CardList{};
  EXPECT_TRUE(copy.empty());

  // A list of combinations keeps each combination's cards.
  CardArrayList combinations;
  for (int i = 0; i < 5; ++i)
    combinations.emplace_back(std::span<Card* const>(moved.data(), static_cast<std::size_t>(i + 1)));
  ASSERT_EQ(combinations.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(combinations[static_cast<std::size_t>(i)].cards.size(), static_cast<std::size_t>(i + 1));
  EXPECT_EQ(Names(combinations[4].cards), "AC 2C 3C 4C 5C");
}

// The combinations' room is a whole deck: what would overflow it is left out and
// logged, and what is already in stays as it was.
TEST(CardArrayList, AFullListLeavesOutWhatDoesNotFitAndSaysSo) {
  const Hands hands;
  std::vector<Card*> deck;
  for (const auto& card : hands.deck()) deck.push_back(card.get());
  ASSERT_EQ(deck.size(), CardArrayList::MaxCards);

  CardArrayList pairs;
  for (std::size_t i = 0; i < CardArrayList::MaxCombinations; ++i)
    pairs.emplace_back(std::span<Card* const>(deck).subspan(2 * i, 2));
  EXPECT_EQ(pairs.card_count(), CardArrayList::MaxCards);
  EXPECT_FALSE(engine::Log::Contains("is full"));
  pairs.emplace_back(std::span<Card* const>(deck).subspan(0, 2));
  EXPECT_EQ(pairs.size(), CardArrayList::MaxCombinations);
  EXPECT_TRUE(engine::Log::Contains("CardLogic: a list of combinations is full; a combination was left out"));
  EXPECT_EQ(pairs.back(), CardArray(std::span<Card* const>(deck).subspan(50, 2)));

  // Too many cards, in fewer combinations than the limit.
  CardArrayList runs;
  runs.emplace_back(std::span<Card* const>(deck).subspan(0, 50));
  EXPECT_TRUE(runs.Append(3).empty());
  runs.emplace_back(std::span<Card* const>(deck).subspan(50, 2));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1], CardArray(std::span<Card* const>(deck).subspan(50, 2)));

  // A copy holds its own cards.
  const CardArrayList copy = runs;
  runs.clear();
  runs.emplace_back(std::span<Card* const>(deck).subspan(10, 3));
  EXPECT_EQ(copy[0], CardArray(std::span<Card* const>(deck).subspan(0, 50)));
}
