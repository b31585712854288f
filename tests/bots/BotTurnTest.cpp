// The table bot's turn after its draw, against a recording table: every set
// goes down (three or four of a kind first), cards are laid off in passes,
// the knock test, and how a turn ends. Also the seat placement and the ladder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedRolls.h"
#include "bots/Bot.h"
#include "bots/BotExpert.h"
#include "bots/BotMedium.h"
#include "bots/BotTable.h"
#include "bots/BotTemplate.h"
#include "cards/CardLogic.h"
#include "cards/CardTemplate.h"
#include "cards/Hands.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "profile/Data.h"
#include "support/TestSupport.h"

using bots_test::ScriptedRolls;
using cards_test::Hands;
using cards_test::Names;

namespace {

// Spread areas and piles as lists, recording what the bot did.
class RecordingTable : public BotTable {
 public:
  // The desk is drawn from the front and the discard pile from the back. Thrown cards go to their
  // own list, so a test can tell them from the pile it set up.
  std::vector<Card*> desk, discard, thrown;
  // The index of a set in this list is the area number that appears in the lay-off events.
  std::vector<std::vector<Card*>> areas;
  std::vector<std::string> events;
  // Six is the lowest count at which a bot may knock, so tests that do not care about steps leave
  // knocking possible.
  int roundCount = 6;

