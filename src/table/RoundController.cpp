/*
 * Takes a finished round from its last move to the result screen. Finish freezes the table, takes
 * the totals, settles and saves, then starts the pause after which the game-end panel opens;
 * ShowResult later leads to the result screen. Each stage has its own flag, so repeated calls do
 * not pay, count or show anything twice. The stake, the prize and the kind of game are read from
 * the shared Data fields, which must still describe this game when the settlement runs.
 */
#include "table/RoundController.h"

#include <string>

#include "bots/Bot.h"
#include "cards/TableState.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "profile/Economy.h"
#include "profile/GameStatistics.h"
#include "profile/StoreKeys.h"
#include "table/CanvasControllerInGame.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/TableButtonHandler.h"
#include "table/TableServices.h"
#include "table/WinAnims.h"
#include "ui/FingerAnimation.h"

namespace {

CanvasControllerInGame* Canvas() { return CanvasControllerInGame::Instance; }
MainController* Main() { return MainController::Instance; }

void LevelEnd(const char* success) {
  if (FirebaseController::Instance)
    FirebaseController::Instance->SendLevelEndEvent(2, std::to_string(Data::Level), success);
}

void LevelUp() {
  if (FirebaseController::Instance) FirebaseController::Instance->SendLevelUpEvent(1, "", Data::Level);
}

}  // namespace

