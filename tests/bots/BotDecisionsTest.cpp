// The levels' draw and discard decisions on fixed hands with scripted rolls,
// the "highest card" pick, the memory test and the memories' caps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedRolls.h"
#include "bots/BotDecisions.h"
#include "cards/CardLogic.h"
#include "cards/Hands.h"
#include "support/TestSupport.h"

using bots_test::ScriptedRolls;
using cards_test::Hands;
using cards_test::ShortName;

namespace {

// One decision with its inputs and result. The pile is described by its top card and its size
// alone, because the decision takes these two values and never sees the pile itself.
struct DrawCase {
  const char* what;
  AgentType level;
  const char* hand;
  const char* top;  // "" for an empty pile
  // A size of 1 matters: it gives the bot an extra roll for taking a lone card.
  int discardCount;
  const char* memory;
  std::vector<int> rolls;  // every number the decision must draw, in order
  bool takesDiscard;
};

// Most limits are tested from both sides. Easy takes the discard for deadwood above 80 or, from a
// pile of one, below 20; Medium's limits are 70 and 30. In the Medium case with two rolls, 70 is
// not above 70, so the deadwood roll fails, and 29 is below 30, so the lone card is taken.
// Although 9S and JD both beat 4C, a failed deadwood roll is not repeated for the second card.
const DrawCase kDrawCases[] = {
    {"very easy: coin below 50", AgentType::VeryEasy, "2H 9S JD 6C 6D", "4C", 5, "", {49}, true},
    {"very easy: coin at 50", AgentType::VeryEasy, "2H 9S JD 6C 6D", "4C", 5, "", {50}, false},
    {"a new three of a kind is taken without a roll", AgentType::Easy, "7C 7D 2D 3C KS", "7H", 5, "", {}, true},
    {"empty pile: the desk", AgentType::Expert, "7C 7D 2D 3C KS", "", 0, "", {}, false},
    {"scan stops at JD: roll above 80", AgentType::Easy, "2H 9S JD 6C 6D", "4C", 5, "", {81}, true},
    {"scan stops at JD: roll of 80", AgentType::Easy, "2H 9S JD 6C 6D", "4C", 5, "", {80}, false},
    {"no deadwood above the top: no roll", AgentType::Easy, "2H AS 3D 6C 6D", "4C", 5, "", {}, false},
    {"single card: roll below 20", AgentType::Easy, "2H AS 3D 6C 6D", "4C", 1, "", {19}, true},
    {"single card: roll of 20", AgentType::Easy, "2H AS 3D 6C 6D", "4C", 1, "", {20}, false},
    {"failed deadwood roll, then the single-card roll",
     AgentType::Medium,
     "2H 9S JD 6C 6D",
     "4C",
     1,
     "",
     {70, 29},
     true},
    {"easy does not see a new run", AgentType::Easy, "5H 6H 9S JD 2C", "7H", 3, "", {50}, false},
    {"medium takes a new run", AgentType::Medium, "5H 6H 9S JD 2C", "7H", 3, "", {}, true},
    {"medium deadwood limit: above 70", AgentType::Medium, "2H 9S JD 6C 6D", "4C", 5, "", {71}, true},
    {"hard deadwood limit: 70 is not enough", AgentType::Hard, "2H 9S JD 6C 6D", "4C", 5, "", {70}, false},
    {"hard single card: below 40", AgentType::Hard, "2H AS 3D 6C 6D", "4C", 1, "", {39}, true},
    {"expert: a live beginning, roll above 80", AgentType::Expert, "2H 9S JD 6C 6D", "4C", 5, "", {81}, true},
    {"expert: a live beginning, roll of 80 goes on to the deadwood",
     AgentType::Expert,
     "2H 9S JD 6C 6D",
     "4C",
     5,
     "",
     {80, 80},
     false},
    // 6C 6D is the only beginning after the draw of 4C; 6S would have completed it.
    {"expert: no live beginning, no first roll", AgentType::Expert, "2H 9S JD 6C 6D", "4C", 5, "6S", {80}, false},
};

class DrawDecision : public testing::TestWithParam<DrawCase> {};

// The result alone would not show a roll too many or too few, which would shift every later random
// number of a game. The number of rolls drawn is therefore checked as well, and an empty list
// means that the decision must be made without chance.
TEST_P(DrawDecision, TakesTheRollsItMustAndChoosesThePile) {
  const DrawCase& c = GetParam();
  Hands deck;
  // The decision has no parameter for its random numbers, so the script has to be in place before
  // the call.
  ScriptedRolls rolls(c.rolls);
  const std::vector<Card*> hand = deck.Hand(c.hand);
  // A null top card is how the decision is told that the pile is empty.
  Card* top = std::string(c.top).empty() ? nullptr : deck.Get(c.top);
  const std::vector<Card*> memory = deck.Hand(c.memory);
  const bool sortingByValue = BotDecisions::SortingByValueOf(c.level);
  EXPECT_EQ(BotDecisions::ShouldDrawFromDiscard(c.level, hand, sortingByValue, top, c.discardCount, memory),
            c.takesDiscard);
  EXPECT_EQ(rolls.drawn(), static_cast<int>(c.rolls.size()));
}

INSTANTIATE_TEST_SUITE_P(Levels, DrawDecision, testing::ValuesIn(kDrawCases), testing_support::NamedByWhat());

// thrown is compared with ShortName's text, so "null" stands for a decision that returns no card.
struct DiscardCase {
  const char* what;
  AgentType level;
  const char* hand;
  const char* memory;
  std::vector<int> rolls;
  const char* thrown;
};

// Except for VeryEasy, which draws just an index, a choice by chance draws an index and then a
// roll; from 50 up, the last card of the group is taken. With 8S remembered, the pair 8C 8D is
// dead for Hard, and a roll of 50 throws its last card, 8D. With only KC remembered no pair is
// dead, so Expert falls back on the first missing suit.
const DiscardCase kDiscardCases[] = {
    {"very easy: the card at the drawn index", AgentType::VeryEasy, "3H 3S 8C 8D", "", {2}, "8C"},
    {"deadwood, roll of 50: the highest", AgentType::Easy, "2H 9S JD 6C 6D", "", {0, 50}, "JD"},
    {"deadwood, roll of 49: the drawn index", AgentType::Easy, "2H 9S JD 6C 6D", "", {0, 49}, "2H"},
    {"easy without deadwood: the last card of the hand", AgentType::Easy, "3H 3S 8C 8D", "", {}, "8D"},
    {"medium: the first missing suit", AgentType::Medium, "3H 3S 8C 8D", "", {0, 50}, "3H"},
    {"medium: a missing meld when there is no missing suit", AgentType::Medium, "5H 6H 5C 6C", "", {0, 49}, "5C"},
    {"hard: the first dead missing suit", AgentType::Hard, "3H 3S 8C 8D", "8S", {0, 50}, "8D"},
    {"expert: nothing dead, the first missing suit", AgentType::Expert, "3H 3S 8C 8D", "KC", {0, 50}, "3H"},
    {"hard: a dead missing meld before a live missing suit", AgentType::Hard, "3H 3S 8C 9C", "10C", {0, 50}, "9C"},
    {"nothing to throw from an empty hand", AgentType::Hard, "", "", {}, "null"},
};

class DiscardDecision : public testing::TestWithParam<DiscardCase> {};

TEST_P(DiscardDecision, ThrowsTheCardOfItsLevelsRule) {
  const DiscardCase& c = GetParam();
  Hands deck;
  ScriptedRolls rolls(c.rolls);
  std::vector<Card*> hand = deck.Hand(c.hand);
  // The grouping has to be made before the choice, and with the level's own sorting rule, because
  // CardToDiscard picks from these groups and falls back on the hand's last card.
  const OrderResult sorted = CardLogic::BotOrder(hand, BotDecisions::SortingByValueOf(c.level));
  EXPECT_EQ(ShortName(BotDecisions::CardToDiscard(c.level, hand, sorted, deck.Hand(c.memory))), c.thrown) << c.what;
  EXPECT_EQ(rolls.left(), 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Levels, DiscardDecision, testing::ValuesIn(kDiscardCases), testing_support::NamedByWhat());

// The index counts only for rolls below 50. For 4C 9H the pair (0, 49) gives 4C, while (0, 50)
// ignores the index and gives 9H.
TEST(GetCardToDiscard, DrawsTheIndexThenTheRollAndFavoursTheLastCard) {
  Hands deck;
  const std::vector<Card*> two = deck.Hand("4C 9H");
  // (index, roll) -> card: the last card comes out for three of the four index/half pairs.
  const struct {
    int index, roll;
    const char* card;
  } cases[] = {{0, 49, "4C"}, {1, 49, "9H"}, {0, 50, "9H"}, {1, 99, "9H"}};
  for (const auto& c : cases) {
    ScriptedRolls rolls({c.index, c.roll});
    EXPECT_EQ(ShortName(BotDecisions::GetCardToDiscard(two)), c.card);
    EXPECT_EQ(rolls.drawn(), 2);
  }
  ScriptedRolls rolls({0, 99});
  const std::vector<Card*> one = deck.Hand("KS");
  EXPECT_EQ(ShortName(BotDecisions::GetCardToDiscard(one)), "KS");
  EXPECT_EQ(rolls.drawn(), 2) << "both numbers are drawn even for a single card";
}

// A pair dies with one remembered card of its rank, even if the fourth could still come. A run's
// beginning dies when either neighbour is remembered: 4H or 7H ends 5H 6H, but 8H does not touch
// it and 7S has the wrong suit.
TEST(CheckFollowCards, ACombinationIsDeadOnceARememberedCardCompletesIt) {
  Hands deck;
  const struct {
    const char* cards;
    const char* memory;
    bool live;
  } cases[] = {
      {"8C 8D", "", true},    {"8C 8D", "KS 8S", false}, {"8C 8D", "KS 9C", true},
      {"5H 6H", "7H", false}, {"5H 6H", "4H", false},    {"5H 6H", "8H 7S", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BotDecisions::CheckFollowCards(deck.Hand(c.cards), deck.Hand(c.memory)), c.live)
        << c.cards << " against " << c.memory;
}

// With capacity 5, cards 0 to 4 fill both memories. Card 5 then leaves the table's memory with 1
// to 5, but the bench's with 1 to 4, one short of full.
TEST(FollowMemory, TheTableDropsTheOldestTheBenchAlsoForgetsTheNewCard) {
  Hands deck;
  // The deck owns the cards and the memories hold plain pointers, so the deck has to outlive them.
  const auto& cards = deck.deck();
  for (const int capacity : {5, 37}) {
    std::vector<Card*> table, bench;
    for (int i = 0; i < capacity; ++i) {
      BotDecisions::AddToMemory(table, capacity, cards[static_cast<size_t>(i)].get(),
                                BotDecisions::FullMemory::DropOldest);
      BotDecisions::AddToMemory(bench, capacity, cards[static_cast<size_t>(i)].get(),
                                BotDecisions::FullMemory::DropOldestAndForgetNew);
    }
    Card* newest = cards[static_cast<size_t>(capacity)].get();
    BotDecisions::AddToMemory(table, capacity, newest, BotDecisions::FullMemory::DropOldest);
    BotDecisions::AddToMemory(bench, capacity, newest, BotDecisions::FullMemory::DropOldestAndForgetNew);
    ASSERT_EQ(static_cast<int>(table.size()), capacity);
    EXPECT_EQ(table.front(), cards[1].get());
    EXPECT_EQ(table.back(), newest);
    ASSERT_EQ(static_cast<int>(bench.size()), capacity - 1);
    EXPECT_EQ(bench.front(), cards[1].get());
    EXPECT_EQ(bench.back(), cards[static_cast<size_t>(capacity - 1)].get());
    // Not full any more: the next card is remembered.
    BotDecisions::AddToMemory(bench, capacity, cards[51].get(), BotDecisions::FullMemory::DropOldestAndForgetNew);
    // Index 51 is beyond both capacities, so this card cannot have been in the memory already.
    EXPECT_EQ(bench.back(), cards[51].get());
  }
}

}  // namespace