  Card* DiscardTop() override { return discard.empty() ? nullptr : discard.back(); }
  int DiscardCount() override { return static_cast<int>(discard.size()); }
  // Needs a pile that is not empty; the bot must have seen a card from DiscardTop first.
  Card* DrawDiscard() override {
    Card* card = discard.back();
    discard.pop_back();
    return card;
  }
  void ThrowCard(Card* card) override {
    thrown.push_back(card);
    events.push_back("throw " + cards_test::ShortName(card));
  }
  // Returns null when the desk has run out, unlike DrawDiscard, which expects a card.
  Card* DrawDesk() override {
    if (desk.empty()) return nullptr;
    Card* card = desk.front();
    desk.erase(desk.begin());
    return card;
  }
  int SpreadAreaCount() override { return static_cast<int>(areas.size()); }
  // Tries the card on a copy, so that asking does not change the area. The card is appended, which
  // makes the old size its index in the candidate, and that index is what IsSetForSpread receives.
  bool CheckCard(int area, Card* card) override {
    auto& set = areas[static_cast<size_t>(area)];
    CardList candidate(set.begin(), set.end());
    candidate.push_back(card);
    return CardLogic::IsSetForSpread(candidate, static_cast<int>(set.size()));
  }
  // Does not test the fit again; the bot is expected to have asked CheckCard. The larger set is
  // seen by the next check, which lets 9H follow 8H.
  void LayOff(int area, Card* card) override {
    areas[static_cast<size_t>(area)].push_back(card);
    events.push_back("lay off " + cards_test::ShortName(card) + " on " + std::to_string(area));
  }
  // Accepts whatever it is given and opens a new area, so cards can be laid off on it in the same
  // turn.
  bool SpreadSet(std::span<Card* const> set) override {
    areas.emplace_back(set.begin(), set.end());
    events.push_back("spread " + Names(set));
    return true;
  }
  int RoundCount() override { return roundCount; }
  void NextStep() override { events.push_back("next step"); }
  void EndRound() override { events.push_back("end round"); }
};

class BotTurn : public testing::Test {
 protected:
  void SetUp() override {
    // Knock and Level are static and several tests change them, so they are set afresh for each
    // test to values that allow knocking.
    Data::Knock = true;
    Data::Level = 6;
  }
  // A Medium bot (melds first) holding `hand`, as after its draw.
  std::unique_ptr<Bot> BotHolding(const std::string& hand, AgentType level = AgentType::Medium) {
    auto bot = MakeBotOfLevel(level);
    bot->Name = "Bot1";
    // Initialize resets the size of the memory, so SetAgent has to come after it.
    bot->Initialize(level, level != AgentType::Easy);
    bot->SetAgent();
    bot->table = &table;
    // This fixture has no world that could run an animation over time.
    bot->animate = false;
    for (Card* card : deck.Hand(hand)) bot->AddCard(card);
    bot->SortBotCards();
    return bot;
  }
  Hands deck;
  RecordingTable table;
};

// The run comes first in the dealt order, yet the sevens are spread before it. Both sets together
// use up all six cards, so nothing is left to throw.
TEST_F(BotTurn, EverySetGoesDownSuitSetsFirstAndAnEmptyHandEndsTheRound) {
  auto bot = BotHolding("4S 7C 5S 7D 6S 7H");
  bot->DecideNextMove();
  EXPECT_EQ(table.events, (std::vector<std::string>{"spread 7C 7D 7H", "spread 4S 5S 6S", "end round"}));
  EXPECT_TRUE(bot->BotHand.empty());
  EXPECT_TRUE(table.thrown.empty());

  // Without knocking the empty hand still ends the round, after a discard step that throws nothing.
  Data::Knock = false;
  // A second table starts with an empty list of events, so the first turn's end cannot satisfy the
  // check below.
  RecordingTable second;
  auto other = BotHolding("4S 7C 5S 7D 6S 7H");
  other->table = &second;
  other->DecideNextMove();
  EXPECT_EQ(second.events.back(), "end round");
  EXPECT_TRUE(second.thrown.empty());
}

TEST_F(BotTurn, LayOffPassesCatchCardsThatFitOnlyAfterAnother) {
  table.areas.push_back(deck.Hand("5H 6H 7H"));
  table.areas.push_back(deck.Hand("10C 10D 10S"));
  table.areas.push_back(deck.Hand("JH QH KH"));
  auto bot = BotHolding("AC");
  // The hand is replaced without sorting to put 9H ahead of 8H. In the first pass 9H is tried too
  // early and refused, which is the situation that needs a second pass.
  bot->BotHand = deck.Hand("9H 2C 8H 10H KS");
  engine::Log::ClearMemory();
  bot->LayOffCards();
  // 9H fits only once 8H lies on the run, so a second pass takes it; 10H fits the group and the
  // J-Q-K run and goes onto the first of them in the areas' order.
  EXPECT_EQ(table.events, (std::vector<std::string>{"lay off 8H on 0", "lay off 10H on 1", "lay off 9H on 0"}));
  EXPECT_EQ(Names(bot->BotHand), "2C KS");
  std::vector<std::string> lines;
  // The log also holds other lines, so only those of the lay-off are collected.
  for (const std::string& line : engine::Log::Lines())
    if (line.rfind("BOTINJECT", 0) == 0) lines.push_back(line);
  // All DONE lines come before the first REMOVE line: the cards leave the hand together after the
  // last pass, not while the passes are still going through it.
  EXPECT_EQ(lines, (std::vector<std::string>{"BOTINJECTDONE: Card: 8 Hearts", "BOTINJECTDONE: Card: 10 Hearts",
                                             "BOTINJECTDONE: Card: 9 Hearts", "BOTINJECTREMOVE: Card: 8 Hearts",
                                             "BOTINJECTREMOVE: Card: 10 Hearts", "BOTINJECTREMOVE: Card: 9 Hearts"}));
  ASSERT_TRUE(bot->LastSortedHand);
  EXPECT_EQ(bot->LastSortedHand->deadwoods.size(), 2u) << "the hand is evaluated again after the removals";
}

// The ace counts one, so AC 2D 10S makes 1 + 2 + 10 = 13, the highest total that may knock. Rows
// two to four each break one condition of the first row. The last has a total of only 3, so the
// table's rule alone stops the knock.
TEST_F(BotTurn, KnocksOnlyWithExperienceSixTotalThirteenAndSixSteps) {
  const struct {
    bool knock;
    int level, roundCount;
    const char* hand;  // after the draw; nothing fits, nothing spreads
    bool knocks;
  } cases[] = {
      {true, 6, 6, "AC 2D 10S", true},   // total 13
      {true, 6, 6, "AC 3D 10S", false},  // total 14
      {true, 6, 5, "AC 2D 10S", false},  // fifth step
      {true, 5, 6, "AC 2D 10S", false},  // experience 5
      {false, 6, 6, "AC 2D", false},     // no knocking at this table
  };
  for (const auto& c : cases) {
    Data::Knock = c.knock;
    Data::Level = c.level;
    RecordingTable t;
    t.roundCount = c.roundCount;
    auto bot = BotHolding(c.hand);
    bot->table = &t;
    ScriptedRolls rolls({0, 99});  // the throw, if any: the highest deadwood
    bot->DecideNextMove();
    const bool threw = !t.thrown.empty();
    // A knock ends the turn without a throw, so an empty list of thrown cards is the sign of it.
    EXPECT_EQ(!threw, c.knocks) << c.hand << " level " << c.level << " step " << c.roundCount;
    EXPECT_EQ(t.events.back(), c.knocks ? "end round" : "next step") << c.hand;
  }
}

// No rolls are scripted, because with one card in hand every index and every roll lead to KS. The
// throw must come before the end of the round, and no next step may follow.
TEST_F(BotTurn, ThrowingTheLastCardEndsTheRoundInsteadOfPassingOn) {
  Data::Knock = false;
  auto bot = BotHolding("KS");
  bot->DecideNextMove();
  EXPECT_EQ(table.events, (std::vector<std::string>{"throw KS", "end round"}));
}

// Medium needs a roll above 70 to take 3C for its deadwood and one below 30 to take it as a lone
// card. With 50 and 99 both fail, so QD comes from the desk. The last two numbers choose the end
// of the deadwood 2H 9S.
TEST_F(BotTurn, AWholeTurnDrawsSortsAndThrows) {
  Data::Knock = false;
  table.desk = deck.Hand("QD");
  table.discard = deck.Hand("3C");
  auto bot = BotHolding("2H 9S JD 6C 6D");
  // No discard draw (deadwood roll 50, single-card roll 99), then the highest deadwood
  // (QD joins JD as a missing meld, so that is 9S).
  ScriptedRolls rolls({50, 99, 0, 99});
  bot->PlayTurnNow();
  EXPECT_EQ(table.events, (std::vector<std::string>{"throw 9S", "next step"}));
  EXPECT_EQ(Names(bot->BotHand), "JD QD 6C 6D 2H") << "runs first, then the pair, then the deadwood";
  // The stored indices must have no gap where the thrown card was.
  for (size_t i = 0; i < bot->BotHand.size(); ++i) EXPECT_EQ(bot->BotHand[i]->handIndex, static_cast<int>(i));
}

// Bot1 and Bot2 have fixed places, with Bot2 turned by half a turn. Bot7 stands for a name without
// a place: it stays at the origin, unturned.
TEST(BotSeat, InitializeNamesAndPlacesTheSeat) {
  auto world = testing_support::MakeWorld();
  const struct {
    const char* name;
    engine::Vector3 position;
    float turn;
  } cases[] = {{"Bot1", {-2.5f, 1.1f, 0}, 0}, {"Bot2", {2.5f, -0.363f, 0}, 180}, {"Bot7", {0, 0, 0}, 0}};
  for (const auto& c : cases) {
    engine::GameObject* seat = BotTemplate::Build(*world, nullptr);
    ASSERT_EQ(seat->transform()->childCount(), 1);
    EXPECT_EQ(seat->transform()->GetChild(0)->gameObject()->tag, "BotCard");
    Bot* bot = AddBotOfLevel(seat, AgentType::Hard);
    bot->Name = c.name;
    bot->Initialize(AgentType::Hard, true);
    EXPECT_EQ(seat->name, c.name);
    const engine::Vector3 p = seat->transform()->localPosition();
    EXPECT_NEAR(p.x, c.position.x, 1e-5);
    EXPECT_NEAR(p.y, c.position.y, 1e-5);
    EXPECT_NEAR(seat->transform()->localEulerAngles().z, c.turn, 1e-3);
    EXPECT_EQ(bot->FollowCardCount, 0) << "Initialize resets the memory's size";
    bot->SetAgent();
    EXPECT_EQ(bot->FollowCardCount, 5);
    // Cards hang below the seat's tagged child, not below the seat itself, and so they share the
    // seat's turn.
    EXPECT_EQ(bot->CardParentTransform(), seat->transform()->GetChild(0));
  }
}

// Each bot is given one card more than it can hold. For Hard that is cards 0 to 5, after which 1
// to 5 remain.
TEST(BotMemory, HardAndExpertKeepTheirLatestDiscards) {
  Hands deck;
  for (const auto& [level, size] : {std::pair{AgentType::Hard, 5}, std::pair{AgentType::Expert, 37}}) {
    auto bot = MakeBotOfLevel(level);
    // The constructor alone sets the size; neither Initialize nor SetAgent has been called here.
    EXPECT_EQ(bot->FollowCardCount, size) << "set when constructed";
    for (int i = 0; i <= size; ++i) bot->AddCardToFollow(deck.deck()[static_cast<size_t>(i)].get());
    ASSERT_EQ(static_cast<int>(bot->FollowCards.size()), size);
    EXPECT_EQ(bot->FollowCards.front(), deck.deck()[1].get());
    EXPECT_EQ(bot->FollowCards.back(), deck.deck()[static_cast<size_t>(size)].get());
    bot->RemoveCardsFromFollow();
    EXPECT_TRUE(bot->FollowCards.empty());
  }
  // A size of 0 means no memory at all, so the card is ignored.
  auto medium = MakeBotOfLevel(AgentType::Medium);
  medium->AddCardToFollow(deck.deck()[0].get());
  EXPECT_TRUE(medium->FollowCards.empty());
  EXPECT_EQ(medium->FollowCardCount, 0);
}

// At the ends of the ladder the level stays where it is but is still stored, as for an Expert
// moving up. A win with an experience of 2 is different: it changes nothing and writes nothing.
TEST(BotLadder, MovesOneLevelWithinTheLadderAndStoresIt) {
  auto world = testing_support::MakeWorld();
  const struct {
    int experience;
    AgentType from;
    bool up;
    AgentType to;
  } cases[] = {
      {2, AgentType::VeryEasy, true, AgentType::VeryEasy},  // the first two wins raise nobody
      {3, AgentType::VeryEasy, true, AgentType::Easy},     {9, AgentType::Expert, true, AgentType::Expert},
      {1, AgentType::Medium, false, AgentType::Easy},      {1, AgentType::VeryEasy, false, AgentType::VeryEasy},
  };
  for (const auto& c : cases) {
    Data::Level = c.experience;
    auto bot = MakeBotOfLevel(c.from);
    bot->Name = "Bot2";
    bot->AgentType = c.from;
    // All cases use the same key, so an earlier value would hide a missing write.
    world->store().DeleteKey("AgentTypeBot2");
    c.up ? bot->LevelUpAgent() : bot->LevelDownAgent();
    EXPECT_EQ(bot->GetAgentType(), c.to);
    // True when a value must be stored, even if the level is unchanged. Only the first case makes
    // it false.
    const bool moved = c.from != c.to || (c.from == AgentType::Expert && c.up) || (!c.up);
    if (moved)
      EXPECT_EQ(world->store().GetInt("AgentTypeBot2", -1), static_cast<int>(c.to));
    else
      EXPECT_FALSE(world->store().HasKey("AgentTypeBot2"));
  }
}

}  // namespace

