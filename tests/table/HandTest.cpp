// The player's hand on its own (cards without a scene): the fan's slots, the
// spread button laying down one kind of set, and the two hints.
#include <gtest/gtest.h>

#include "cards/CardLogic.h"
#include "cards/Hands.h"
#include "cards/SpreadController.h"
#include "engine/Random.h"
#include "profile/Data.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/MainController.h"

using cards_test::Hands;
using cards_test::Names;

namespace {

class Hand : public testing::Test {
 protected:
  void SetUp() override {
    HandController::Instance = &hand;
    MainController::Instance = &main;
    DiscardCardsController::Instance = &discard;
    main.handCont = &hand;
    main.spreadCont = {&areas[0], &areas[1], &areas[2]};
    CardLogic::SortingByValue = true;
    Data::Knock = true;
  }
  void Deal(const char* cards) {
    hand.cardsInHand = deck.Hand(cards);
    hand.Order();
  }
  Hands deck;
  HandController hand;
  MainController main;
  DiscardCardsController discard;
  SpreadController areas[3];
};

}  // namespace

TEST(HandLayout, SlotsAreCentredSpreadOverTheWidthAndTheLeftmostLiesDeepest) {
  // Up to four cards lie side by side (a step wider than a card); more share
  // the fan's width, never so close that the next card hides a corner index.
  const struct {
    int n;
    std::vector<float> x;
  } cases[] = {{1, {0}},
               {2, {-1.275f, 1.275f}},
               {3, {-2.55f, 0, 2.55f}},
               {4, {-3.825f, -1.275f, 1.275f, 3.825f}},
               {5, {-4.4f, -2.2f, 0, 2.2f, 4.4f}},
               {6, {-4.4f, -2.64f, -0.88f, 0.88f, 2.64f, 4.4f}}};
  for (const auto& c : cases) {
    const auto slots = HandController::Layout(c.n);
    ASSERT_EQ(slots.size(), c.x.size());
    for (int i = 0; i < c.n; ++i) {
      EXPECT_NEAR(slots[static_cast<size_t>(i)].Pos.x, c.x[static_cast<size_t>(i)], 1e-5f) << c.n << " slot " << i;
      EXPECT_FLOAT_EQ(slots[static_cast<size_t>(i)].Pos.z, static_cast<float>(c.n - i));
      if (i > 0) { EXPECT_GE(slots[static_cast<size_t>(i)].Pos.x - slots[static_cast<size_t>(i - 1)].Pos.x, 1.7f); }
    }
  }
}

TEST_F(Hand, TheSpreadButtonLaysDownOneKindOnly) {
  const struct {
    bool sortingByValue;
    const char* laid;
    const char* left;
  } cases[] = {
      {true, "5H 6H 7H", "9C 9D 9S"},
      {false, "9C 9D 9S", "5H 6H 7H"},
  };
  for (const auto& c : cases) {
    for (SpreadController& area : areas) area._spreadCard.clear();
    main.spreadIndex = 0;
    CardLogic::SortingByValue = c.sortingByValue;
    Deal("5H 6H 7H 9C 9D 9S");
    hand.SpreadTable();
    EXPECT_EQ(Names(areas[0].getCards()), c.laid);
    EXPECT_TRUE(areas[1].IsEmpty());
    EXPECT_EQ(Names(hand.cardsInHand), c.left);
    EXPECT_EQ(main.spreadIndex, 1);
  }
}

TEST_F(Hand, EverySetOfTheFirstKindIsLaidDownInItsOwnArea) {
  Deal("5H 6H 7H 2C 3C 4C");
  hand.SpreadTable();
  EXPECT_EQ(Names(areas[0].getCards()), "2C 3C 4C");
  EXPECT_EQ(Names(areas[1].getCards()), "5H 6H 7H");
  EXPECT_TRUE(hand.cardsInHand.empty());
}

TEST_F(Hand, TheThrowHintSkipsACardThatExtendsASpread) {
  areas[0].SpreadSetBot(deck.Hand("JD QD 10D"));
  Deal("3C KD 5H 6H 7H");
  EXPECT_EQ(hand.BestCardToDiscard(), deck.Get("3C"));
  // Without the spread the king is the highest deadwood.
  areas[0]._spreadCard.clear();
  EXPECT_EQ(hand.BestCardToDiscard(), deck.Get("KD"));
}

TEST_F(Hand, TheThrowHintFallsBackOnDeadPairsThenOnTheWholeHand) {
  // No deadwood: the pair of eights is dead (8S was thrown), the threes live.
  Deal("3H 3S 8C 8D");
  hand.AddCardToFollow(deck.Get("8S"));
  EXPECT_EQ(hand.BestCardToDiscard(), deck.Get("8D"));
  // Every card of the hand extends a spread: nothing to suggest.
  areas[0].SpreadSetBot(deck.Hand("4H 5H 6H"));
  Deal("3H");
  EXPECT_EQ(hand.BestCardToDiscard(), nullptr);
}

TEST_F(Hand, TheDrawHintTakesTopsThatMakeASetOrExtendASpread) {
  const struct {
    const char* hand;
    const char* top;
    const char* spread;
    bool knock;
    bool take;
  } cases[] = {
      {"7C 7D 2D 3C KS", "7H", "", false, true},          // a new suit set
      {"5H 6H 2D 9C KS", "7H", "", false, true},          // a new meld set
      {"2D 9C KS 4S JC", "8H", "5H 6H 7H", false, true},  // lays off on the table
      // Only a lower card than the deadwood: never without knocking.
      {"2D 9C KS 4S JC", "AH", "", false, false},
  };
  for (const auto& c : cases) {
    for (SpreadController& area : areas) area._spreadCard.clear();
    if (*c.spread) areas[0].SpreadSetBot(deck.Hand(c.spread));
    Data::Knock = c.knock;
    Deal(c.hand);
    discard.AddCard(deck.Get(c.top));
    EXPECT_EQ(hand.ShouldDrawFromDiscard(), c.take) << c.hand << " / " << c.top;
    discard.DrawCard();
  }
}

TEST_F(Hand, WithKnockingATwoUnderAKingIsTakenEightyEightTimesInAHundred) {
  // No set, no two live combinations with the top card; the highest common
  // deadwood is the king (10 points), the top a two: 11 x 8 = 88 %.
  Data::Knock = true;
  Deal("KS 9C 4D 6H JD");
  discard.AddCard(deck.Get("2S"));
  hand.RemoveCardsFromFollow();
  engine::Random::Seed(5);
  int taken = 0;
  for (int i = 0; i < 2000; ++i) taken += hand.ShouldDrawFromDiscard();
  EXPECT_NEAR(taken / 2000.0, 0.88, 0.03);
  Data::Knock = false;
  EXPECT_FALSE(hand.ShouldDrawFromDiscard());
}
