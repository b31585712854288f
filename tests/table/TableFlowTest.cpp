// The table scene with a rigged deal: who moves first, the deal's count, the
// knock gate, what a drop means in each step, the touch gestures, the hint,
// the end when nothing can be drawn, and the bots' levels.
#include <gtest/gtest.h>

#include <map>

#include "bots/Bot.h"
#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Selectable.h"
#include "engine/World.h"
#include "flow/ButtonController.h"
#include "profile/Data.h"
#include "table/CanvasControllerInGame.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/IconArt.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/SpreadController.h"
#include "table/TablePlayer.h"
#include "table/TableTestSupport.h"

using namespace table_testing;

namespace {

// Junk for the bots: no set, no pair, nothing that runs.
constexpr const char* Bot1Junk = "KH QS 10D 7S 6C";
constexpr const char* Bot2Junk = "QC JH 8D 6S 9S";

GameSetup NoBotKnocks() {
  GameSetup setup;
  setup.experience = 1;  // bots knock only from the player's experience 6 on
  return setup;
}

void Settle(engine::World& world, float seconds = 0.6f) {
  for (float t = 0; t < seconds; t += 0.05f) world.Tick(0.05f);
}

// Ends the move of `card` with the given drop flags, as a drag would.
void Drop(engine::World& world, Card* card, bool hand, bool discard, std::vector<int> spreads = {}) {
  card->isHand = hand;
  card->isDiscarded = discard;
  card->isSpread = !spreads.empty();
  card->spreadableTables = std::move(spreads);
  HandController::Instance->OnCardDragStart(card);
  HandController::Instance->OnCardDragEnd(card);
  Settle(world);
}

}  // namespace

TEST(TableFlow, TheFirstDrawPicksTheFirstSeat) {
  const struct {
    int r;
    int step;
  } cases[] = {{-1, 0}, {0, 2}, {1, 2}, {2, 3}};
  for (const auto& c : cases) {
    auto world = MakeTableWorld();
    StartRiggedGame(*world, NoBotKnocks(), "AC 2D 3S 4H 5C", Bot1Junk, Bot2Junk, "9H", "", c.r);
    EXPECT_EQ(MainController::Instance->Step(), c.step) << "r = " << c.r;
    EXPECT_EQ(MainController::Instance->roundCount, 1);
  }
}

TEST(TableFlow, TheDealCountsTheDeskDown) {
  auto world = MakeTableWorld();
  StartGame(*world, NoBotKnocks());
  std::vector<std::string> shown;
  for (int i = 0; i < 120; ++i) {
    world->Tick(0.05f);
    const std::string& text = CanvasControllerInGame::Instance->remainCardText->text;
    if (shown.empty() || shown.back() != text) shown.push_back(text);
  }
  std::vector<std::string> expected{"0"};
  for (int n = 51; n >= 36; --n) expected.push_back(std::to_string(n));
  // Bots may draw once the deal is over; only the deal's part is compared.
  shown.resize(std::min(shown.size(), expected.size()));
  EXPECT_EQ(shown, expected);
}