namespace {

TEST(BotRoutine, ATurnWaitsTwoOfTheThreePausesAroundTheDraw) {
  auto world = testing_support::MakeWorld();
  Data::Knock = false;
  Hands deck;
  RecordingTable table;
  table.desk = deck.Hand("QD");
  engine::GameObject* seat = BotTemplate::Build(*world, nullptr);
  Bot* bot = AddBotOfLevel(seat, AgentType::VeryEasy);
  bot->Name = "Bot1";
  bot->Initialize(AgentType::VeryEasy, true);
  bot->table = &table;
  for (Card* card : deck.Hand("2H 9S JD 6C 6D")) bot->AddCard(card);
  // Pause 0.8 s, coin 99 (the desk), pause 1.8 s, then a random card: index 0.
  ScriptedRolls rolls({0, 99, 2, 0});
  bot->OnBotTurn();
  // The turn counts as running from the call itself, before any time has passed.
  EXPECT_TRUE(bot->TurnInProgress());
  world->Run(0.7f, 0.1f);
  EXPECT_TRUE(table.desk.size() == 1) << "no draw before the first pause is over";
  world->Run(0.2f, 0.1f);
  EXPECT_TRUE(table.desk.empty());
  EXPECT_EQ(bot->BotHand.size(), 6u);
  world->Run(1.6f, 0.1f);
  EXPECT_TRUE(table.thrown.empty()) << "2.5 s in: still in the second pause";
  world->Run(0.2f, 0.1f);
  EXPECT_EQ(table.thrown.size(), 1u);
  EXPECT_EQ(table.events.back(), "next step");
  EXPECT_FALSE(bot->TurnInProgress());
}

}  // namespace

