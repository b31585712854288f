// The table's rules on their own (cards without a scene), as the game's
// table, the bench and the level table all play them: the deal, the desk's
// refill and what a listener hears of it, the knock gate and the winner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/Hands.h"
#include "cards/TableState.h"
#include "engine/Random.h"

using cards_test::Hands;
using cards_test::Names;

namespace {

// Writes down what the piles tell, in order.
class Recorder final : public TableState::Listener {
 public:
  std::vector<std::string> heard;
  void CardDiscarded(Card* card, int below) override {
    heard.push_back("discard " + cards_test::ShortName(card) + " over " + std::to_string(below));
  }
  void DiscardsForgotten() override { heard.push_back("forget"); }
  void DeskRestacked(std::span<Card* const> cards) override { heard.push_back("desk " + Names(cards)); }
};

}  // namespace

TEST(TableState, TheDealGivesEachSeatEveryThirdCardThenTurnsUpOneAndStacksTheRest) {
  Hands deck;
  std::vector<Card*> cards;
  for (const auto& card : deck.deck()) cards.push_back(card.get());
  const TableState::Deal deal = TableState::DealOf(cards);
  EXPECT_EQ(Names(deal.hands[0]), "AC 4C 7C 10C KC");
  EXPECT_EQ(Names(deal.hands[1]), "2C 5C 8C JC AD");
  EXPECT_EQ(Names(deal.hands[2]), "3C 6C 9C QC 2D");
  EXPECT_EQ(deal.firstDiscard, deck.Get("3D"));
  ASSERT_EQ(deal.desk.size(), 36u);
  EXPECT_EQ(deal.desk.front(), deck.Get("4D")) << "the first card left lies on top";
}

TEST(TableState, DrawingRefillsTheDeskFromTheDiscardPileBelowItsTop) {
  const struct {
    const char* desk;
    const char* discards;  // bottom first
    const char* drawn;
    const char* heard;  // after the draw, "|" between the events
    const char* left;   // the discard pile afterwards
    int deskAfter, rebuilds;
  } cases[] = {
      {"KS QS", "2C 3C", "KS", "", "2C 3C", 1, 0},
      // The last card is taken, then the pile below the top becomes the desk.
      {"KS", "2C 3C 4C 5C", "KS", "forget|discard 5C over 0|desk *", "5C", 3, 1},
      // An empty desk is refilled before the draw.
      {"", "2C 3C 4C", "*", "forget|discard 4C over 0|desk *", "4C", 1, 1},
      // A pile of its top alone makes no desk: nothing to draw, no rebuild counted.
      {"", "2C", "null", "forget|discard 2C over 0|desk -", "2C", 0, 0},
  };
  for (const auto& c : cases) {
    Hands deck;
    Recorder recorder;
    TableState table;
    table.listener = &recorder;
    table.StackDesk(deck.Hand(c.desk));
    for (Card* card : deck.Hand(c.discards)) table.discards.push_back(card);
    engine::Random::Seed(7);
    Card* drawn = table.DrawDesk();
    std::string heard;
    for (const std::string& event : recorder.heard) {
      // The shuffled desk's order is the random source's: only its size is pinned.
      const bool shuffled = event.rfind("desk ", 0) == 0 && event != "desk -";
      heard += (heard.empty() ? "" : "|") + (shuffled ? std::string("desk *") : event);
    }
    const std::string drawnName = *c.drawn == '*' && drawn ? "*" : cards_test::ShortName(drawn);
    EXPECT_EQ(drawnName, c.drawn) << c.desk << " / " << c.discards;
    EXPECT_EQ(heard, c.heard) << c.desk << " / " << c.discards;
    EXPECT_EQ(Names(table.discards), c.left) << c.desk << " / " << c.discards;
    EXPECT_EQ(table.DeskCount(), c.deskAfter) << c.desk << " / " << c.discards;
    EXPECT_EQ(table.Rebuilds(), c.rebuilds) << c.desk << " / " << c.discards;
    for (Card* card : table.desk) EXPECT_EQ(card->handIndex, -1) << "a card back in the desk is outside every hand";
    EXPECT_EQ(table.NothingToDraw(), table.desk.empty()) << c.desk << " / " << c.discards;
  }
}

TEST(TableState, KnockingNeedsATotalBelowFourteenAfterTheFifthStepAndABotExperienceSix) {
  const struct {
    int experience, total, steps;
    bool mayKnock, botMayKnock;
  } cases[] = {
      {6, 13, 6, true, true},   {6, 14, 6, false, false},
      {6, 13, 5, false, false}, {5, 13, 6, true, false},  // the player knocks at any experience; a bot waits for 6
      {9, 0, 40, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TableState::MayKnock(c.total, c.steps), c.mayKnock) << c.total << " at step " << c.steps;
    EXPECT_EQ(TableState::BotMayKnock(c.experience, c.total, c.steps), c.botMayKnock)
        << c.total << " at step " << c.steps << ", experience " << c.experience;
  }
}

TEST(TableState, TheLowestTotalWinsTiesGoToTheLowerSeatAndThePodiumAgrees) {
  const struct {
    std::array<int, 3> totals;
    int winner;
  } cases[] = {
      {{12, 12, 30}, 0}, {{20, 9, 9}, 1}, {{9, 9, 9}, 0}, {{5, 0, 0}, 1}, {{14, 13, 2}, 2}, {{0, 0, 3}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TableState::Winner(c.totals), c.winner);
    // The game's table ranks the same winner first: the bench and the level table settle as it does.
    EXPECT_EQ(TableState::Podium(c.totals[0], c.totals[1], c.totals[2])[0], c.winner);
  }
}
