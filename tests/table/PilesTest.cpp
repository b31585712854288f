// The desk, the discard pile and the spread areas on their own (cards
// without a scene): the order of a spread after a lay-off, which cards fit,
// the desk rebuilt from the discard pile and the memories that go with it.
#include <gtest/gtest.h>

#include "cards/Hands.h"
#include "cards/SpreadController.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/MainController.h"

using cards_test::Hands;
using cards_test::Names;

namespace {

struct LayOffCase {
  const char* spread;
  const char* card;
  const char* after;  // empty: the card does not fit
};

class Piles : public testing::Test {
 protected:
  void SetUp() override {
    DeskCardsController::Instance = &desk;
    DiscardCardsController::Instance = &discard;
    HandController::Instance = &hand;
  }
  Hands deck;
  DeskCardsController desk;
  DiscardCardsController discard;
  HandController hand;
};

}  // namespace

TEST_F(Piles, LayingOffKeepsTheSetInTableOrder) {
  const LayOffCase cases[] = {
      {"5H 6H 7H", "4H", "4H 5H 6H 7H"},
      {"5H 6H 7H", "8H", "5H 6H 7H 8H"},
      {"9C 9D 9H", "9S", "9C 9D 9S 9H"},
      {"AC 2C 3C", "4C", "AC 2C 3C 4C"},
      {"JD QD KD", "10D", "10D JD QD KD"},
      {"5H 6H 7H", "9H", ""},
      {"5H 6H 7H", "8D", ""},
      {"JD QD KD", "AD", ""},  // the ace is low only
      {"9C 9D 9S 9H", "9C", ""},
  };
  for (const LayOffCase& c : cases) {
    SpreadController area;
    area.SpreadSetBot(deck.Hand(c.spread));
    Card* card = deck.Get(c.card);
    const bool fits = *c.after != '\0';
    EXPECT_EQ(area.CheckCard(card), fits) << c.spread << " + " << c.card;
    if (!fits) continue;
    area.GetCard(card, true);
    EXPECT_EQ(Names(area.getCards()), c.after) << c.spread << " + " << c.card;
    for (size_t i = 0; i < area.getCards().size(); ++i) EXPECT_EQ(area.getCards()[i]->handIndex, static_cast<int>(i));
  }
}

TEST_F(Piles, AnEmptyAreaTakesNothing) {
  SpreadController area;
  EXPECT_FALSE(area.CheckCard(deck.Get("5H")));
  EXPECT_FALSE(area.CheckCardHand(deck.Get("5H")));
  EXPECT_FALSE(area.CheckCard(nullptr));
}

TEST_F(Piles, DrawingTheLastDeskCardRebuildsTheDeskAtOnce) {
  desk.GetCards(deck.Hand("KS"));
  for (Card* card : deck.Hand("2C 3C 4C 5C")) discard.AddCard(card);
  EXPECT_EQ(Names(hand.FollowCards), "2C 3C 4C 5C");

  EXPECT_EQ(desk.GetCard(), deck.Get("KS"));
  // The top card stays; everything below it is the new desk, and the
  // memories hold exactly the top card.
  EXPECT_EQ(Names(discard.Cards()), "5C");
  EXPECT_EQ(desk.Count(), 3);
  for (Card* card : desk.Cards()) EXPECT_EQ(card->handIndex, -1);
  EXPECT_EQ(Names(hand.FollowCards), "5C");
}

TEST_F(Piles, NothingToDrawWhenTheDiscardPileHoldsOnlyItsTop) {
  MainController main;
  MainController::Instance = &main;
  desk.GetCards(deck.Hand("KS"));
  discard.AddCard(deck.Get("2C"));
  EXPECT_FALSE(main.NothingToDraw());
  EXPECT_EQ(desk.GetCard(), deck.Get("KS"));
  // The rebuild found nothing below the top card.
  EXPECT_EQ(desk.Count(), 0);
  EXPECT_TRUE(main.NothingToDraw());
  EXPECT_EQ(desk.GetCard(), nullptr);
  EXPECT_EQ(Names(discard.Cards()), "2C");
  MainController::Instance = nullptr;
}

TEST_F(Piles, TheFirstDiscardsLieInDepthAndDrawingOrder) {
  const std::vector<Card*> cards = deck.Hand("AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC");
  for (Card* card : cards) discard.AddCard(card);
  EXPECT_FLOAT_EQ(cards[0]->restingPosition().z, 50.0f);
  EXPECT_FLOAT_EQ(cards[10]->restingPosition().z, 49.0f);
  EXPECT_EQ(discard.GetCard(), cards[10]);
  EXPECT_EQ(discard.DrawCard(), cards[10]);
  EXPECT_EQ(discard.DiscardCount(), 10);
}

TEST_F(Piles, TheFollowMemoryKeepsTheFiftyLatestDiscards) {
  Hands second;
  std::vector<Card*> thrown;
  for (const auto& card : deck.deck()) thrown.push_back(card.get());
  for (int i = 0; i < 2; ++i) thrown.push_back(second.deck()[static_cast<size_t>(i)].get());
  for (Card* card : thrown) hand.AddCardToFollow(card);
  ASSERT_EQ(hand.FollowCards.size(), 50u);
  EXPECT_EQ(hand.FollowCards.front(), thrown[4]);
  EXPECT_EQ(hand.FollowCards.back(), thrown.back());
  hand.RemoveCardsFromFollow();
  EXPECT_TRUE(hand.FollowCards.empty());
}
