// Hand evaluation: the two priorities, the display order of a hand, the set
// questions of the table, and the invariants over many random hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "Hands.h"
#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/StaticState.h"

using cards_test::Describe;
using cards_test::Hands;
using cards_test::Names;

namespace {

// One hand with the text Describe must give under each priority, and the points left over. The
// total counts the cards outside complete sets, so missing melds and missing suits count as well
// as deadwoods. An ace is 1 point and a court card 10, so JS QS makes 20.
struct EvaluationCase {
  const char* hand;
  const char* meldsFirst;
  int meldsFirstTotal;
  const char* suitsFirst;
  int suitsFirstTotal;
};

// The priority decides who gets a card that fits both a run and a group. In 3C 4C 5C 6C 6D 6H,
// melds first puts 6C in the run and leaves 6D 6H, 12 points. Suits first gives 6C to the group,
// and 3C 4C 5C is still a run, so nothing is left. The first row is also read by index in
// OrderPicksThePriorityFromTheSortSwitch, so it has to stay first.
const EvaluationCase kEvaluations[] = {
    {"5C 6C 7C 7D 7H",  //
     "melds: 5C 6C 7C | suits: - | missingMelds: - | missingSuits: 7D 7H | deadwoods: -", 14,
     "melds: - | suits: 7C 7D 7H | missingMelds: 5C 6C | missingSuits: - | deadwoods: -", 11},
    {"7H 5C 7D 6C 7C",  // the same hand in another order
     "melds: 5C 6C 7C | suits: - | missingMelds: - | missingSuits: 7D 7H | deadwoods: -", 14,
     "melds: - | suits: 7C 7D 7H | missingMelds: 5C 6C | missingSuits: - | deadwoods: -", 11},
    {"5C 6C 5D 5H",  // a two-card run wins a card over a group of three
     "melds: - | suits: - | missingMelds: 5C 6C | missingSuits: 5D 5H | deadwoods: -", 21,
     "melds: - | suits: 5C 5D 5H | missingMelds: - | missingSuits: - | deadwoods: 6C", 6},
    {"KS QS 3S AS 2S",  // the ace is low only
     "melds: AS 2S 3S | suits: - | missingMelds: QS KS | missingSuits: - | deadwoods: -", 20,
     "melds: AS 2S 3S | suits: - | missingMelds: QS KS | missingSuits: - | deadwoods: -", 20},
    {"QH KH AH 2H",  // no wrap from king to ace
     "melds: - | suits: - | missingMelds: AH 2H, QH KH | missingSuits: - | deadwoods: -", 23,
     "melds: - | suits: - | missingMelds: AH 2H, QH KH | missingSuits: - | deadwoods: -", 23},
    {"6H 2H 4H",  //
     "melds: - | suits: - | missingMelds: - | missingSuits: - | deadwoods: 2H 4H 6H", 12,
     "melds: - | suits: - | missingMelds: - | missingSuits: - | deadwoods: 2H 4H 6H", 12},
    {"7H 7S 7C 7D",  // four of a kind lies in suit order
     "melds: - | suits: 7C 7D 7S 7H | missingMelds: - | missingSuits: - | deadwoods: -", 0,
     "melds: - | suits: 7C 7D 7S 7H | missingMelds: - | missingSuits: - | deadwoods: -", 0},
    {"KD 8D 5D JD AD 9D 2D 3D QD 10D 4D 7D 6D",  // a whole suit is one run
     "melds: AD 2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD KD | suits: - | missingMelds: - | missingSuits: - | deadwoods: -", 0,
     "melds: AD 2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD KD | suits: - | missingMelds: - | missingSuits: - | deadwoods: -", 0},
    {"JS QS",  //
     "melds: - | suits: - | missingMelds: JS QS | missingSuits: - | deadwoods: -", 20,
     "melds: - | suits: - | missingMelds: JS QS | missingSuits: - | deadwoods: -", 20},
    {"KH KD",  //
     "melds: - | suits: - | missingMelds: - | missingSuits: KD KH | deadwoods: -", 20,
     "melds: - | suits: - | missingMelds: - | missingSuits: KD KH | deadwoods: -", 20},
    {"3C 4C 5C 6C 6D 6H",  // the run keeps its fourth card melds first, loses it suits first
     "melds: 3C 4C 5C 6C | suits: - | missingMelds: - | missingSuits: 6D 6H | deadwoods: -", 12,
     "melds: 3C 4C 5C | suits: 6C 6D 6H | missingMelds: - | missingSuits: - | deadwoods: -", 0},
    {"6C 4D 6S 5D 6D 6H",  //
     "melds: 4D 5D 6D | suits: 6C 6S 6H | missingMelds: - | missingSuits: - | deadwoods: -", 0,
     "melds: - | suits: 6C 6D 6S 6H | missingMelds: 4D 5D | missingSuits: - | deadwoods: -", 9},
    {"2C 3C 5C 6C 7C 9H KS",  // two runs in one suit, in ascending order
     "melds: 5C 6C 7C | suits: - | missingMelds: 2C 3C | missingSuits: - | deadwoods: 9H KS", 24,
     "melds: 5C 6C 7C | suits: - | missingMelds: 2C 3C | missingSuits: - | deadwoods: 9H KS", 24},
    {"QH KC QS KD 4H 9C 9S",  // groups by ascending value, each in suit order
     "melds: - | suits: - | missingMelds: - | missingSuits: 9C 9S, QS QH, KC KD | deadwoods: 4H", 62,
     "melds: - | suits: - | missingMelds: - | missingSuits: 9C 9S, QS QH, KC KD | deadwoods: 4H", 62},
    {"8S 9S 10S 8H 9H 10H 8D",  // suits first even two-card groups go before runs
     "melds: 8S 9S 10S, 8H 9H 10H | suits: - | missingMelds: - | missingSuits: - | deadwoods: 8D", 8,
     "melds: - | suits: 8D 8S 8H | missingMelds: - | missingSuits: 9S 9H, 10S 10H | deadwoods: -", 38},
    {"AC 2D 3S 4H 5C",  //
     "melds: - | suits: - | missingMelds: - | missingSuits: - | deadwoods: AC 2D 3S 4H 5C", 15,
     "melds: - | suits: - | missingMelds: - | missingSuits: - | deadwoods: AC 2D 3S 4H 5C", 15},
    {"KC 2D JC 9C AC 7C 5C 3C",  // more deadwoods than a hand holds
     "melds: - | suits: - | missingMelds: - | missingSuits: - | deadwoods: AC 2D 3C 5C 7C 9C JC KC", 47,
     "melds: - | suits: - | missingMelds: - | missingSuits: - | deadwoods: AC 2D 3C 5C 7C 9C JC KC", 47},
    {"",  //
     "melds: - | suits: - | missingMelds: - | missingSuits: - | deadwoods: -", 0,
     "melds: - | suits: - | missingMelds: - | missingSuits: - | deadwoods: -", 0},
};

}  // namespace

