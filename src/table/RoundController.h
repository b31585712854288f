#pragma once
// The end of a round and its settlement. A game at the table is a single
// round: it ends when a seat's hand runs empty or, in knock mode, when a seat
// knocks. The three hand totals are compared and the lowest wins (the player
// wins every tie with a bot); the bots show their cards and 2 s later the
// game-end panel opens. When the player continues, the round is settled:
// gold, experience and win counters, the bots' ladder, league points and
// hearts, or the progress of a tournament.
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
  // The continue button of the game-end panel: settles 0.5 s later.
  void ShowResult();
  // Settles a room or league game.
  void SetBet();
  // Settles a tournament round.
  void SetTournamentRound();

  bool RoundEnded() const { return _ended; }
  // The game-end panel is up (the 2 s pause is over).
  bool PanelShown() const { return _panelShown; }
  // The player has continued from the game-end panel.
  bool ResultRequested() const { return _resultRequested; }
  bool Settled() const { return _settled; }

  // The podium for the totals of the player and the two bots.
  static std::array<int, 3> Podium(int player, int b1, int b2);
  // The player's gold after a lost game is at least 50; the top-up is what the
  // menu animates. Returns true when it raised the gold.
  static bool TopUpGold();
  // A tournament game: the tournament flag is set and the game came from the tournament screen.
  static bool IsTournamentGame();

 private:
  void Finish(bool knockMode, bool knockAnimation);
  engine::Routine PauseRoutine(bool knockMode, bool knockSound);
  void BotWon();
  bool _ended = false;
  bool _panelShown = false;
  bool _settled = false;
  bool _resultRequested = false;

  static inline const bool _resetRegistered =
      engine::StaticState::Register("RoundController", [] { Instance = nullptr; });
};