TEST(TableFlow, KnockingOpensAtTheSixthStepWithThirteenOrLess) {
  // The player's total stays at most 13 with any of the low cards on the desk.
  const struct {
    int r;
    int firstKnockStep;
  } cases[] = {{-1, 6}, {0, 7}};
  for (const auto& c : cases) {
    auto world = MakeTableWorld();
    StartRiggedGame(*world, NoBotKnocks(), "AC 2C 3C 4D 5S", Bot1Junk, Bot2Junk, "10H", "AD AS AH 2D 2S 2H", c.r);
    MainController* main = MainController::Instance;
    std::map<int, bool> knock;  // roundCount -> knock button usable, in the player's steps
    for (int frame = 0; frame < 2000 && main->roundCount < 10; ++frame) {
      world->Tick(0.05f);
      if (main->gameEnded || HandController::Instance->Committing()) continue;
      if (main->Step() <= 1) knock[main->roundCount] = CanvasControllerInGame::Instance->knockerButton->interactable;
      if (main->Step() == 0 && main->_canMoveCard) {
        ButtonController::Instance->DrawDeskCard();
      } else if (main->Step() == 1 && main->_canMoveCard) {
        // Throw the card just drawn, keeping the rigged hand.
        Card* drawn = nullptr;
        for (Card* card : HandController::Instance->cardsInHand) {
          const std::string name = ShortCardName(card);
          if (name != "AC" && name != "2C" && name != "3C" && name != "4D" && name != "5S") drawn = card;
        }
        ASSERT_NE(drawn, nullptr);
        Drop(*world, drawn, false, true);
      }
    }
    ASSERT_FALSE(knock.empty());
    int first = -1;
    for (const auto& [step, usable] : knock)
      if (usable) {
        first = step;
        break;
      }
    EXPECT_EQ(first, c.firstKnockStep) << "r = " << c.r;
  }
}

TEST(TableFlow, TheKnockConditionReadsTheModeTheTotalAndTheStep) {
  const struct {
    bool knockMode;
    const char* hand;  // its total
    int roundCount;
    bool knock;
  } cases[] = {
      {true, "AC 2D 3S 4H 3C", 6, true},    // 13
      {true, "AC 2D 3S 4H 4C", 6, false},   // 14
      {true, "AC 2D 3S 4H 3C", 5, false},   // too early
      {false, "AC 2D 3S 4H 3C", 9, false},  // no knocking at this table
  };
  auto world = MakeTableWorld();
  StartRiggedGame(*world, NoBotKnocks(), "AC 2D 3S 4H 5C", Bot1Junk, Bot2Junk, "9H", "", -1);
  for (const auto& c : cases) {
    Data::Knock = c.knockMode;
    HandController* hand = HandController::Instance;
    hand->cardsInHand.clear();
    std::istringstream names(c.hand);
    for (std::string name; names >> name;) hand->cardsInHand.push_back(TableCard(name));
    hand->Order();
    MainController::Instance->roundCount = c.roundCount;
    EXPECT_EQ(MainController::Instance->KnockCondition(), c.knock) << c.hand << " at " << c.roundCount;
  }
}

TEST(TableFlow, WhatADropMeansInEachStep) {
  auto world = MakeTableWorld();
  StartRiggedGame(*world, NoBotKnocks(), "5H 6H 7H KC 2S", Bot1Junk, Bot2Junk, "9C", "8H", -1);
  MainController* main = MainController::Instance;
  HandController* hand = HandController::Instance;
  // The draw step: the spread button already works, and only the hand takes a drawn card.
  hand->SpreadTable();
  EXPECT_EQ(CardNames(main->spreadCont[0]->getCards()), "5H 6H 7H");
  Card* top = DeskCardsController::Instance->TopCard();
  ASSERT_EQ(ShortCardName(top), "8H");
  Drop(*world, top, false, true);
  EXPECT_EQ(DeskCardsController::Instance->TopCard(), top) << "released away from the hand: back on the desk";
  EXPECT_EQ(main->Step(), 0);
  Drop(*world, top, true, false);
  EXPECT_EQ(CardNames(hand->cardsInHand), "2S 8H KC");
  EXPECT_EQ(main->Step(), 1);

  // The throw step: a spread that takes the card wins over the discard pile...
  Drop(*world, TableCard("8H"), false, true, {0});
  EXPECT_EQ(CardNames(main->spreadCont[0]->getCards()), "5H 6H 7H 8H");
  EXPECT_EQ(main->Step(), 1) << "laying off does not pass the turn";
  // ... a card released on the empty table goes back ...
  Drop(*world, TableCard("2S"), false, false);
  EXPECT_EQ(CardNames(hand->cardsInHand), "2S KC");
  // ... and a throw passes the turn.
  Drop(*world, TableCard("KC"), false, true);
  EXPECT_EQ(DiscardCardsController::Instance->GetCard(), TableCard("KC"));
  EXPECT_EQ(main->Step(), 2);
  EXPECT_EQ(CheckCardPlaces(), "");
}