// Each hand is evaluated in two ways, by BotOrder and by the step by step functions, and both must
// give the same text. A change to the rules therefore has to be made in both.
TEST(CardLogic, EvaluatesEachPriorityAsTheTableSays) {
  const Hands hands;
  for (const EvaluationCase& c : kEvaluations) {
    const std::vector<Card*> hand = hands.Hand(c.hand);
    for (const bool meldsFirst : {true, false}) {
      const std::string want = meldsFirst ? c.meldsFirst : c.suitsFirst;
      const int wantTotal = meldsFirst ? c.meldsFirstTotal : c.suitsFirstTotal;
      const OrderResult fast = CardLogic::BotOrder(hand, meldsFirst);
      EXPECT_EQ(Describe(fast), want) << c.hand << (meldsFirst ? " melds first" : " suits first");
      EXPECT_EQ(fast.SumOfDeadwoods(), wantTotal) << c.hand;

      std::vector<Card*> copy = hand;
      // SortByValue is the melds first form and SortInType the suits first form. It works on a
      // copy, so the hand keeps its written order for the other priority.
      const OrderResult stepwise = meldsFirst ? CardLogic::SortByValue(copy) : CardLogic::SortInType(copy);
      EXPECT_EQ(Describe(stepwise), want) << c.hand << " step by step";
    }
  }
}

