/*
 * Keeps one table state for the whole process and connects it to whichever scene is running.
 * Events from the state go to the controllers through their Instance pointers, looked up afresh
 * for each event, so a controller that is not there is skipped. Opening empties the state and
 * registers the in-game display.
 */
#include "table/PlayTable.h"

#include "cards/TableDisplay.h"
#include "cards/TableState.h"
#include "engine/StaticState.h"
#include "table/CanvasControllerInGame.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/MainController.h"

namespace {

class PlayTableEvents final : public TableState::Listener {
 public:
  // `below` goes to the pile's view alone; the two memories take just the card.
  void CardDiscarded(Card* card, int below) override {
    if (MainController::Instance) MainController::Instance->AddCardToFollow(card);
    if (HandController::Instance) HandController::Instance->AddCardToFollow(card);
    if (DiscardCardsController::Instance) DiscardCardsController::Instance->ShowDiscarded(card, below);
  }
  void DiscardsForgotten() override {
    if (MainController::Instance) MainController::Instance->RemoveCardsFromFollow();
    if (HandController::Instance) HandController::Instance->RemoveCardsFromFollow();
  }
  void DeskRestacked(std::span<Card* const> cards) override {
    if (DeskCardsController::Instance) DeskCardsController::Instance->ShowRestacked(cards);
  }
};

// The in-game display of the running scene, when there is one.
class CanvasDisplay final : public TableDisplay {
 public:
  void SetBotNames() override {
    if (CanvasControllerInGame::Instance) CanvasControllerInGame::Instance->SetBotNames();
  }
  void SetSpread(bool enb) override {
    if (CanvasControllerInGame::Instance) CanvasControllerInGame::Instance->SetSpread(enb);
  }
  void SetKnocker(bool enb) override {
    if (CanvasControllerInGame::Instance) CanvasControllerInGame::Instance->SetKnocker(enb);
  }
};

TableState& Table() {
  // The listener is declared first so that it is built before the table that receives its address
  // and destroyed after it.
  static PlayTableEvents events;
  static TableState table(&events);
  return table;
}

// Registering does not build the table; that happens on the first call to Table(), so static
// initialization order does not matter here.
const bool resetRegistered = engine::StaticState::Register("PlayTable", [] { Table().Clear(); });

}  // namespace

TableState& PlayTable::State() { return Table(); }

void PlayTable::Open() {
  // Static because TableDisplay::Instance still points at it after Open returns.
  static CanvasDisplay display;
  Table().Clear();
  TableDisplay::Instance = &display;
}

void PlayTable::Close() { Table().Clear(); }