void RoundController::Awake() {
  // A second controller removes itself and leaves Instance with the first.
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void RoundController::OnDestroy() {
  // The check keeps a duplicate that is being destroyed from clearing the pointer to the live
  // controller.
  if (Instance == this) Instance = nullptr;
}

bool RoundController::IsTournamentGame() { return Data::IsTournament == 1 && TableButtonHandler::FromTournament; }

// Reads the bet, the pot and the league flag as they stand, so call it before they change for
// another game. With a bet of 100 and a pot of 300, a win counts 200 gold and 300 pot, and a loss
// counts -100 gold and no pot.
void RoundController::CountGame(bool won, bool tournament, int64_t finalPrize) {
  engine::World* w = engine::World::Current();
  if (!w) return;
  GameOutcome game;
  game.won = won;
  game.knock = Data::Knock;
  if (tournament) {
    // The entry was counted when the player joined; only the final pays.
    game.place = GameOutcome::Place::Tournament;
    game.gold = finalPrize;
    game.potWon = finalPrize;
    game.tournamentWon = finalPrize > 0;
  } else {
    game.place = Data::IsLeague == 1 ? GameOutcome::Place::League : GameOutcome::Place::Room;
    game.room = Data::RoomIndex;
    game.gold = won ? Data::TotalBet - Data::Bet : -Data::Bet;
    game.potWon = won ? Data::TotalBet : 0;
  }
  GameStatistics::GameEnded(w->store(), game);
}

std::array<int, 3> RoundController::Podium(int p, int b1, int b2) { return TableState::Podium(p, b1, b2); }

// Overwrites EarnGold instead of adding to it: a player 40 below the floor ends with EarnGold 40,
// whatever it held before.
bool RoundController::TopUpGold() {
  if (Data::PlayerBet >= Economy::GoldFloor) return false;
  Data::EarnGold = Economy::GoldFloor - Data::PlayerBet;
  Data::PlayerBet = Economy::GoldFloor;
  return true;
}

void RoundController::EndRound() {
  if (_ended) return;
  // On a table without knocking, the round ends with neither the animation nor the totals on the
  // panel.
  Finish(Data::Knock, Data::Knock);
}

void RoundController::EndRoundNothingToDraw() {
  if (_ended) return;
  Finish(true, false);
}

void RoundController::Finish(bool knockMode, bool knockAnimation) {
  // Set before anything else, so an end reported again by one of the calls below returns at once.
  _ended = true;
  // Taken now: winning the final closes the tournament before its screen shows.
  _tournament = IsTournamentGame();
  table::Event("end_round");
  MainController* main = Main();
  if (main) {
    main->moveHintCardToInitialPosition(true);
    // The totals are taken now: nothing may move until the result is shown.
    main->gameEnded = true;
    main->_canMoveCard = false;
    // Nothing invites a move any more: the piles' fingers and highlights go,
    // before the knock drum or the totals are drawn where they were.
    main->DisableSpreadTable();
  }
  if (auto* desk = DeskCardsController::Instance)
    FingerAnimation::Invite(desk->_cardActive, desk->_fingerAnimation, false);
  if (auto* pile = DiscardCardsController::Instance)
    FingerAnimation::Invite(pile->_cardActive, pile->_fingerAnimation, false);
  playerSum = HandController::Instance ? HandController::Instance->DeadwoodsSum() : 0;
  bot1Sum = main && main->bot1 ? main->bot1->TotalHand() : 0;
  bot2Sum = main && main->bot2 ? main->bot2->TotalHand() : 0;
  podium = Podium(playerSum, bot1Sum, bot2Sum);
  // Seat 0 is the player.
  isPlayerWin = podium[0] == 0;

  if (knockAnimation) {
    engine::Log::Info("knock ile kazanıldı animasyon gelcek.");
    if (WinAnims::Instance) WinAnims::Instance->KnockAnim();
  }
  if (Canvas()) {
    Canvas()->finalTotals = {playerSum, bot1Sum, bot2Sum};
    Canvas()->SetSumHand();  // the player's total as taken above
    Canvas()->RoundOver();
  }
  if (main && main->bot1) main->bot1->ShowCards();
  if (main && main->bot2) main->bot2->ShowCards();
  if (main && main->onHandsRevealed) main->onHandsRevealed(*main);
  // The outcome is known: it is settled and on disk before any panel shows it.
  Settle();
  // Started after the settlement, so a scene that goes away during the pause loses only the
  // screens.
  StartRoutine(PauseRoutine(knockMode, knockAnimation));
}

// Everything here is display and table state; the outcome was fixed in Finish. The controllers are
// looked up again after the wait, as they may have gone in the meantime.
engine::Routine RoundController::PauseRoutine(bool knockMode, bool knockSound) {
  co_await engine::WaitSeconds{2};
  engine::Log::Info(" 2 saniye beklendi, win ekranı geldi.");
  table::Sound("Round_End");
  if (Canvas()) Canvas()->RoundEnd_2(isPlayerWin);
  if (MainController* main = Main()) main->gameEnded = true;
  if (DeskCardsController::Instance) DeskCardsController::Instance->ActiveCard(false);
  if (DiscardCardsController::Instance) DiscardCardsController::Instance->ActiveCard(false);
  Data::CountOfGame += 1;
  // A round that ended with nothing to draw comes here with knockMode true and knockSound false:
  // the totals are shown, but silently.
  if (knockMode) {
    if (knockSound) table::Sound("Knock_Sound");
    if (Canvas()) Canvas()->SetSumHands(bot1Sum, bot2Sum, playerSum, podium[0]);
  }
  _panelShown = true;
}

void RoundController::ShowResult() {
  // Ignores a call before the round has ended and a second press of the button.
  if (!_ended || _resultRequested) return;
  _resultRequested = true;
  table::Event("show_result");
  // Uses the kind of game kept by Finish, because winning the final has already called
  // ClearTournament by now.
  if (_tournament)
    Invoke(0.5f, [this] { SetTournamentRound(); });
  else
    Invoke(0.5f, [this] { SetBet(); });
}

// Called when the player has lost, so the winner is seat 1 or 2.
void RoundController::BotWon() {
  MainController* main = Main();
  Bot* winner = main ? (podium[0] == 1 ? main->bot1 : main->bot2) : nullptr;
  if (!winner) return;
  winner->LevelDownAgent();
  // The agent type is read after LevelDownAgent, so the event carries the type the bot is left
  // with.
  table::Event(winner->Name, AgentTypeName(winner->GetAgentType()), "win");
}

void RoundController::Settle() {
  if (_tournament)
    SettleTournamentRound();
  else
    SettleRoomOrLeague();
}

// The win adds the whole pot to PlayerBet, while EarnGold takes the net change: with a bet of 100,
// a pot of 300 and EarnGold at 0, PlayerBet rises by 300 and EarnGold becomes 200. A loss takes
// the bet from EarnGold and not from PlayerBet.
void RoundController::SettleRoomOrLeague() {
  if (_settled) return;
  _settled = true;
  if (isPlayerWin) {
    if (Main()) Main()->LevelUpAgent();
    LevelEnd("success");
    Data::PlayerBet += Data::TotalBet;
    Data::winCount += 1;
    Data::Level += 1;
    Data::EarnGold = Data::TotalBet + Data::EarnGold - Data::Bet;
    Data::VersionWinCount += 1;
    LevelUp();
    if (Data::IsLeague == 1 && Data::Instance) {
      Data::Instance->IncreasePlayerPoint();
      Data::Instance->UpdateLeaguePointsDict();
      table::Event("league_match_won");
    }
  } else {
    Data::EarnGold -= Data::Bet;
    // Has to follow the subtraction: when the gold is topped up, EarnGold is replaced by the
    // amount added.
    TopUpGold();
    LevelEnd("fails");
    BotWon();
    if (Data::IsLeague == 1) {
      if (Data::Instance) Data::Instance->UpdateLeaguePointsDict();
      Data::LeagueHearts -= 1;
      table::Event("league_match_lost");
    }
  }
  table::Event("user_bet", "bet", std::to_string(Data::PlayerBet));
  CountGame(isPlayerWin, false);
  // Last, so that the save includes the gold, the counters, the league changes and the statistics
  // made above.
  Data::SetDB();
}

// No pot is paid for a single round; gold moves only through the final's prize or the top-up after
// a loss.
void RoundController::SettleTournamentRound() {
  if (_settled) return;
  _settled = true;
  if (isPlayerWin) {
    if (Main()) Main()->LevelUpAgent();
    LevelEnd("success");
    Data::Level += 1;
    Data::VersionWinCount += 1;
    Data::TournamentRound += 1;
    // Won: nothing is at stake until the next round's table opens (written with the save below).
    if (engine::World* w = engine::World::Current()) w->store().SetInt(StoreKeys::TournamentRoundInPlay, 0);
    LevelUp();
    // The round number was raised just above, so winning round 4 makes it 5, which is past
    // FinalRound.
    if (Data::TournamentRound > FinalRound) _finalPrize = CloseWonTournament();
  } else {
    TopUpGold();
    LevelEnd("fails");
    BotWon();
  }
  // _finalPrize is still 0 unless this win closed the tournament.
  CountGame(isPlayerWin, true, _finalPrize);
  Data::SetDB();
}

int64_t RoundController::CloseWonTournament() {
  Data::tournamentsWon += 1;
  // Worked out before ClearTournament runs, so the amount cannot depend on what that call resets.
  const int64_t prize = Economy::TournamentPrizeOf(Data::TournamentBet);
  Data::PlayerBet += prize;
  Data::EarnGold = prize;
  Data::winCount = 1;
  TableButtonHandler::ClearTournament();
  const char* how = Data::Knock ? "with_knock" : "with_spread";
  table::Event("tournament_end", "win", how);
  table::Event("tournament_bet", "win", std::to_string(prize));
  table::Event("tournaments_won", "amount", std::to_string(Data::tournamentsWon));
  return prize;
}

void RoundController::SetBet() {
  // Returns at once when Finish has already settled the game; it matters only if this method is
  // called on its own.
  SettleRoomOrLeague();
  if (_resultShown) return;
  _resultShown = true;
  if (isPlayerWin) table::Sound("Game_Won");
  if (Canvas()) Canvas()->RoundEnd(podium);
}

void RoundController::SetTournamentRound() {
  SettleTournamentRound();
  if (_resultShown) return;
  // Guards the screen separately from the settlement, which is normally done long before this
  // point.
  _resultShown = true;
  if (isPlayerWin) table::Sound("Game_Won");
  if (Canvas()) Canvas()->TournamentRoundEnd(podium, _finalPrize);
}