// Order puts melds first when the switch and its second argument differ, and suits first when they
// are equal. The four cases are the full truth table.
TEST(CardLogic, OrderPicksThePriorityFromTheSortSwitch) {
  const Hands hands;
  const std::vector<Card*> hand = hands.Hand("5C 6C 7C 7D 7H");
  const std::string meldsFirst = kEvaluations[0].meldsFirst;
  const std::string suitsFirst = kEvaluations[0].suitsFirst;
  struct Case {
    bool sortingByValue;
    bool other;
    // A reference to one of the two strings above, which must outlive the cases.
    const std::string& want;
  };
  const Case cases[] = {
      {true, false, meldsFirst},
      {true, true, suitsFirst},
      {false, true, meldsFirst},
      {false, false, suitsFirst},
  };
  for (const Case& c : cases) {
    CardLogic::SortingByValue = c.sortingByValue;
    EXPECT_EQ(Describe(CardLogic::Order(hand, c.other)), c.want) << c.sortingByValue << c.other;
  }
  // SortingByValue is static and the last case leaves it false. The reset brings back the default,
  // true, so that later tests do not inherit this one's setting, and the next line proves that the
  // switch takes part in the reset.
  engine::StaticState::ResetAll();
  EXPECT_TRUE(CardLogic::SortingByValue);
}

// Two settings act here. The priority given to BotOrder decides which combinations exist, and
// SortingByValue decides whether runs or groups are laid out first. Complete sets come before
// missing ones in both cases, and deadwoods come last: 7C 7D 7H stands before 5C 6C even when runs
// go first.
TEST(CardLogic, HandDisplayOrder) {
  const Hands hands;
  struct Case {
    const char* hand;
    bool meldsFirst;
    bool sortingByValue;
    const char* want;
  };
  const Case cases[] = {
      {"5C 7D 6C 7H 7C", true, true, "5C 6C 7C 7D 7H"},
      {"5C 7D 6C 7H 7C", false, true, "7C 7D 7H 5C 6C"},
      // With the toggle on, suit sets come before meld sets and missing suits before missing melds.
      {"5C 6C 5D 5H", true, true, "5C 6C 5D 5H"},
      {"5C 6C 5D 5H", true, false, "5D 5H 5C 6C"},
      {"6C 4D 6S 5D 6D 6H KS", true, true, "4D 5D 6D 6C 6S 6H KS"},
      {"6C 4D 6S 5D 6D 6H KS", true, false, "6C 6S 6H 4D 5D 6D KS"},
      {"9H 2C KS", true, true, "2C 9H KS"},
  };
  for (const Case& c : cases) {
    const std::vector<Card*> hand = hands.Hand(c.hand);
    CardLogic::SortingByValue = c.sortingByValue;
    const OrderResult result = CardLogic::BotOrder(hand, c.meldsFirst);
    EXPECT_EQ(Names(CardLogic::OrderResultToHandCards(hand, result)), c.want) << c.hand;
  }

  // Cards the hand does not hold are left out, even when the evaluation names them.
  CardLogic::SortingByValue = true;
  // The evaluation is of five cards but the hand laid out has three. 5C and 9D are dropped, and
  // the others follow the order of the evaluation, not that of the hand.
  const OrderResult result = CardLogic::BotOrder(hands.Hand("5C 6C 7C 9D KH"), true);
  EXPECT_EQ(Names(CardLogic::OrderResultToHandCards(hands.Hand("KH 6C 7C"), result)), "6C 7C KH");
}

