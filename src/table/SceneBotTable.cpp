#include "table/SceneBotTable.h"

#include "cards/SpreadController.h"
#include "cards/TableState.h"
#include "engine/Log.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/MainController.h"
#include "table/PlayTable.h"
#include "table/RoundController.h"

namespace {

SpreadController* AreaAt(int area) {
  MainController* main = MainController::Instance;
  if (!main || area < 0 || area >= static_cast<int>(main->spreadCont.size())) return nullptr;
  return main->spreadCont[static_cast<size_t>(area)];
}

RoundController* Round() {
  if (RoundController::Instance) return RoundController::Instance;
  return MainController::Instance ? MainController::Instance->roundCont : nullptr;
}

}  // namespace

SceneBotTable& SceneBotTable::Shared() {
  static SceneBotTable table;
  return table;
}

Card* SceneBotTable::DiscardTop() { return PlayTable::State().DiscardTop(); }

int SceneBotTable::DiscardCount() { return PlayTable::State().DiscardCount(); }

Card* SceneBotTable::DrawDiscard() { return PlayTable::State().DrawDiscard(); }

void SceneBotTable::ThrowCard(Card* card) {
  if (DiscardCardsController::Instance) DiscardCardsController::Instance->BotDiscardsCard(card);
}

Card* SceneBotTable::DrawDesk() {
  return DeskCardsController::Instance ? DeskCardsController::Instance->GetCard() : nullptr;
}

int SceneBotTable::SpreadAreaCount() {
  return MainController::Instance ? static_cast<int>(MainController::Instance->spreadCont.size()) : 0;
}

bool SceneBotTable::CheckCard(int area, Card* card) {
  SpreadController* spread = AreaAt(area);
  return spread && spread->CheckCard(card);
}

void SceneBotTable::LayOff(int area, Card* card) {
  if (SpreadController* spread = AreaAt(area)) spread->GetCard(card, true);
}

bool SceneBotTable::SpreadSet(std::span<Card* const> set) {
  SpreadController* spread = MainController::Instance ? MainController::Instance->GetSpreadTable() : nullptr;
  if (!spread) {
    engine::Log::Error("Bot: no spread area left for a set of " + std::to_string(set.size()) + " cards");
    return false;
  }
  spread->SpreadSetBot(set);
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
