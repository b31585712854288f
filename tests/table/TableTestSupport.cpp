/*
 * Builds a world for the table, starts a plain or a rigged game in it, plays it by touch and
 * reports its state. A test makes the world first, then starts a game, which fills the static Data
 * record and the store before the scene loads. After that the helpers reach the table through the
 * controllers' static Instance pointers. Game time moves only when a helper or a test ticks the
 * world, so each touch helper ticks after its input to let the table react.
 */
#include "table/TableTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <unordered_map>

#include "bots/Bot.h"
#include "cards/Card.h"
#include "cards/SpreadController.h"
#include "engine/Analytics.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "flow/ButtonController.h"
#include "flow/GameScenes.h"
#include "profile/Data.h"
#include "services/JsonLines.h"
#include "support/TestSupport.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/PlayScene.h"
#include "table/RoundController.h"
#include "table/TablePlayer.h"

namespace table_testing {

GameSetup NoBotKnocks() {
  GameSetup setup;
  setup.experience = 1;
  return setup;
}

// Zero or negative seconds run no tick at all.
void Settle(engine::World& world, float seconds) {
  for (float t = 0; t < seconds; t += 0.05f) world.Tick(0.05f);
}

// Lines of the log that do not parse are skipped, so a missing event shows up as a shorter list,
// not as a failure here.
std::vector<std::string> LoggedEvents() {
  std::vector<std::string> out;
  for (const std::string& line : json_test::FileLines(engine::Analytics::LogFile())) {
    auto event = json_test::Parse(line);
    if (!event) continue;
    std::string s = (*event)["name"].text;
    const auto& params = (*event)["params"].items;
    if (!params.empty()) s += "[" + params[0]["name"].text + "=" + params[0]["value"].text + "]";
    out.push_back(s);
  }
  return out;
}

std::unique_ptr<engine::World> MakeTableWorld() {
  auto world = testing_support::MakeWorld();
  RegisterGameScenes(*world);
  EnsureSceneServices(*world);
  return world;
}

std::unique_ptr<engine::World> MakeTableWorld(const std::filesystem::path& storeFile) {
  engine::WorldOptions options;
  options.storeFile = storeFile;
  auto world = std::make_unique<engine::World>(options);
  RegisterGameScenes(*world);
  EnsureSceneServices(*world);
  return world;
}

void StartGame(engine::World& world, const GameSetup& setup) {
  engine::KeyValueStore& store = world.store();
  // The bots' levels travel through the store, the rest through Data. Both must be written before
  // the scene loads at the end.
  store.SetInt("AgentTypeBot1", setup.level1);
  store.SetInt("AgentTypeBot2", setup.level2);
  Data::Knock = setup.knock;
  Data::Type = setup.knock ? GameType::Knock : GameType::Spread;
  Data::Level = setup.experience;
  Data::Autohint = setup.autohint;
  Data::FirstAutoHintInfoIsShown = setup.hintPanelShown ? 1 : 0;
  Data::IsLeague = setup.league ? 1 : 0;
  // Hearts are topped up only when none are left, so a positive count set by the test beforehand
  // survives.
  if (setup.league && Data::LeagueHearts <= 0) Data::LeagueHearts = 5;
  Data::IsTournament = setup.tournament ? 1 : 0;
  ButtonController::FromTournament = setup.tournament;
  // A round from 1 to 4 chosen by the test is kept, so a test can start at the final with 4;
  // anything else becomes 1.
  if (setup.tournament && (Data::TournamentRound < 1 || Data::TournamentRound > 4)) Data::TournamentRound = 1;
  Data::EarnGold = 0;
  Data::Bet = setup.bet;
  Data::PlayerBet = setup.gold;
  // Runs after Bet and PlayerBet are stored. A tournament game skips it, so no room bet is taken
  // there.
  if (!setup.tournament) Data::SetBet();
  world.LoadSceneNow(PlaySceneName);
}

std::string ShortCardName(const Card* card) {
  if (!card) return "null";
  // The "?" fills index 0 so that a card's value is its index: 1 gives A, 11 gives J, 13 gives K.
  // The suit letters follow the numeric order of the card type's enum, so reordering that enum
  // would rename the cards.
  static const char* const values[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  return std::string(values[card->value]) + "CDSH"[static_cast<int>(card->cardType)];
}

Card* TableCard(const std::string& name) {
  // Without a table this returns null quietly; an unknown name on a running table also returns
  // null but fails the test.
  if (!MainController::Instance) return nullptr;
  for (Card* card : MainController::Instance->_cardsholder)
    if (ShortCardName(card) == name) return card;
  ADD_FAILURE() << "no card " << name;
  return nullptr;
}

namespace {

// Splits on white space and keeps the order given, which becomes the order of dealing. An empty
// string gives no cards.
std::vector<Card*> Named(const std::string& names) {
  std::vector<Card*> cards;
  std::istringstream words(names);
  for (std::string name; words >> name;) cards.push_back(TableCard(name));
  return cards;
}

}  // namespace

// A failed ASSERT leaves only this function, so the calling test goes on unless it checks for
// fatal failures itself.
void StartRiggedGame(engine::World& world, const GameSetup& setup, const std::string& player, const std::string& bot1,
                     const std::string& bot2, const std::string& discard, const std::string& desk, int r,
                     const std::vector<std::string>& table) {
  StartGame(world, setup);
  world.Tick(0);  // the controller's start: bots and deck made, the deal scheduled
  MainController* main = MainController::Instance;
  ASSERT_NE(main, nullptr);
  // Drops the deal that the first tick scheduled, so the cards cannot go out before the rigged
  // order is in place. StartGameWith starts the deal further down.
  main->CancelInvokes();
  std::vector<Card*> laid;
  for (const std::string& set : table) {
    const std::vector<Card*> cards = Named(set);
    main->GetSpreadTable()->SpreadSetBot(cards);
    laid.insert(laid.end(), cards.begin(), cards.end());
  }
  const std::vector<Card*> p = Named(player), b1 = Named(bot1), b2 = Named(bot2);
  ASSERT_EQ(p.size(), 5u);
  ASSERT_EQ(b1.size(), 5u);
  ASSERT_EQ(b2.size(), 5u);
  std::vector<Card*> order;
  // The deal goes round the seats one card at a time, so the hands are interleaved: player, bot 1,
  // bot 2, player and so on. They fill places 0 to 14, the first discard takes place 15 and the
  // desk's top card place 16.
  for (size_t i = 0; i < 5; ++i) order.insert(order.end(), {p[i], b1[i], b2[i]});
  for (Card* card : Named(discard + " " + desk)) order.push_back(card);
  for (Card* card : main->_cardsholder)
    if (std::find(order.begin(), order.end(), card) == order.end() &&
        std::find(laid.begin(), laid.end(), card) == laid.end())
      order.push_back(card);
  // A card named twice makes the sum exceed 52: one card given to both a hand and the desk yields
  // 53.
  ASSERT_EQ(order.size() + laid.size(), 52u) << "a rigged card is named twice";
  main->_cards = order;
  main->StartGameWith(r);
  // Waits for the 16 dealt cards, five for each seat and the first discard, for at most 200 ticks
  // or 10 seconds of game time.
  for (int i = 0; i < 200 && main->index < 16; ++i) world.Tick(0.05f);
  world.Tick(0.05f);
}

// Input takes screen points, so the world point goes through the camera. The tick gives this phase
// a frame of its own.
void TouchDown(engine::World& world, float x, float y) {
  world.input().BeginTouch(0, engine::Camera::main(world)->WorldToScreenPoint({x, y, 0}));
  world.Tick(0.05f);
}

void TouchMove(engine::World& world, float x, float y) {
  world.input().MoveTouch(0, engine::Camera::main(world)->WorldToScreenPoint({x, y, 0}));
  world.Tick(0.05f);
}

void TouchUp(engine::World& world) {
  world.input().EndTouch(0);
  world.Tick(0.05f);
}

void TapCard(engine::World& world, Card* card) {
  const engine::Vector2 p = TablePlayer::TouchPointOf(world, card);
  TouchDown(world, p.x, p.y);
  TouchUp(world);
  world.Tick(0.05f);
}

bool PressByTouch(engine::World& world, TableButton button) {
  // This point goes to the input as it is, with no camera conversion, unlike the points of the
  // card touches.
  const auto point = TableButtons::PressPoint(world, button);
  if (!point) return false;
  world.input().BeginTouch(0, *point);
  world.Tick(0.05f);
  world.Tick(0.05f);
  world.input().EndTouch(0);
  world.Tick(0.05f);
  world.Tick(0.05f);
  return true;
}

// Gives each place a bit and collects a mask per card, then looks for cards whose mask does not
// fit the phase of the game.
std::string CheckCardPlaces() {
  MainController* main = MainController::Instance;
  if (!main) return "no game controller";
  const std::vector<Card*>& deck = main->_cardsholder;
  if (deck.size() != 52) return "the deck holds " + std::to_string(deck.size()) + " cards";
  // Places by card, as a bit per place (a card may be listed once per place).
  std::unordered_map<const Card*, int> seen;
  seen.reserve(64);
  std::vector<std::string> names;
  bool twice = false;
  // The next free bit is the number of places named so far, so names[b] always belongs to bit b. A
  // place that is absent takes no bit.
  auto add = [&](const auto& cards, const std::string& place) {
    const int bit = static_cast<int>(names.size());
    names.push_back(place);
    for (const Card* card : cards) {
      int& mask = seen[card];
      if (mask & (1 << bit)) twice = true;
      mask |= 1 << bit;
    }
  };
  // Until 16 cards are out, the working deck counts as a place and the desk and discard pile are
  // left out.
  const bool dealing = main->index < 16;
  if (dealing) add(main->_cards, "deck");
  if (HandController::Instance) add(HandController::Instance->cardsInHand, "hand");
  if (main->bot1) add(main->bot1->BotHand, "bot1");
  if (main->bot2) add(main->bot2->BotHand, "bot2");
  if (!dealing) {
    if (DeskCardsController::Instance) add(DeskCardsController::Instance->Cards(), "desk");
    if (DiscardCardsController::Instance) add(DiscardCardsController::Instance->Cards(), "discard");
  }
  for (size_t i = 0; i < main->spreadCont.size(); ++i)
    add(main->spreadCont[i]->getCards(), "spread " + std::to_string(i));
  if (twice) return "a place lists a card twice";
  if (seen.size() != 52) return "the places hold " + std::to_string(seen.size()) + " different cards";
  // After the deal the mask must have exactly one bit. A card in the hand (bit 0) and on the desk
  // (bit 3) has mask 9, and 9 & 8 leaves 8, so it is reported; mask 0 means the card is nowhere.
  for (const Card* card : deck) {
    auto it = seen.find(card);
    const int mask = it == seen.end() ? 0 : it->second;
    // While dealing, a dealt card is in its hand and still in the working deck until it flies.
    const bool ok = dealing ? mask != 0 : (mask & (mask - 1)) == 0 && mask != 0;
    if (ok) continue;
    std::string text = card->ToString() + " is in:";
    for (size_t b = 0; b < names.size(); ++b)
      if (mask & (1 << b)) text += " " + names[b];
    return text;
  }
  return {};
}

float GameStep(float fine, float coarse) {
  MainController* main = MainController::Instance;
  HandController* hand = HandController::Instance;
  if (!main || !hand) return coarse;
  // Steps 0 and 1 are the player's draw and throw. The Committing test keeps the fine tick while
  // the hand is still finishing a move, even if the step has moved on.
  const bool playerMoves = !main->gameEnded && main->index >= 16 && main->Step() <= 1;
  return playerMoves || hand->Committing() ? fine : coarse;
}

// Parts whose controller does not exist are left out, so this can be called at any moment, even
// with no table. Flags print as 0 or 1.
std::string DescribeTable() {
  MainController* main = MainController::Instance;
  if (!main) return "no table";
  HandController* hand = HandController::Instance;
  RoundController* round = RoundController::Instance;
  std::string text = "step " + std::to_string(main->Step()) + " turn " + std::to_string(main->turnCount) + " canMove " +
                     std::to_string(main->_canMoveCard) + " ended " + std::to_string(main->gameEnded) + " panel " +
                     std::to_string(main->anyPanelIsOpen);
  if (hand)
    text += " hand " + std::to_string(hand->cardsInHand.size()) + " committing " + std::to_string(hand->Committing()) +
            " dragging " + std::to_string(hand->userIsMovingCard) + " outOfHand " +
            std::to_string(hand->_isCardOutOfHand);
  if (round)
    text += " roundEnded " + std::to_string(round->RoundEnded()) + " shown " + std::to_string(round->PanelShown()) +
            " requested " + std::to_string(round->ResultRequested());
  for (Bot* bot : {main->bot1, main->bot2})
    if (bot)
      text += " " + bot->Name + " " + std::to_string(bot->BotHand.size()) + " turn " +
              std::to_string(bot->TurnInProgress());
  if (DeskCardsController::Instance) text += " desk " + std::to_string(DeskCardsController::Instance->Count());
  if (DiscardCardsController::Instance)
    text += " discard " + std::to_string(DiscardCardsController::Instance->DiscardCount());
  return text;
}

}  // namespace table_testing
