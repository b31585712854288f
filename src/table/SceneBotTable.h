#pragma once
// The game's table as a bot sees it: the table's piles (PlayTable), drawn
// from and thrown on through their views, the game controller's spread
// areas, turn-step counter and turn cycle, and the round controller of the
// running scene.

#include "bots/BotTable.h"

class SceneBotTable final : public BotTable {
 public:
  static SceneBotTable& Shared();

  Card* DiscardTop() override;
  int DiscardCount() override;
  Card* DrawDiscard() override;
  void ThrowCard(Card* card) override;
  Card* DrawDesk() override;
  int SpreadAreaCount() override;
  bool CheckCard(int area, Card* card) override;
  void LayOff(int area, Card* card) override;
  bool SpreadSet(std::span<Card* const> set) override;
  int RoundCount() override;
  void NextStep() override;
  void EndRound() override;
  void EndRoundNothingToDraw() override;
};
