// The card record: points, colours, the deck order, identity and the shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "Hands.h"
#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "cards/Constants.h"
#include "engine/Log.h"
#include "engine/Random.h"

using cards_test::Hands;

// Checks the card as a plain record, with no world or scene around it. Cards are filled through
// SetCard or taken from ready-made decks, and their points, colour, text and identity are read
// back. The shuffle tests then work on lists of pointers to such cards, or on plain numbers, and
// seed the random source where the outcome matters, so a run can be repeated.
TEST(Card, PointsAndColours) {
  struct Case {
    CardType type;
    int value;
    int points;
    CardColor color;
    const char* text;
  };
  // The text keeps the value while the points stop at 10: a jack prints 11 but counts 10. The ace
  // counts 1.
  const Case cases[] = {
      {CardType::Clubs, 1, 1, CardColor::Black, "Card: 1 Clubs"},
      {CardType::Diamonds, 5, 5, CardColor::Red, "Card: 5 Diamonds"},
      {CardType::Spades, 10, 10, CardColor::Black, "Card: 10 Spades"},
      {CardType::Hearts, 11, 10, CardColor::Red, "Card: 11 Hearts"},
      {CardType::Clubs, 12, 10, CardColor::Black, "Card: 12 Clubs"},
      {CardType::Diamonds, 13, 10, CardColor::Red, "Card: 13 Diamonds"},
  };
  for (const Case& c : cases) {
    Card card;
    card.SetCard(c.type, ColorOf(c.type), c.value);
    EXPECT_EQ(card.GetValue(), c.points) << c.text;
    EXPECT_EQ(card.cardColor, c.color) << c.text;
    EXPECT_EQ(card.ToString(), c.text);
  }
  // Valid cards must pass through SetCard, GetValue and ToString without leaving a line in the
  // log.
  EXPECT_FALSE(engine::Log::Contains("Card:"));
}

// The numbers are relied on elsewhere: the deck test casts a position to a suit and its lowest bit
// to a colour. A suit outside the enumeration prints as its number.
TEST(Card, EnumerationNumbersAndNames) {
  EXPECT_EQ(static_cast<int>(CardType::Clubs), 0);
  EXPECT_EQ(static_cast<int>(CardType::Diamonds), 1);
  EXPECT_EQ(static_cast<int>(CardType::Spades), 2);
  EXPECT_EQ(static_cast<int>(CardType::Hearts), 3);
  EXPECT_EQ(static_cast<int>(CardColor::Black), 0);
  EXPECT_EQ(static_cast<int>(CardColor::Red), 1);
  EXPECT_EQ(CardColorName(CardColor::Red), "Red");
  EXPECT_EQ(CardTypeName(static_cast<CardType>(9)), "9");
  static_assert(sizeof(CardType) == 4 && sizeof(CardColor) == 4);
}

TEST(Card, SetCardMendsBadInputAndLogsIt) {
  struct Case {
    CardType type;
    CardColor color;
    int value;
    CardType wantType;
    CardColor wantColor;
    int wantValue;
  };
  // The suit decides the colour, and values are brought into 1 to 13, so 0 becomes 1 and 14
  // becomes 13. An unknown suit turns into Clubs, and the given red then has to become black.
  const Case cases[] = {
      {CardType::Hearts, CardColor::Black, 4, CardType::Hearts, CardColor::Red, 4},
      {CardType::Spades, CardColor::Black, 0, CardType::Spades, CardColor::Black, 1},
      {CardType::Clubs, CardColor::Black, 14, CardType::Clubs, CardColor::Black, 13},
      {static_cast<CardType>(7), CardColor::Red, 3, CardType::Clubs, CardColor::Black, 3},
  };
  for (const Case& c : cases) {
    engine::Log::ClearMemory();
    Card card;
    card.SetCard(c.type, c.color, c.value);
    EXPECT_EQ(card.cardType, c.wantType);
    EXPECT_EQ(card.cardColor, c.wantColor);
    EXPECT_EQ(card.value, c.wantValue);
    EXPECT_FALSE(engine::Log::Lines(engine::LogLevel::Warning).empty());
  }
}

TEST(Card, DeckIsClubsDiamondsSpadesHeartsAceToKing) {
  const auto deck = MakeStandaloneDeck();
  ASSERT_EQ(deck.size(), 52u);
  std::set<const Card*> distinct;
  for (std::size_t i = 0; i < deck.size(); ++i) {
    const Card& card = *deck[i];
    // Position gives the card: for i = 27, 27 / 13 = 2 is Spades, 27 % 13 + 1 makes it the two,
    // and the low bit of 2 is 0, black.
    EXPECT_EQ(card.cardType, static_cast<CardType>(i / 13)) << i;
    EXPECT_EQ(card.value, static_cast<int>(i % 13) + 1) << i;
    EXPECT_EQ(card.cardColor, static_cast<CardColor>((i / 13) & 1)) << i;
    EXPECT_EQ(card.handIndex, -1) << i;
    distinct.insert(&card);
  }
  // Counts addresses, so one object placed in the deck twice would show.
  EXPECT_EQ(distinct.size(), 52u);
  EXPECT_EQ(deck.front()->ToString(), "Card: 1 Clubs");
  EXPECT_EQ(deck.back()->ToString(), "Card: 13 Hearts");
}