// The question is whether the cards contain a complete set, not whether they all belong to one. 2S
// 3S 9C 4S passes with the 9C to spare, while two pairs such as 9C 9D 10C 10D do not.
TEST(CardLogic, IsSet) {
  const Hands hands;
  struct Case {
    const char* cards;
    bool want;
  };
  const Case cases[] = {
      {"5H 6H 7H", true},    {"7H 5H 6H", true},    {"5H 6H 8H", false},      {"7C 7D 7H", true},
      {"7C 7D", false},      {"QH KH AH", false},   {"5C 6D 7H", false},      {"", false},
      {"7C 8C 8D 8H", true}, {"2S 3S 9C 4S", true}, {"9C 9D 10C 10D", false},
  };
  for (const Case& c : cases) {
    std::vector<Card*> cards = hands.Hand(c.cards);
    EXPECT_EQ(CardLogic::IsSet(cards), c.want) << c.cards;
    // IsSet reorders the vector it is given, and the order by suit holds whether the answer is yes
    // or no. Callers that need the old order must pass a copy.
    EXPECT_TRUE(std::is_sorted(cards.begin(), cards.end(),
                               [](const Card* a, const Card* b) { return CardLogic::CompByType(a, b) < 0; }))
        << c.cards << " is not sorted by suit";
  }
}

TEST(CardLogic, SpreadsTakeOnlyCardsThatExtendThem) {
  const Hands hands;
  struct Case {
    const char* spread;
    const char* candidate;
    bool fits;
    const char* newOrder;  // nullptr: OrderSpread answers none
  };
  const Case cases[] = {
      {"5H 6H 7H", "8H", true, "5H 6H 7H 8H"},    //
      {"5H 6H 7H", "4H", true, "4H 5H 6H 7H"},    //
      {"5H 6H 7H", "9H", false, nullptr},         //
      {"5H 6H 7H", "5C", false, nullptr},         //
      {"7C 7D 7H", "7S", true, "7C 7D 7S 7H"},    //
      {"7C 7D 7H", "8C", false, nullptr},         // melds first sees only a missing meld
      {"AS 2S 3S", "KS", false, nullptr},         // no wrap from king to ace
      {"JD QD KD", "10D", true, "10D JD QD KD"},  //
  };
  for (const Case& c : cases) {
    // The candidate goes last, after the cards already in the spread.
    std::vector<Card*> cards = hands.Hand(std::string(c.spread) + " " + c.candidate);
    // The two functions count differently. IsSetForSpread takes the number of cards in the spread
    // without the candidate, OrderSpread the number with it. For 5H 6H 7H and 8H these are 3 and
    // 4.
    const int count = static_cast<int>(cards.size()) - 1;
    // The first call gets a copy, so that OrderSpread sees the cards in their original order with
    // the candidate still last.
    std::vector<Card*> copy = cards;
    EXPECT_EQ(CardLogic::IsSetForSpread(copy, count), c.fits) << c.spread << " + " << c.candidate;
    const auto ordered = CardLogic::OrderSpread(cards, count + 1);
    // Stops here on a mismatch, so a null newOrder is not compared with a real order below.
    ASSERT_EQ(ordered.has_value(), c.newOrder != nullptr) << c.spread << " + " << c.candidate;
    if (ordered) { EXPECT_EQ(Names(*ordered), c.newOrder); }
  }

  // Without a complete set both must refuse, whatever the count. The last hand has a two-card run
  // and a pair but nothing complete. The counts also run past the number of cards, as with 3 for
  // the empty hand.
  for (const char* noSet : {"", "2C 5D", "2C 3C 5D 5H"}) {
    for (int count = 0; count < 4; ++count) {
      std::vector<Card*> cards = hands.Hand(noSet);
      EXPECT_FALSE(CardLogic::IsSetForSpread(cards, count)) << noSet << " " << count;
      EXPECT_FALSE(CardLogic::OrderSpread(cards, count).has_value()) << noSet;
    }
  }
}

