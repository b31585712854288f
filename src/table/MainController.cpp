/*
 * Advances a game turn by turn: NextStep moves one counter on, looks for a reason to end the
 * round, and otherwise sets up what the new step allows or starts a bot. Start prepares bots, deck
 * and canvas, then schedules StartGame, and the end of the deal makes the first NextStep call. The
 * methods share turnCount for the step, roundCount for the knock gate, and the hand's dummyResult,
 * from which the spread button is lit. Canvas, hand, piles and bots are checked for null, so a
 * missing one skips its part.
 */
#include "table/MainController.h"

#include <string>

#include "bots/Bot.h"
#include "cards/CardLogic.h"
#include "cards/SpreadController.h"
#include "cards/TableState.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Screen.h"
#include "engine/Selectable.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "table/CanvasControllerInGame.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/PlayTable.h"
#include "table/PositionSpreadArea.h"
#include "table/RoundController.h"
#include "table/TableButtonHandler.h"
#include "table/TableRefusals.h"
#include "table/TableServices.h"

namespace {

// Either kind of set is enough; the spread button and the text explaining its refusal both ask
// this.
bool HasSet(const OrderResult& result) { return result.CountOfMeldsSets() > 0 || result.CountOfSuitsSets() > 0; }

}  // namespace

// ---------------------------------------------------------------- lifecycle