TEST(TableFlow, TappingALitSpreadAreaLaysTheSelectedCardThere) {
  auto world = MakeTableWorld();
  StartRiggedGame(*world, NoBotKnocks(), "5H 6H 7H KC 2S", Bot1Junk, Bot2Junk, "9C", "8H", -1);
  MainController* main = MainController::Instance;
  HandController::Instance->SpreadTable();
  ButtonController::Instance->DrawDeskCard();
  Settle(*world);
  ASSERT_EQ(main->Step(), 1);
  // The drawn card is the selected one.
  EXPECT_EQ(main->_currentCard, TableCard("8H"));
  SpreadController* area = main->spreadCont[0];
  ASSERT_TRUE(area->_active->activeSelf()) << "the area that takes the card lights up";
  const engine::Vector3 at = area->transform()->position();
  TouchDown(*world, at.x, at.y);
  TouchUp(*world);
  Settle(*world);
  EXPECT_EQ(CardNames(area->getCards()), "5H 6H 7H 8H");
  EXPECT_EQ(main->Step(), 1);
}

TEST(TableFlow, TheSortToggleRegroupsTheHand) {
  auto world = MakeTableWorld();
  StartRiggedGame(*world, NoBotKnocks(), "5H 6H 7H 7C 7D", Bot1Junk, Bot2Junk, "9C", "8H", -1);
  HandController* hand = HandController::Instance;
  EXPECT_EQ(hand->dummyResult.CountOfMeldsSets(), 1);
  engine::Toggle* sort = CanvasControllerInGame::Instance->sortButton;
  ASSERT_TRUE(sort->IsInteractable());
  sort->Press();  // suits first
  world->Tick(0.05f);
  EXPECT_FALSE(CardLogic::SortingByValue);
  EXPECT_EQ(hand->dummyResult.CountOfSuitsSets(), 1);
  EXPECT_EQ(hand->dummyResult.CountOfMeldsSets(), 0);
  sort->Press();
  world->Tick(0.05f);
  EXPECT_EQ(hand->dummyResult.CountOfMeldsSets(), 1);
}

TEST(TableFlow, TapsSelectDoubleTapsMoveAndOnlyALongerMoveDrags) {
  auto world = MakeTableWorld();
  StartRiggedGame(*world, NoBotKnocks(), "5H 9C JD KC 2S", Bot1Junk, Bot2Junk, "3D", "8H", -1);
  MainController* main = MainController::Instance;
  HandController* hand = HandController::Instance;
  Card* top = DeskCardsController::Instance->TopCard();
  TapCard(*world, top);
  EXPECT_EQ(main->_currentCard, top);
  EXPECT_EQ(main->Step(), 0) << "one tap only selects";
  TapCard(*world, top);
  Settle(*world);
  EXPECT_EQ(hand->cardsInHand.size(), 6u) << "a second tap on the desk's top card takes it";
  ASSERT_EQ(main->Step(), 1);

  Card* first = TableCard("9C");
  Card* second = TableCard("JD");
  TapCard(*world, first);
  TapCard(*world, second);
  EXPECT_EQ(main->_currentCard, second);
  EXPECT_FALSE(first->isSelected);
  // A finger that moves 0.1 or less is still a tap: this one throws the selected card.
  const engine::Vector2 p = TablePlayer::TouchPointOf(*world, second);
  TouchDown(*world, p.x, p.y);
  TouchMove(*world, p.x + 0.09f, p.y);
  EXPECT_FALSE(hand->userIsMovingCard);
  TouchUp(*world);
  Settle(*world);
  EXPECT_EQ(DiscardCardsController::Instance->GetCard(), second);
  EXPECT_EQ(main->Step(), 2);
}

