// The table scene with a rigged deal: who moves first, the deal's count, the
// knock gate, what a drop means in each step, the touch gestures, the hint,
// the end when nothing can be drawn, and the bots' levels.
#include <gtest/gtest.h>

#include <map>

#include "bots/Bot.h"
#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "cards/SpreadController.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Selectable.h"
#include "engine/World.h"
#include "flow/ButtonController.h"
#include "profile/Data.h"
#include "services/SoundManager.h"
#include "table/CanvasControllerInGame.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/IconArt.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/TablePlayer.h"
#include "table/TableTestSupport.h"

using namespace table_testing;

namespace {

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

// 6H 7H 8H 6C 6D and an ace total 13 with melds first (the run) and 16 with
// suits first (the sixes); the knock button follows every regrouping in the
// player's steps, and in the bots' steps a regrouping lights nothing.
TEST(TableFlow, TheKnockButtonFollowsEveryRegroupingOfTheHandInThePlayersSteps) {
  const struct {
    bool suitsFirst;                                  // chosen before the draw that brings the ace
    std::vector<std::pair<std::string, bool>> shown;  // total and knock usable: at first, after each press of SORT
  } cases[] = {
      {false, {{"13", true}, {"16", false}, {"13", true}}},
      {true, {{"16", false}, {"13", true}, {"16", false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suitsFirst ? "suits first" : "melds first");
    auto world = MakeTableWorld();
    StartRiggedGame(*world, NoBotKnocks(), "6H 7H 8H 6C 6D", "KS QD 10C 4S 2D", "QC JH 9D 3S 9S", "10H", "AS AC AD AH",
                    -1);
    MainController* main = MainController::Instance;
    HandController* hand = HandController::Instance;
    CanvasControllerInGame* canvas = CanvasControllerInGame::Instance;
    // Draw from the desk and throw the card drawn, up to the second throw step (step 6).
    for (int frame = 0; frame < 2000 && !(main->roundCount == 6 && main->_canMoveCard); ++frame) {
      world->Tick(0.05f);
      if (main->gameEnded || hand->Committing() || !main->_canMoveCard) continue;
      if (main->Step() == 0) {
        if (main->roundCount == 5 && c.suitsFirst) {
          canvas->sortButton->Press();
          world->Tick(0.05f);
        }
        ButtonController::Instance->DrawDeskCard();
      } else if (main->Step() == 1 && main->roundCount < 6) {
        const std::string kept = "6H 7H 8H 6C 6D";
        for (Card* card : hand->cardsInHand)
          if (kept.find(ShortCardName(card)) == std::string::npos) {
            Drop(*world, card, false, true);
            break;
          }
      }
    }
    ASSERT_EQ(main->roundCount, 6);
    ASSERT_EQ(main->Step(), 1);
    ASSERT_EQ(hand->cardsInHand.size(), 6u) << CardNames(hand->cardsInHand);
    for (size_t i = 0; i < c.shown.size(); ++i) {
      if (i > 0) {
        canvas->sortButton->Press();
        world->Tick(0.05f);
      }
      EXPECT_EQ(canvas->playerSumHandText->text, c.shown[i].first) << "after " << i << " presses";
      EXPECT_EQ(canvas->knockerButton->interactable, c.shown[i].second) << "after " << i << " presses";
    }
    Drop(*world, hand->cardsInHand.back(), false, true);  // the ace: a set stays in hand
    ASSERT_EQ(main->Step(), 2);
    ASSERT_EQ(CardNames(hand->cardsInHand).find('A'), std::string::npos);
    canvas->sortButton->Press();
    world->Tick(0.05f);
    EXPECT_FALSE(canvas->knockerButton->interactable) << "in bot 1's step";
    EXPECT_FALSE(canvas->spreadButton->interactable) << "in bot 1's step";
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

// One press lays one kind of set; the other kind left in hand is laid by the
// next press in the same step, which goes out here.
TEST(TableFlow, ASetLeftInHandAfterSpreadingIsLaidByTheNextPress) {
  const struct {
    bool suitsFirst;
    const char* first;
    const char* second;
  } cases[] = {
      {false, "5H 6H 7H", "9C 9D 9H"},
      {true, "9C 9D 9H", "5H 6H 7H"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suitsFirst ? "suits first" : "melds first");
    auto world = MakeTableWorld();
    StartRiggedGame(*world, NoBotKnocks(), "5H 6H 7H 9C 9D", Bot1Junk, Bot2Junk, "3D", "9H", -1);
    MainController* main = MainController::Instance;
    if (c.suitsFirst) {
      CanvasControllerInGame::Instance->sortButton->Press();
      world->Tick(0.05f);
    }
    ButtonController::Instance->DrawDeskCard();
    Settle(*world);
    ASSERT_EQ(main->Step(), 1);
    ASSERT_TRUE(PressByTouch(*world, TableButton::Spread));
    Settle(*world);
    EXPECT_EQ(CardNames(main->spreadCont[0]->getCards()), c.first);
    EXPECT_EQ(main->Step(), 1);
    ASSERT_TRUE(PressByTouch(*world, TableButton::Spread)) << "the spread button went dark over " << c.second;
    Settle(*world);
    EXPECT_EQ(CardNames(main->spreadCont[1]->getCards()), c.second);
    EXPECT_TRUE(HandController::Instance->cardsInHand.empty());
    EXPECT_TRUE(RoundController::Instance->RoundEnded());
  }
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

// The sets of the deal reach the table in the first turns; the sixteen cards
// left circulating hold no set and fit no set on the table, so the player and
// bot 1 keep two cards and bot 2 five for ever. Once two whole passes through a rebuilt desk
// have brought nothing to the table, the round ends as a knock would end it,
// without the knock's animation or sound.
TEST(TableFlow, ASpreadRoundWhereNothingReachesTheTableForTwoDeskPassesEndsAsIfKnocked) {
  GameSetup setup = NoBotKnocks();
  setup.knock = false;
  setup.level1 = 1;  // Easy and Medium, who throw deadwood first
  setup.level2 = 2;
  Data::Sound = true;
  auto world = MakeTableWorld();
  StartRiggedGame(*world, setup, "AC 2C 3C 5S 8H", "JC QC KC 2S 3H", "JS QS JH QH 2H", "9H", "6S 9S 3S 8S 5H 6H", -1,
                  {"AD AS AH", "4C 4S 4H", "2D 3D 4D 5D 6D", "5C 6C 7C 8C 9C", "7D 7S 7H", "10C 10S 10H",
                   "8D 9D 10D JD QD", "KD KS KH"});
  world->CreateObject("TablePlayer")->AddComponent<TablePlayer>()->continueToResult = false;
  MainController* main = MainController::Instance;
  DeskCardsController* desk = DeskCardsController::Instance;
  int onTableSeen = -1;
  int rebuildsAtLastChange = 0;
  std::string fault;
  const bool ended = PlayUntil(
      *world, 3000, 0.1f, 0.3f, [] { return RoundController::Instance->RoundEnded(); },
      [&] {
        int onTable = 0;
        for (SpreadController* area : main->spreadCont) onTable += static_cast<int>(area->getCards().size());
        if (onTable != onTableSeen) {
          onTableSeen = onTable;
          rebuildsAtLastChange = desk->Rebuilds();
        }
        if (fault.empty()) fault = CheckCardPlaces();
      });
  ASSERT_TRUE(ended) << "the round never ends: " << DescribeTable();
  EXPECT_EQ(fault, "");
  EXPECT_EQ(onTableSeen, 36) << "every set of the deal is on the table";
  EXPECT_EQ(desk->Rebuilds() - rebuildsAtLastChange, 3)
      << "the round ends with the rebuild that closes the second whole pass, not before";
  EXPECT_EQ(HandController::Instance->cardsInHand.size(), 2u);

  Settle(*world, 2.2f);
  RoundController* round = RoundController::Instance;
  EXPECT_TRUE(round->PanelShown());
  EXPECT_EQ(round->podium, RoundController::Podium(round->playerSum, round->bot1Sum, round->bot2Sum));
  EXPECT_FALSE(engine::Log::Contains("knock ile")) << "no knock animation";
  EXPECT_TRUE(CanvasControllerInGame::Instance->bot1HandCountObject->activeSelf()) << "the totals are shown";
  const engine::AudioClipPtr knock = SoundManager::Instance->SelectSound("Knock_Sound");
  for (engine::AudioSource* player : SoundManager::Instance->Players()) EXPECT_NE(player->clip, knock);
}

// TOTAL shows the player's total the round is settled with: 0 once the last
// card is thrown, and the total taken at the end however the hand is
// regrouped while the bots' cards are shown.
TEST(TableFlow, TotalShowsTheTotalTheRoundIsSettledWith) {
  const struct {
    bool knock;
    const char* hand;  // then the desk's top card is drawn
    const char* drawn;
    bool goesOut;  // lays the run and throws the card left; else the round ends elsewhere and SORT is pressed
    const char* total;
  } cases[] = {
      {false, "3H 4H 5H 6H 7H", "KC", true, "0"},
      {true, "3H 4H 5H 6H 7H", "KC", true, "0"},
      {false, "6H 7H 8H 6C 6D", "AC", false, "13"},  // 16 with suits first
      {true, "6H 7H 8H 6C 6D", "AC", false, "13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hand) + (c.knock ? ", knock table" : ", spread table"));
    GameSetup setup = NoBotKnocks();
    setup.knock = c.knock;
    auto world = MakeTableWorld();
    StartRiggedGame(*world, setup, c.hand, "KS QD 10C 4S 2D", "QC JH 9D 3S 9S", "9C", c.drawn, -1);
    CanvasControllerInGame* canvas = CanvasControllerInGame::Instance;
    RoundController* round = RoundController::Instance;
    ButtonController::Instance->DrawDeskCard();
    Settle(*world);
    if (c.goesOut) {
      ASSERT_TRUE(PressByTouch(*world, TableButton::Spread));
      Settle(*world);
      EXPECT_EQ(canvas->playerSumHandText->text, "10");
      Drop(*world, TableCard(c.drawn), false, true);
    } else {
      round->EndRound();  // as a knock or a bot's empty hand does
      Settle(*world, 0.3f);
      canvas->sortButton->Press();
      world->Tick(0.05f);
    }
    ASSERT_TRUE(round->RoundEnded());
    EXPECT_EQ(std::to_string(round->playerSum), c.total);
    EXPECT_EQ(canvas->playerSumHandText->text, c.total) << "right after the end";
    Settle(*world, 2.2f);
    EXPECT_EQ(canvas->playerSumHandText->text, c.total) << "on the game-end panel";
  }
}

// The desk ran out while the discard pile held only its top; by the player's
// next draw the pile has grown, and the desk rebuilt then is drawn from.
TEST(TableFlow, ADeskRebuiltAtThePlayersDrawCanBeTakenFrom) {
  auto world = MakeTableWorld();
  StartRiggedGame(*world, NoBotKnocks(), "5H 9C JD KC 2S", Bot1Junk, Bot2Junk, "3D", "", -1);
  MainController* main = MainController::Instance;
  DeskCardsController* desk = DeskCardsController::Instance;
  DiscardCardsController* discard = DiscardCardsController::Instance;
  std::vector<Card*> drawn;
  while (desk->Count() > 0) drawn.push_back(desk->GetCard());
  for (Card* card : drawn) discard->BotDiscardsCard(card);
  ASSERT_EQ(desk->Count(), 0);
  main->turnCount = -1;  // bot 2's step is over: the player draws next
  main->NextStep();
  ASSERT_EQ(main->Step(), 0);
  Card* top = desk->TopCard();
  ASSERT_NE(top, nullptr) << "the draw step rebuilds the empty desk";
  EXPECT_EQ(top->gameObject()->layer, Card::TouchableLayer);
  Settle(*world);
  TapCard(*world, top);
  TapCard(*world, top);
  Settle(*world);
  EXPECT_TRUE(HandController::Instance->Owns(top)) << "a double tap takes the rebuilt desk's top card";
  EXPECT_EQ(main->Step(), 1);
  EXPECT_EQ(CheckCardPlaces(), "");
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
    if (spread->gameObject()->GetComponent<engine::UiImage>()->sprite != canvas->spreadButtonSprite)
      what += " spread lit";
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
