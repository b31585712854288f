/*
 * Carries out a bot's moves on the running scene and tells the player about them. Calls go to the
 * table state, the pile views, the spread areas or the round controller; a move that succeeds also
 * puts a caption under the bot's plate and updates the mark of the last throw. Who is acting is
 * not passed in but read from the game controller's turn step, so captions and set ownership are
 * right only while that bot's step is current. With no scene running, the queries that go through
 * a controller return null, false or 0.
 */
#include "table/SceneBotTable.h"

#include <string>

#include "cards/Card.h"
#include "cards/SpreadController.h"
#include "cards/TableState.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "table/CanvasControllerInGame.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/MainController.h"
#include "table/PlayTable.h"
#include "table/RoundController.h"

namespace {

// Null without a game controller or for an index out of range; callers take it as "no such area".
SpreadController* AreaAt(int area) {
  MainController* main = MainController::Instance;
  if (!main || area < 0 || area >= static_cast<int>(main->spreadCont.size())) return nullptr;
  return main->spreadCont[static_cast<size_t>(area)];
}

RoundController* Round() {
  // Falls back to the game controller's own reference when no round controller has set Instance.
  if (RoundController::Instance) return RoundController::Instance;
  return MainController::Instance ? MainController::Instance->roundCont : nullptr;
}

// The seat whose turn it is when a bot acts (1 or 2; 0 outside a bot's step).
int ActingSeat() {
  MainController* main = MainController::Instance;
  if (!main) return 0;
  const int step = main->Step();
  // Step 2 is bot 1's turn and step 3 is bot 2's.
  return step == 2 ? 1 : step == 3 ? 2 : 0;
}

// Any seat but 1 is taken as bot 2, so callers pass only 1 or 2. The fixed names serve when there
// is no canvas or the label is empty.
std::string SeatName(int seat) {
  CanvasControllerInGame* canvas = CanvasControllerInGame::Instance;
  engine::Text* name = !canvas ? nullptr : seat == 1 ? canvas->bot1NameText : canvas->bot2NameText;
  if (name && !name->text.empty()) return name->text;
  return seat == 1 ? "Bot 1" : "Bot 2";
}

// The caption under the acting bot's plate: "Sofia takes 6♣".
void Say(const std::string& what, bool newTurn) {
  CanvasControllerInGame* canvas = CanvasControllerInGame::Instance;
  const int seat = ActingSeat();
  // Silent outside a bot's step. Draws pass newTurn as true because they begin the turn; throws,
  // lay-offs and sets pass false.
  if (canvas && seat) canvas->SayBotMove(seat, SeatName(seat) + " " + what, newTurn);
}

// Draws pass -1 in place of a seat, and a throw passes the seat that threw.
void MarkLastThrow(int seat) {
  if (CanvasControllerInGame* canvas = CanvasControllerInGame::Instance) canvas->MarkLastThrow(seat);
}

std::string Names(std::span<Card* const> cards) {
  std::string out;
  for (const Card* card : cards) {
    // Null entries are skipped without leaving a double space.
    if (!card) continue;
    if (!out.empty()) out += ' ';
    out += card->ShownName();
  }
  return out;
}

// "your run", "Giulia's set".
std::string AreaName(const SpreadController& area) {
  const std::string kind = area.HoldsRun() ? "run" : "set";
  if (area.ownerSeat == 0) return "your " + kind;
  if (area.ownerSeat == 1 || area.ownerSeat == 2) return SeatName(area.ownerSeat) + "'s " + kind;
  // Reached for an area whose owner is not one of the three seats.
  return "the " + kind;
}

}  // namespace

SceneBotTable& SceneBotTable::Shared() {
  static SceneBotTable table;
  return table;
}

Card* SceneBotTable::DiscardTop() { return PlayTable::State().DiscardTop(); }

int SceneBotTable::DiscardCount() { return PlayTable::State().DiscardCount(); }

Card* SceneBotTable::DrawDiscard() {
  // Taken straight from the table state, unlike the desk draw, which goes through its view. An
  // empty pile gives null and no caption.
  Card* card = PlayTable::State().DrawDiscard();
  if (card) {
    Say("takes " + card->ShownName(), true);
    MarkLastThrow(-1);
  }
  return card;
}

void SceneBotTable::ThrowCard(Card* card) {
  // Without the pile's controller nothing is thrown and nothing is announced.
  if (!DiscardCardsController::Instance) return;
  DiscardCardsController::Instance->BotDiscardsCard(card);
  if (card) Say("throws " + card->ShownName(), false);
  // The seat comes from the turn step, so the mark must be set before the turn moves on.
  MarkLastThrow(ActingSeat());
}

Card* SceneBotTable::DrawDesk() {
  Card* card = DeskCardsController::Instance ? DeskCardsController::Instance->GetCard() : nullptr;
  if (card) {
    Say("draws from the desk", true);
    MarkLastThrow(-1);
  }
  return card;
}

int SceneBotTable::SpreadAreaCount() {
  return MainController::Instance ? static_cast<int>(MainController::Instance->spreadCont.size()) : 0;
}

bool SceneBotTable::CheckCard(int area, Card* card) {
  SpreadController* spread = AreaAt(area);
  return spread && spread->CheckCard(card);
}

void SceneBotTable::LayOff(int area, Card* card) {
  SpreadController* spread = AreaAt(area);
  if (!spread) return;
  // Announced before the card is handed over, so the area is described as it was before the
  // lay-off.
  if (card) Say("lays off " + card->ShownName() + " on " + AreaName(*spread), false);
  spread->GetCard(card, true);
}

bool SceneBotTable::SpreadSet(std::span<Card* const> set) {
  SpreadController* spread = MainController::Instance ? MainController::Instance->GetSpreadTable() : nullptr;
  // False tells the bot that its set was not laid; no card has been touched at this point.
  if (!spread) {
    engine::Log::Error("Bot: no spread area left for a set of " + std::to_string(set.size()) + " cards");
    return false;
  }
  spread->SpreadSetBot(set);
  // Recorded here because later lay-off captions use it to say whose set or run it is.
  spread->ownerSeat = ActingSeat();
  Say("lays " + Names(set), false);
  return true;
}

int SceneBotTable::RoundCount() { return MainController::Instance ? MainController::Instance->roundCount : 0; }

void SceneBotTable::NextStep() {
  if (MainController::Instance) MainController::Instance->NextStep();
}

void SceneBotTable::EndRound() {
  if (RoundController* round = Round()) round->EndRound();
}

void SceneBotTable::EndRoundNothingToDraw() {
  if (RoundController* round = Round()) round->EndRoundNothingToDraw();
}