TEST(TableFlow, ADragFartherThanTheThresholdMovesTheCard) {
  auto world = MakeTableWorld();
  StartRiggedGame(*world, NoBotKnocks(), "5H 9C JD KC 2S", Bot1Junk, Bot2Junk, "3D", "8H", -1);
  Card* top = DeskCardsController::Instance->TopCard();
  const engine::Vector2 p = TablePlayer::TouchPointOf(*world, top);
  TouchDown(*world, p.x, p.y);
  TouchMove(*world, p.x + 0.2f, p.y);
  EXPECT_TRUE(HandController::Instance->userIsMovingCard);
  const engine::Vector3 hand = MainController::Instance->playerHandHolder->position();
  TouchMove(*world, hand.x + 0.2f, hand.y);
  TouchUp(*world);
  Settle(*world);
  EXPECT_EQ(HandController::Instance->cardsInHand.size(), 6u);
  EXPECT_EQ(MainController::Instance->Step(), 1);
}

TEST(TableFlow, TheHintBobsAfterThreeSecondsAndExplainsItselfOnce) {
  GameSetup setup = NoBotKnocks();
  setup.autohint = true;
  setup.hintPanelShown = false;
  setup.knock = false;  // no chance in the draw hint
  auto world = MakeTableWorld();
  StartRiggedGame(*world, setup, "5H 9C JD KC 2S", Bot1Junk, Bot2Junk, "3D", "8H", -1);
  MainController* main = MainController::Instance;
  Settle(*world, 2.5f);
  EXPECT_EQ(main->HintCard, nullptr);
  Settle(*world, 0.7f);
  ASSERT_EQ(main->HintCard, DeskCardsController::Instance->TopCard()) << "nothing on the discard pile helps";
  EXPECT_TRUE(main->HintTween.IsPlaying());
  EXPECT_FALSE(main->anyPanelIsOpen);
  Settle(*world, 3.2f);
  EXPECT_TRUE(main->anyPanelIsOpen);
  EXPECT_EQ(world->store().GetInt("FirstAutoHintInfoIsShown", 0), 1);
  // Its "turn off" button removes the hint for good.
  ButtonController::Instance->autoHintTurnOffButton();
  EXPECT_EQ(main->HintCard, nullptr);
  EXPECT_FALSE(Data::Autohint);
  EXPECT_EQ(world->store().GetInt("autohint", 1), 0);
}

TEST(TableFlow, WithoutTheHintSettingNoHintShows) {
  auto world = MakeTableWorld();
  StartRiggedGame(*world, NoBotKnocks(), "5H 9C JD KC 2S", Bot1Junk, Bot2Junk, "3D", "8H", -1);
  Settle(*world, 5);
  EXPECT_EQ(MainController::Instance->HintCard, nullptr);
}

TEST(TableFlow, WhenNothingCanBeDrawnTheRoundEndsWithoutAKnock) {
  GameSetup setup = NoBotKnocks();
  setup.knock = false;
  auto world = MakeTableWorld();
  StartRiggedGame(*world, setup, "5H 9C JD KC 2S", Bot1Junk, Bot2Junk, "3D", "", -1);
  // Take the discard pile's only card, then let the desk run dry.
  ButtonController::Instance->DrawDiscardCard();
  Settle(*world);
  while (DeskCardsController::Instance->Count() > 0) DeskCardsController::Instance->GetCard();
  engine::Log::ClearMemory();
  Drop(*world, TableCard("KC"), false, true);
  RoundController* round = RoundController::Instance;
  EXPECT_TRUE(round->RoundEnded());
  Settle(*world, 2.2f);
  EXPECT_TRUE(round->PanelShown());
  EXPECT_FALSE(engine::Log::Contains("knock ile"));
  EXPECT_TRUE(CanvasControllerInGame::Instance->bot1HandCountObject->activeSelf()) << "the totals are shown";
  // Player 9C JD 5H 2S 3D = 9 + 10 + 5 + 2 + 3; the bots hold more.
  EXPECT_EQ(round->playerSum, 29);
  EXPECT_EQ(round->podium[0], 0);
}

