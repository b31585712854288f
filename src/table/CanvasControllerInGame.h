#pragma once
// The overlay of the table scene: the three players' avatars, names and gold
// (or the tournament round), the room picture, the player's hand total, the
// cards left in the desk, the turn marker with its countdown ring, the
// spread, knock, sort and exit controls, the totals shown after a knock, the
// game-end panel and the result screens of a room game and of a tournament
// round. It only presents: the game controller, the piles, the hand and the
// round end decide when.
//
// Seats are numbered 0 (the player), 1 (bot 1) and 2 (bot 2).

#include <array>

#include "engine/Component.h"

namespace engine {
class World;
}

class CanvasControllerInGame : public engine::Component {
 public:
  static inline CanvasControllerInGame* Instance = nullptr;

  // Builds the whole overlay (canvas, labels, avatars, buttons, the sort
  // toggle, turn marker and ring, totals, game-end panel, both result
  // screens) into the running scene and returns its controller.
  static CanvasControllerInGame* Build(engine::World& world);

  void SetCanvas();
  void SetRoomImage();
  void SetBotNames();
  void SetSumHand();
  void SetSumHands(int sumBot1, int sumBot2, int sumPlayer, int winner);
  void CanvasKnockActive(bool enb);
  void SetActiveAvatar(int turn);
  void SetSpread(bool enb);
  void SetKnocker(bool enb);
  void SetRemainCard(int val);
  void EnableSortButton();
  void DisAbleButtons();
  void EnableButtons();
  void RoundEnd_2(bool isWin);
  void RoundEnd(const std::array<int, 3>& podium);
  void TournamentRoundEnd(const std::array<int, 3>& podium);
};