namespace {

// At 600 degrees a second the half turn is reached after 0.3 s. The card is at 150 degrees after
// 0.25 s, still face down, and at 210 after 0.35 s.
TEST(BotRoutine, ShowCardsTurnsTheHandOverAtHalfAFullTurn) {
  auto world = testing_support::MakeWorld();
  engine::GameObject* seat = BotTemplate::Build(*world, nullptr);
  Bot* bot = AddBotOfLevel(seat, AgentType::Easy);
  bot->Name = "Bot2";
  bot->Initialize(AgentType::Easy, false);
  Card* card = CreateCard(*world, bot->CardParentTransform(), CardType::Hearts, 12);
  ASSERT_NE(card, nullptr);
  bot->AddCard(card);
  ASSERT_FALSE(card->front->activeSelf());
  bot->ShowCards();
  // This offset is applied at once by ShowCards, before the world has run.
  EXPECT_NEAR(card->transform()->localPosition().z, 1.0f, 1e-5);
  world->Run(0.25f, 0.05f);
  EXPECT_FALSE(card->front->activeSelf());
  world->Run(0.1f, 0.05f);
  EXPECT_TRUE(card->front->activeSelf()) << "face up 0.3 s in";
  EXPECT_NEAR(card->transform()->localEulerAngles().x, -210.0f, 1.0f) << "turning at a steady 600 degrees a second";
  // 0.75 s would make 450 degrees, so this also shows that the card stops after one full turn.
  world->Run(0.4f, 0.05f);
  EXPECT_NEAR(std::abs(card->transform()->localEulerAngles().x), 360.0f, 1e-2) << "a full turn";
}

}  // namespace