// The controls show the end of the round at once: spread and knock go dark
// and still the moment it ends, and stay so while the bots' cards are shown,
// even when the hand is re-sorted meanwhile.
TEST(TableFlow, WhenTheRoundEndsSpreadAndKnockGoDarkAtOnce) {
  auto world = MakeTableWorld();
  StartRiggedGame(*world, NoBotKnocks(), "5H 6H 7H KC 2S", Bot1Junk, Bot2Junk, "9C", "4C", -1);
  ButtonController::Instance->DrawDeskCard();
  Settle(*world);
  CanvasControllerInGame* canvas = CanvasControllerInGame::Instance;
  ASSERT_TRUE(canvas->spreadAnim->IsRunning()) << "the set in hand lights the spread button";
  auto lit = [canvas] {
    std::string what;
    engine::Button* spread = canvas->spreadButton;
    if (spread->interactable) what += " spread usable";
    if (spread->gameObject()->GetComponent<engine::UiImage>()->sprite != canvas->spreadButtonSprite) what += " spread lit";
    if (canvas->spreadAnim->IsRunning() || spread->transform()->localScale().x != 1.0f) what += " spread pulsing";
    if (canvas->knockerButton->interactable) what += " knock usable";
    if (canvas->knockerButton->gameObject()->GetComponent<engine::UiImage>()->sprite != IconArt::Get("KnockPassive"))
      what += " knock lit";
    return what;
  };
  RoundController::Instance->EndRound();  // what the knock button does
  std::string seen;
  for (float t = 0; t < 2.5f && seen.empty(); t += 0.05f) {
    if (t > 0.5f && t < 0.55f) canvas->sortButton->Press();  // re-sorted while the bots' cards are shown
    world->Tick(0.05f);
    if (!lit().empty()) seen = lit() + " " + std::to_string(t) + " s after the end";
  }
  EXPECT_EQ(seen, "");
  EXPECT_TRUE(canvas->gameEnd->activeSelf());
}

TEST(TableFlow, TournamentBotsPlayHardOrExpertAndTheWinnerStepsDown) {
  GameSetup setup = NoBotKnocks();
  setup.tournament = true;
  setup.level1 = 0;
  setup.level2 = 4;
  auto world = MakeTableWorld();
  StartGame(*world, setup);
  world->Tick(0);
  MainController* main = MainController::Instance;
  EXPECT_EQ(main->bot1->GetAgentType(), AgentType::Hard);
  EXPECT_EQ(main->bot2->GetAgentType(), AgentType::Expert);
  RoundController* round = RoundController::Instance;
  round->isPlayerWin = false;
  round->podium = {1, 0, 2};
  round->SetTournamentRound();
  EXPECT_EQ(world->store().GetInt("AgentTypeBot1", -1), 2);
}

TEST(TableFlow, AWinRaisesTheWeakerBotAndBotOneOnATie) {
  const struct {
    int level1, level2;
    int after1, after2;
  } cases[] = {{2, 2, 3, 2}, {3, 1, 3, 2}, {4, 4, 4, 4}};
  for (const auto& c : cases) {
    GameSetup setup = NoBotKnocks();
    setup.experience = 5;
    setup.level1 = c.level1;
    setup.level2 = c.level2;
    auto world = MakeTableWorld();
    StartGame(*world, setup);
    world->Tick(0);
    MainController::Instance->LevelUpAgent();
    EXPECT_EQ(world->store().GetInt("AgentTypeBot1", c.level1), c.after1);
    EXPECT_EQ(world->store().GetInt("AgentTypeBot2", c.level2), c.after2);
  }
}
