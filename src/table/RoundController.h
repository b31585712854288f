#pragma once
// The end of a round and its settlement. A game at the table is a single
// round: it ends when a seat's hand runs empty or, in knock mode, when a seat
// knocks. The three hand totals are compared and the lowest wins (the player
// wins every tie with a bot), and the round is settled at once: gold,
// experience and win counters, the bots' ladder, league points and hearts, or
// the progress of a tournament (the final's prize too), saved in full. So the
// result is on disk before anything shows it, and leaving the table at any
// moment after that, or the app being killed, neither loses nor repeats it.
// Then the bots show their cards, 2 s later the game-end panel opens, and
// when the player continues the result screen follows.
//
// Seats: 0 the player, 1 bot 1, 2 bot 2. When both bots have the same total
// below the player's, bot 1 wins and bot 2 is second.

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"

class RoundController : public engine::Component {
 public:
  static inline RoundController* Instance = nullptr;

  // Seats by rank: [0] the winner, [1] second, [2] third.
  std::array<int, 3> podium{0, 0, 0};

  // Captured when the round ends.
  int playerSum = 0;
  int bot1Sum = 0;
  int bot2Sum = 0;
  bool isPlayerWin = false;

  void Awake() override;
  void OnDestroy() override;

  // Ends the round (once): the knock button, the player's empty hand, a bot
  // that knocks or empties its hand.
  void EndRound();
  // Ends the round as a knock would (totals compared and shown), without the
  // knock animation or its sound: nothing is left to draw, or a table without
  // knocking can no longer end (MainController::NextStep).
  void EndRoundNothingToDraw();
  // The continue button of the game-end panel: the result screen 0.5 s later.
  void ShowResult();
  // Settles the ended round (once): a tournament round or a room or league game.
  void Settle();
  // Settles a room or league game (once) and shows its result screen.
  void SetBet();
  // Settles a tournament round (once) and shows its result screen.
  void SetTournamentRound();

  bool RoundEnded() const { return _ended; }
  // The game-end panel is up (the 2 s pause is over).
  bool PanelShown() const { return _panelShown; }
  // The player has continued from the game-end panel.
  bool ResultRequested() const { return _resultRequested; }
  bool Settled() const { return _settled; }
  // The result screen is up.
  bool ResultShown() const { return _resultShown; }

  // The podium for the totals of the player and the two bots (TableState's rule).
  static std::array<int, 3> Podium(int player, int b1, int b2);
  // The player's gold after a lost game is at least Economy::GoldFloor; the top-up is what the
  // menu animates. Returns true when it raised the gold.
  static bool TopUpGold();
  // A tournament game: the tournament flag is set and the game came from the tournament screen.
  static bool IsTournamentGame();
  // Counts the game on the table in the player's statistics (written with the settlement's or the
  // leaving's save): won or lost, a tournament round or a room or league game, and the prize of a
  // final won (0 for any other game).
  static void CountGame(bool won, bool tournament, int64_t finalPrize = 0);
  static constexpr int FinalRound = 4;

 private:
  void Finish(bool knockMode, bool knockAnimation);
  engine::Routine PauseRoutine(bool knockMode, bool knockSound);
  void BotWon();
  void SettleRoomOrLeague();
  void SettleTournamentRound();
  // The final is won: the prize is paid and the tournament is over. Returns the prize.
  static int64_t CloseWonTournament();
  bool _ended = false;
  bool _panelShown = false;
  bool _settled = false;
  bool _resultRequested = false;
  bool _resultShown = false;
  bool _tournament = false;  // a tournament game, as the round ended
  int64_t _finalPrize = 0;   // paid by this round's settlement

  static inline const bool _resetRegistered =
      engine::StaticState::Register("RoundController", [] { Instance = nullptr; });
};