namespace {

// Bot 2's seat is turned half a turn; its revealed hand must still read the
// right way up, each card's corner showing like bot 1's and the player's:
// upright, and every card drawn above the one to its left.
TEST(BotRoutine, ShowCardsOfTheTurnedSeatReadUprightLeftToRight) {
  for (const char* name : {"Bot1", "Bot2"}) {
    SCOPED_TRACE(name);
    auto world = testing_support::MakeWorld();
    engine::GameObject* seat = BotTemplate::Build(*world, nullptr);
    Bot* bot = AddBotOfLevel(seat, AgentType::Easy);
    bot->Name = name;
    bot->Initialize(AgentType::Easy, false);
    for (int value : {2, 7, 12}) {
      Card* card = CreateCard(*world, bot->CardParentTransform(), CardType::Spades, value);
      ASSERT_NE(card, nullptr);
      bot->AddCard(card);
    }
    bot->DealHand();
    bot->ReOrder();
    bot->ShowCards();
    // The full turn takes 0.6 s, so the cards are at rest when they are examined.
    world->Run(1.0f, 0.05f);
    // Sorted by world position because the turned seat reverses left and right, so the hand's own
    // order does not tell how the cards look on screen.
    std::vector<Card*> byX = bot->BotHand;
    std::sort(byX.begin(), byX.end(),
              [](Card* a, Card* b) { return a->transform()->position().x < b->transform()->position().x; });
    for (size_t i = 0; i < byX.size(); ++i) {
      engine::Transform* t = byX[i]->transform();
      // A point one unit up in the card's own space must also lie higher in the world; on an
      // upside-down card it would lie lower.
      EXPECT_GT(t->TransformPoint({0, 1, 0}).y, t->position().y) << "card " << i << " upside down";
      EXPECT_TRUE(byX[i]->front->activeSelf());
      // Strictly greater: with equal orders it would be open which card covers its neighbour's
      // corner.
      if (i > 0) { EXPECT_GT(byX[i]->GetSortingOrder(), byX[i - 1]->GetSortingOrder()) << "card " << i; }
    }
  }
}

}  // namespace