void MainController::Awake() {
  // A second controller destroys itself before it touches Instance, so the pointer stays with the
  // first one.
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void MainController::OnDestroy() {
  // A duplicate destroyed in Awake comes through here too, and must not close the table the live
  // controller is using.
  if (Instance != this) return;
  Instance = nullptr;
  PlayTable::Close();
}

CanvasControllerInGame* MainController::Canvas() { return CanvasControllerInGame::Instance; }

void MainController::OnDisable() {
  // Routines stop with the component; the bobbing tween is ours too.
  if (HintTween) HintTween.Kill();
  _drawHintRoutine = {};
  _dropHintRoutine = {};
  _hintTweenRoutine = {};
}

void MainController::Start() {
  // Shows the stored setting without firing the toggle's change handler.
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(Data::Sound);
  engine::Log::Info("Is league: " + std::to_string(Data::IsLeague));
  CardLogic::SortingByValue = true;

  table::Event("game_start");
  table::Event("game_start_type", "type", GameTypeName(Data::Type));
  if (!TableButtonHandler::FromTournament) {
    engine::Log::Info("Game Start Bet: " + std::to_string(Data::Bet));
    table::Event("game_start_bet", "bet", std::to_string(Data::Bet));
  }
  if (FirebaseController::Instance) FirebaseController::Instance->SendLevelStartEvent(1, std::to_string(Data::Level));

  // Bots and deck must exist before StartGame runs half a second later: DealCards gives up without
  // both bots or with too few cards.
  CreateBots();
  _touchLayerMask = engine::Physics2D::LayerBit(CardsLayer) | engine::Physics2D::LayerBit(TableLayer);
  _mainCamera = engine::Camera::main(*world());

  if (Canvas()) Canvas()->SetCanvas();
  spreadIndex = 0;
  roundCount = 0;
  if (Canvas()) Canvas()->SetBotNames();
  SetInitialButton();
  CreateDeck();
  engine::Screen::SetFullScreen(false);
  Invoke(0.5f, [this] { StartGame(); });
}

// ---------------------------------------------------------------- turn cycle

int MainController::Step() const { return ((turnCount % 4) + 4) % 4; }

// With either pile controller absent the answer is false, so a table not fully set up does not end
// the round.
bool MainController::NothingToDraw() const {
  return DeskCardsController::Instance && DiscardCardsController::Instance && PlayTable::State().NothingToDraw();
}

// Collects pointers to the areas' own lists, not copies, so use the result at once and do not keep
// it. An area without cards contributes an empty list.
std::vector<const std::vector<Card*>*> MainController::SetsOnTable() const {
  std::vector<const std::vector<Card*>*> sets;
  for (SpreadController* area : spreadCont)
    if (area) sets.push_back(&area->getCards());
  return sets;
}

bool MainController::NoHandCanEmpty() const {
  if (Data::Knock || !handCont || !bot1 || !bot2) return false;
  // Sizes go in seat order: player, bot 1, bot 2. The whole deck goes along with the sets, so that
  // the cards off the table can be told from those on it.
  const int hands[] = {static_cast<int>(handCont->cardsInHand.size()), static_cast<int>(bot1->BotHand.size()),
                       static_cast<int>(bot2->BotHand.size())};
  return TableState::NoHandCanEmpty(hands, _cardsholder, SetsOnTable());
}

// Sums the cards of all areas, so sets of 3 and 4 cards are noted as 7. NextStep calls it before
// TableStalled, so the stall check already knows what the last step laid down.
void MainController::NoteTableProgress() {
  int onTable = 0;
  for (const std::vector<Card*>* set : SetsOnTable()) onTable += static_cast<int>(set->size());
  PlayTable::State().NoteCardsOnTable(onTable);
}

bool MainController::TableStalled() const {
  return !Data::Knock && DeskCardsController::Instance && PlayTable::State().Stalled();
}

void MainController::NextStep() {
  if (gameEnded) return;
  // Stops a waiting or bobbing hint before the step changes; otherwise a draw hint could still
  // appear once the player has to throw.
  moveHintCardToInitialPosition(true);
  ++turnCount;
  ++roundCount;
  NoteTableProgress();
  const int step = Step();
  // The three endings are not tested in step 1: the player has just drawn and still owes a throw,
  // which changes both the hand and the discard pile. They are tested again on entering step 2.
  if (step != 1 && NothingToDraw()) {
    engine::Log::Info("Nothing left to draw: the round ends");
    if (roundCont) roundCont->EndRoundNothingToDraw();
    return;
  }
  if (step != 1 && NoHandCanEmpty()) {
    engine::Log::Info("No hand can run empty any more: the round ends");
    if (roundCont) roundCont->EndRoundNothingToDraw();
    return;
  }
  if (step != 1 && TableStalled()) {
    engine::Log::Info("Nothing has reached the table in two passes through the desk: the round ends");
    if (roundCont) roundCont->EndRoundNothingToDraw();
    return;
  }
  // For example, a turnCount raised from 5 to 6 gives step 2, so bot 1 plays.
  switch (step) {
    case 0:
      if (Data::Autohint) DrawCardAutoHint();
      table::Event("complete_round", "round", std::to_string(turnCount));
      table::Event("allocated_ram", "fc_false", std::to_string(engine::Device::MemoryInUseBytes()));
      if (Canvas()) Canvas()->SetActiveAvatar(0);
      EnableCardMovement();
      _canMoveCard = true;
      if (handCont) handCont->_isCardOutOfHand = true;
      break;
    case 1:
      table::Event("card_drawn");
      if (Data::Autohint) DropCardAutoHint();
      // The piles are switched off because the draw is done, while the hand's cards are made
      // active below for the throw.
      DisableCardMovement();
      if (Canvas()) Canvas()->SetSumHand();
      if (handCont) handCont->SetActiveHandCards(true);
      break;
    case 2:
      table::Event("Bot1_turn");
      // The selection is dropped so that no card picked in the player's steps stays chosen while
      // the bots play. Movement is allowed again in step 0.
      _currentCard = nullptr;
      _canMoveCard = false;
      DisableSpreadTable();
      if (Canvas()) {
        Canvas()->SetActiveAvatar(1);
        Canvas()->SetSumHand();
        Canvas()->SetSpread(false);
        Canvas()->SetKnocker(false);
      }
      if (handCont) handCont->SetActiveHandCards(false);
      DisableSpreadTable();
      if (bot1) bot1->OnBotTurn();
      break;
    case 3:
      table::Event("Bot2_turn");
      if (Canvas()) Canvas()->SetActiveAvatar(2);
      if (bot2) bot2->OnBotTurn();
      break;
  }
}

bool MainController::KnockCondition() const {
  return Data::Knock && handCont && TableState::MayKnock(handCont->DeadwoodsSum(), roundCount);
}

// The index test matters during the deal: a game that bot 1 opens may start with turnCount 1,
// which would read as the player's throw. index reaches DealtIndex, 16, when the first discard is
// turned up.
bool MainController::PlayersStep() const { return !gameEnded && index >= DealtIndex && Step() <= 1; }

std::string MainController::WhyNoKnock() const {
  return TableRefusals::WhyNoKnock({.turnCount = turnCount,
                                    .roundCount = roundCount,
                                    .total = handCont ? handCont->DeadwoodsSum() : 0,
                                    .playersStep = PlayersStep(),
                                    .roundOver = gameEnded});
}

// Uses the same two facts that ShowHandOptions lights the button by, so the explanation and the
// button agree.
std::string MainController::WhyNoSpread() const {
  return TableRefusals::WhyNoSpread(PlayersStep(), handCont && HasSet(handCont->dummyResult), gameEnded);
}

void MainController::ShowHandOptions() {
  if (!Canvas() || !handCont) return;
  const bool playing = PlayersStep();
  Canvas()->SetSpread(playing && HasSet(handCont->dummyResult));
  // Without knock mode the knock control is left alone, dark as SetInitialButton set it.
  if (Data::Knock) Canvas()->SetKnocker(playing && KnockCondition());
}

void MainController::EnableCardMovement() {
  // The desk first: rebuilding an empty desk lays the discard pile's top card
  // again, which would leave it untouchable.
  if (DeskCardsController::Instance) DeskCardsController::Instance->ActiveCard(true);
  if (DiscardCardsController::Instance) DiscardCardsController::Instance->ActiveCard(true);
  if (!Canvas() || !handCont) return;
  // These two lines can light a control but not darken it; a condition that fails leaves it as it
  // was.
  if (HasSet(handCont->dummyResult)) Canvas()->SetSpread(true);
  if (KnockCondition()) Canvas()->SetKnocker(true);
}

void MainController::DisableCardMovement() {
  if (DiscardCardsController::Instance) DiscardCardsController::Instance->ActiveCard(false);
  if (DeskCardsController::Instance) DeskCardsController::Instance->ActiveCard(false);
  if (!Canvas() || !handCont) return;
  // Unlike EnableCardMovement, this sets the controls both ways, so a button lit before the draw
  // goes dark if the new hand no longer supports it.
  if (Data::Knock) Canvas()->SetKnocker(KnockCondition());
  Canvas()->SetSpread(HasSet(handCont->dummyResult));
}

void MainController::SetInitialButton() {
  if (!Canvas()) return;
  Canvas()->SetSpread(false);
  Canvas()->SetKnocker(false);
}

// Hands out the areas in order and asks for another when they run out: with 4 areas and
// spreadIndex 4, a fifth is appended and returned, and spreadIndex becomes 5. On failure it
// returns null and leaves spreadIndex unchanged, so callers must check the result.
SpreadController* MainController::GetSpreadTable() {
  if (spreadIndex >= static_cast<int>(spreadCont.size())) {
    SpreadController* area = spreadAreas ? spreadAreas->AddArea() : nullptr;
    if (!area) {
      engine::Log::Error("MainController: no spread area left");
      return nullptr;
    }
    spreadCont.push_back(area);
  }
  return spreadCont[static_cast<size_t>(spreadIndex++)];
}

void MainController::AddCardToFollow(Card* card) {
  if (bot1) bot1->AddCardToFollow(card);
  if (bot2) bot2->AddCardToFollow(card);
}

void MainController::RemoveCardsFromFollow() {
  if (bot1) bot1->RemoveCardsFromFollow();
  if (bot2) bot2->RemoveCardsFromFollow();
}

void MainController::LevelUpAgent() {
  if (!bot1 || !bot2) return;
  // The bot with the lower level goes up; on a tie it is bot 1. This relies on AgentType values
  // being ordered from weak to strong.
  if (bot2->GetAgentType() < bot1->GetAgentType())
    bot2->LevelUpAgent();
  else
    bot1->LevelUpAgent();
}

void MainController::DisableSpreadTable() {
  for (SpreadController* area : spreadCont)
    if (area) area->SetActiveFrame(false);
}
