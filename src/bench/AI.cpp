/*
 * Runs one self-play game from the scene's start to its end. Start asks the hook, AIRun seats the
 * bots and shuffles the deck, and delayed calls lead through the deal to NextStep, which gives the
 * bots their turns until endGame is set or the round cap is reached. The cards lie in a static
 * table that outlives the scene, so it is cleared when a controller wakes and on a static reset;
 * its listener passes discards on to the bots.
 */
#include "bench/AI.h"

#include <string>

#include "bench/AIBotEasy.h"
#include "bench/AIBotExpert.h"
#include "bench/AIBotHard.h"
#include "bench/AIDeskCardsController.h"
#include "bench/AIDiscardCardsController.h"
#include "bench/AILogger.h"
#include "bench/AIRoundController.h"
#include "bench/BenchDeck.h"
#include "bots/BotTemplate.h"
#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "cards/SpreadController.h"
#include "cards/TableDisplay.h"
#include "cards/TableState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "engine/World.h"
#include "profile/Data.h"

namespace AI {

namespace {

// Every card laid on the bench's discard pile, and its rebuild, reach the three bots' memories.
class BenchTableEvents final : public TableState::Listener {
 public:
  void CardDiscarded(Card* card, int /*below*/) override {
    if (AI::Instance) AI::Instance->AddCardToFollow(card);
  }
  void DiscardsForgotten() override {
    if (AI::Instance) AI::Instance->RemoveCardsFromFollow();
  }
};

const bool tableResetRegistered = engine::StaticState::Register("AI::Table", [] { AI::Table().Clear(); });

}  // namespace

TableState& AI::Table() {
  // Built before the table because the table is given its address, and for the same reason
  // destroyed after it.
  static BenchTableEvents events;
  static TableState table(&events);
  return table;
}

void AI::Awake() {
  // A second controller leaves before the clear below, so it cannot empty the table of the running
  // game.
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
  Table().Clear();
}

void AI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AI::Start() {
  // The Instance test keeps a duplicate that is being destroyed from asking the hook and starting
  // another game.
  if (Instance == this && StartHook && StartHook()) AIRun();
}

namespace {

// A seat with a bot of the class `Level`, initialised with its level and that level's evaluation order.
template <class Level>
AIBot* Seat(engine::World& world, engine::Transform* parent, const char* name) {
  BotTemplate::Register(world.resources());
  engine::GameObject* seat = world.resources().Instantiate(BotTemplate::Path, world, parent);
  AIBot* bot = seat->AddComponent<Level>();
  // The name must be set first: Initialize takes the seat's position and object name from it.
  bot->Name = name;
  bot->Initialize(Level::Level, AgentProfileOf(Level::Level).sortingByValue);
  // Has to follow Initialize, which sets FollowCardCount to 0; the levels with a memory get their
  // size back here.
  bot->SetAgent();
  return bot;
}

}  // namespace

void AI::AIRun() {
  engine::World& w = *world();
  ++Data::CountOfGame;
  const std::string start = "game" + std::to_string(Data::CountOfGame) + "_start";
  if (AILogger::Instance) AILogger::Instance->Log(start);
  engine::Log::Info(start);

  // Each entry is the turn of one bot: {2, 0, 1} lets Bot1 play last, Bot2 first and Bot3 second.
  std::vector<int> seats = {0, 1, 2};
  CardLogic::Shuffle(seats);
  engine::Transform* self = transform();
  bots[static_cast<size_t>(seats[0])] = Seat<AIBotEasy>(w, self, "Bot1");
  bots[static_cast<size_t>(seats[1])] = Seat<AIBotHard>(w, self, "Bot2");
  bots[static_cast<size_t>(seats[2])] = Seat<AIBotExpert>(w, self, "Bot3");
  // Every bench bot has a row in the tally before its first game.
  for (AIBot* bot : bots) {
    std::vector<int64_t>& row = Data::CountOfWin[bot->Name];
    if (row.size() < static_cast<size_t>(AgentTypeCount)) row.resize(AgentTypeCount, 0);
  }

  if (Data::Instance) {
    Data::Instance->SetBot1Name(bots[0]->Name);
    Data::Instance->SetBot2Name(bots[1]->Name);
  }
  if (TableDisplay::Instance) TableDisplay::Instance->SetBotNames();

  spreadIndex = 0;
  roundCount = 0;
  endGame = false;

  _cards = BenchDeck::Take(w);
  CardLogic::Shuffle(_cards);

  if (TableDisplay::Instance) {
    TableDisplay::Instance->SetSpread(false);
    TableDisplay::Instance->SetKnocker(false);
  }
  Invoke(0.5f, [this] { StartGame(); });
}

void AI::StartGame() {
  index = 0;
  handCount = 0;
  DealCards();
  MoveCards();
}

// The bots receive their whole hands here at once, while MoveCards afterwards takes the dealt
// cards off the front of the deck.
void AI::DealCards() {
  const TableState::Deal deal = TableState::DealOf(_cards);
  for (int i = 0; i < TableState::HandSize; ++i) {
    for (size_t seat = 0; seat < bots.size(); ++seat) {
      Card* card = deal.hands[seat][static_cast<size_t>(i)];
      bots[seat]->GetCard(card);
      card->SetSortingOrder(3 + 2 * i);
    }
  }
}

// Drops one dealt card per call and calls itself again 0.2 s later. After DealtCount steps the
// next card opens the discard pile, the rest becomes the desk and the first turn begins.
void AI::MoveCards() {
  if (index < TableState::DealtCount) {
    _cards.erase(_cards.begin());
    Invoke(0.2f, [this] { MoveCards(); });
    ++index;
    return;
  }
  if (_cards.empty()) return;
  Card* first = _cards.front();
  // Taken out before the desk is stacked, or the card would lie in both piles.
  _cards.erase(_cards.begin());
  if (AIDiscardCardsController::Instance) AIDiscardCardsController::Instance->AddCard(first);
  if (AIDeskCardsController::Instance) AIDeskCardsController::Instance->GetCards(_cards);
  _cards.clear();
  NextStep();
}

void AI::NextStep() {
  if (endGame) return;
  while (true) {
    if (roundCount >= RoundCountCap) {
      const std::string line = "because of round count is " + std::to_string(roundCount);
      if (AILogger::Instance) AILogger::Instance->Log(line);
      engine::Log::Info(line);
      if (AIRoundController::Instance) AIRoundController::Instance->EndGame();
      return;
    }
    // Turns 0, 3 and 6 open rounds 1, 2 and 3. Round 30 opens at turn 87, and as the cap is tested
    // before every turn, the loop stops right after it with 88 turns played.
    if (handCount % 3 == 0) {
      ++roundCount;
      engine::Log::Info("round_" + std::to_string(roundCount) + "_start");
    }
    bots[static_cast<size_t>(handCount % 3)]->DecideMove();
    // Counted after the turn, so the knock test inside DecideMove sees the number of turns already
    // finished, 0 for the very first.
    ++handCount;
    if (endGame) return;
  }
}

void AI::AddCardToFollow(Card* card) {
  // The seats are null until AIRun has filled them.
  for (AIBot* bot : bots)
    if (bot) bot->AddCardToFollow(card);
}

void AI::RemoveCardsFromFollow() {
  for (AIBot* bot : bots)
    if (bot) bot->RemoveCardsFromFollow();
}

SpreadController* AI::GetSpreadTable() {
  while (spreadIndex >= static_cast<int>(spreadCont.size())) spreadCont.push_back(MakeSpreadArea());
  // The index moves on with each call, so no area is handed out twice before AIRun sets it back to
  // 0.
  return spreadCont[static_cast<size_t>(spreadIndex++)];
}

SpreadController* AI::MakeSpreadArea() {
  engine::World& w = *world();
  // Without a parent of their own the areas hang under the controller.
  engine::Transform* parent = spreadAreas ? spreadAreas : transform();
  engine::GameObject* area = w.CreateObject("SpreadArea", parent);
  area->tag = "SpreadTable";
  engine::GameObject* frame = w.CreateObject("Active", area->transform());
  frame->SetActive(false);
  engine::GameObject* holder = w.CreateObject("Cards", area->transform());
  auto* spread = area->AddComponent<SpreadController>();
  spread->_active = frame;
  spread->_transformCard = holder->transform();
  return spread;
}

}  // namespace AI