TEST(CardLogic, CardsOfTwoDecksAndEmptyReferences) {
  // Each Hands has its own deck, so the two fives of clubs are separate objects with the same suit
  // and value. The cards belong to these objects, which must live as long as the pointers are
  // used.
  const Hands first;
  const Hands second;
  // Two five of clubs: the run takes the later one, the earlier one is deadwood.
  const std::vector<Card*> hand = {first.Get("5C"), second.Get("5C"), first.Get("6C"), first.Get("7C")};
  const OrderResult melds = CardLogic::BotOrder(hand, true);
  ASSERT_EQ(melds.meldsSets.size(), 1u);
  // Describe prints 5C for both fives, so the expected lists are built from the cards themselves
  // to show which of them joined the run.
  EXPECT_EQ(melds.meldsSets[0], CardArray(CardList{second.Get("5C"), first.Get("6C"), first.Get("7C")}));
  EXPECT_EQ(melds.deadwoods, (CardList{first.Get("5C")}));
  // Suits first the two fives are a missing suit.
  const OrderResult suits = CardLogic::BotOrder(hand, false);
  // A missing suit may hold two cards of one suit when they come from different decks.
  EXPECT_EQ(Describe(suits), "melds: - | suits: - | missingMelds: 6C 7C | missingSuits: 5C 5C | deadwoods: -");

  // An empty reference is logged and skipped. It neither splits the run around it nor shows up
  // among the deadwoods.
  std::vector<Card*> withEmpty = {first.Get("5C"), nullptr, first.Get("6C"), first.Get("7C")};
  EXPECT_EQ(Describe(CardLogic::BotOrder(withEmpty, true)),
            "melds: 5C 6C 7C | suits: - | missingMelds: - | missingSuits: - | deadwoods: -");
  EXPECT_TRUE(engine::Log::Contains("empty card reference"));
  EXPECT_TRUE(CardLogic::IsSet(withEmpty));
  // The empty entry comes first here, where code that starts from the first card's suit or value
  // would meet it at once.
  std::vector<Card*> leadingEmpty = {nullptr, first.Get("5C"), first.Get("6C"), first.Get("7C")};
  EXPECT_EQ(Names(CardLogic::FindMelds(leadingEmpty)), "5C 6C 7C");
}

namespace {

// The suit is compared with the first card and the value with the card before. An ace has value 1,
// so it cannot follow a king at 13. Lists of no or one card pass, so callers check the size as
// well.
bool IsRun(std::span<Card* const> cards) {
  for (std::size_t i = 1; i < cards.size(); ++i) {
    if (cards[i]->cardType != cards[0]->cardType || cards[i]->value != cards[i - 1]->value + 1) return false;
  }
  return true;
}

// Suits must strictly ascend, which also rules out two cards of the same suit. This holds for
// hands from a single deck; the pair 5C 5C from two decks would fail.
bool IsGroupInSuitOrder(std::span<Card* const> cards) {
  for (std::size_t i = 1; i < cards.size(); ++i) {
    if (cards[i]->value != cards[0]->value || cards[i]->cardType <= cards[i - 1]->cardType) return false;
  }
  return true;
}

// Checks a result against the hand alone, with no expected text, so it works for hands nobody has
// worked out. The failures are not fatal, so one call can report several broken rules under the
// same label.
void CheckInvariants(const std::vector<Card*>& hand, const OrderResult& result, const std::string& label) {
  std::vector<Card*> seen(result.deadwoods.begin(), result.deadwoods.end());
  int setPoints = 0;
  for (const CardArrayList* list : {&result.meldsSets, &result.suitsSets, &result.missingMelds, &result.missingSuits}) {
    for (const CardArray& combination : *list) {
      seen.insert(seen.end(), combination.cards.begin(), combination.cards.end());
      // The list is recognised by its address. Cards of the two complete lists add to setPoints,
      // and those of the two missing lists do not.
      const bool complete = list == &result.meldsSets || list == &result.suitsSets;
      if (complete) {
        for (const Card* card : combination.cards) setPoints += card->GetValue();
      }
    }
  }
  for (const CardArray& meld : result.meldsSets) EXPECT_TRUE(meld.cards.size() >= 3 && IsRun(meld.cards)) << label;
  // Exactly two cards, since a run of three would be a complete meld.
  for (const CardArray& run : result.missingMelds) EXPECT_TRUE(run.cards.size() == 2 && IsRun(run.cards)) << label;
  for (const CardArray& group : result.suitsSets) {
    // A single deck has four cards of a value, so a group cannot be larger.
    EXPECT_TRUE(group.cards.size() >= 3 && group.cards.size() <= 4 && IsGroupInSuitOrder(group.cards)) << label;
  }
  for (const CardArray& pair : result.missingSuits) {
    EXPECT_TRUE(pair.cards.size() == 2 && IsGroupInSuitOrder(pair.cards)) << label;
  }
  // Deadwoods ascend and no two of them would make a missing meld or a missing suit.
  for (std::size_t i = 0; i < result.deadwoods.size(); ++i) {
    for (std::size_t j = i + 1; j < result.deadwoods.size(); ++j) {
      const Card* a = result.deadwoods[i];
      const Card* b = result.deadwoods[j];
      // Strictly less, because two deadwoods of equal value would have made a missing suit.
      EXPECT_LT(a->value, b->value) << label;
      EXPECT_FALSE(a->cardType == b->cardType && b->value == a->value + 1) << label;
    }
  }
  // Every card exactly once.
  std::vector<Card*> expected = hand;
  // Both lists are sorted by address just to make them comparable. A card that was lost, used
  // twice or made up then shows as a difference.
  std::sort(expected.begin(), expected.end());
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, expected) << label;
  // The total is every card's points except those in complete sets.
  int handPoints = 0;
  for (const Card* card : hand) handPoints += card->GetValue();
  // For 5C 6C 7C 7D 7H the hand is worth 32. Melds first takes off 18 for the run and leaves 14,
  // suits first takes off 21 for the sevens and leaves 11.
  EXPECT_EQ(result.SumOfDeadwoods(), handPoints - setPoints) << label;
}

}  // namespace