// Two decks hold cards of the same suit and value at each place, yet they are not equal, because
// only the same object counts. Null equals null and nothing else.
TEST(Card, EqualityIsIdentity) {
  const Hands first;
  const Hands second;
  for (std::size_t i = 0; i < first.deck().size(); ++i) {
    const Card* a = first.deck()[i].get();
    const Card* b = second.deck()[i].get();
    EXPECT_FALSE(Card::Equals(a, b)) << a->ToString();
    EXPECT_FALSE(a->Equals(b));
    EXPECT_TRUE(a->Equals(a));
    EXPECT_EQ(a->GetHashCode(), a->GetHashCode());
  }
  EXPECT_TRUE(Card::Equals(nullptr, nullptr));
  EXPECT_FALSE(Card::Equals(nullptr, first.Get("5C")));
  EXPECT_FALSE(Card::Equals(first.Get("5C"), nullptr));

  Card card;
  card.handIndex = 4;
  card.Initialize();
  EXPECT_EQ(card.handIndex, -1);
}

TEST(Card, ConstantsHoldTheirValues) {
  // Checked while compiling, so a changed constant stops the build rather than failing a run.
  static_assert(Constants::KnockLimit == 14 && Constants::KnockRoundCount == 5);
  static_assert(Constants::HowToScreenOut == 1000 && Constants::RandomDecider == 50);
  static_assert(Constants::EasyBotDrawPossibilityUpperLimit == 20 && Constants::EasyBotDrawPossibilityLowerLimit == 80);
  static_assert(Constants::MediumBotDrawPossibilityUpperLimit == 30 &&
                Constants::MediumBotDrawPossibilityLowerLimit == 70);
  static_assert(Constants::HardBotDrawPossibilityUpperLimit == 40 && Constants::HardBotDrawPossibilityLowerLimit == 70);
  static_assert(Constants::ExpertBotDrawPossibilityUpperLimit == 40 &&
                Constants::ExpertBotDrawPossibilityLowerLimit == 80);
  static_assert(Constants::HardBotFollowCardCount == 5 && Constants::ExpertBotFollowCardCount == 37 &&
                Constants::PlayerFollowCardCount == 50);
  EXPECT_FLOAT_EQ(Constants::CardRestAnimDuration, 0.3f);
}

TEST(Shuffle, ShortListsStayAsTheyAre) {
  Hands hands;
  std::vector<Card*> empty;
  CardLogic::Shuffle(empty);
  EXPECT_TRUE(empty.empty());

  std::vector<Card*> one = hands.Hand("7H");
  CardLogic::Shuffle(one);
  EXPECT_EQ(one, hands.Hand("7H"));

  std::array<Card*, 1> array = {hands.Get("KS")};
  CardLogic::Shuffle(std::span(array));
  EXPECT_EQ(array[0], hands.Get("KS"));
  // An empty span with no memory behind it: the shuffle has to return without reading an element.
  CardLogic::Shuffle(std::span<Card*>());
}

TEST(Shuffle, BothFormsPermuteTheDeck) {
  // The fixed seed makes the check that the order has changed repeatable.
  engine::Random::Seed(1234);
  const Hands hands;
  std::vector<Card*> ordered;
  for (const auto& card : hands.deck()) ordered.push_back(card.get());

  std::vector<Card*> list = ordered;
  CardLogic::Shuffle(list);
  std::vector<Card*> array = ordered;
  CardLogic::Shuffle(std::span(array.data(), array.size()));

  for (std::vector<Card*>* shuffled : {&list, &array}) {
    EXPECT_NE(*shuffled, ordered);
    std::vector<Card*> sorted = *shuffled;
    // Sorts both lists by address and compares them, which shows that no card was lost or doubled,
    // whatever the order.
    std::sort(sorted.begin(), sorted.end());
    std::vector<Card*> expected = ordered;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
  }
}

TEST(Shuffle, EveryOrderOfThreeSeatsComesUp) {
  // A Fisher-Yates that draws from the wrong range never yields some orders.
  engine::Random::Seed(99);
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 1200; ++i) {
    std::vector<int> seats = {0, 1, 2};
    CardLogic::Shuffle(seats);
    ++seen[seats];
  }
  ASSERT_EQ(seen.size(), 6u);
  // With 1200 shuffles over 6 orders each should come up about 200 times. The bound of 120 lies
  // some six standard deviations below that, so only a skewed shuffle falls under it.
  for (const auto& [order, count] : seen) EXPECT_GT(count, 120) << order[0] << order[1] << order[2];
}