TEST(CardLogic, RandomHandsKeepTheInvariantsAndMatchTheStepByStepForm) {
  // A fixed seed gives the same hands on each run, so a failure can be repeated.
  engine::Random::Seed(20240611);
  const Hands hands;
  std::vector<Card*> deck;
  for (const auto& card : hands.deck()) deck.push_back(card.get());
  // Every other hand comes from a narrow window of values in a few suits, rich
  // in runs and groups competing for the same cards.
  for (int round = 0; round < 6000; ++round) {
    // Hands of 5, 6 or 7 cards in turn.
    const int size = 5 + round % 3;
    std::vector<Card*> pool;
    const int suits = 2 + (round / 2) % 3;
    // The window starts at 1 to 8 and spans six values, so the highest ends at the king, 13. Round
    // 7 has two suits and starts at 2, which gives the values 2 to 7.
    const int low = 1 + (round / 6) % 8;
    for (Card* card : deck) {
      const bool inWindow = static_cast<int>(card->cardType) < suits && card->value >= low && card->value < low + 6;
      if (round % 2 == 0 || inWindow) pool.push_back(card);
    }
    CardLogic::Shuffle(pool);
    // The smallest pool is two suits of six values, 12 cards, so taking up to 7 stays within it.
    const std::vector<Card*> hand(pool.begin(), pool.begin() + size);
    const std::string label = Names(hand);
    // Both priorities have to be asked. For 5C 6C 5D 5H, melds first spends 5C on a missing meld
    // and finds no set, while suits first finds the three fives.
    const bool hasSet = CardLogic::BotOrder(hand, true).CountOfMeldsSets() > 0 ||
                        CardLogic::BotOrder(hand, false).CountOfSuitsSets() > 0;
    // IsSet sorts what it is given, and the hand is needed unchanged below.
    std::vector<Card*> forIsSet = hand;
    EXPECT_EQ(CardLogic::IsSet(forIsSet), hasSet) << label;
    for (const bool meldsFirst : {true, false}) {
      const OrderResult result = CardLogic::BotOrder(hand, meldsFirst);
      CheckInvariants(hand, result, label + (meldsFirst ? " melds first" : " suits first"));
      std::vector<Card*> copy = hand;
      const OrderResult stepwise = meldsFirst ? CardLogic::SortByValue(copy) : CardLogic::SortInType(copy);
      EXPECT_EQ(Describe(result), Describe(stepwise)) << label;
    }
    // Stops after the first bad round, since one broken rule could otherwise report thousands of
    // failures.
    if (testing::Test::HasFailure()) break;
  }
}
