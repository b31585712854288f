#pragma once
// What a bot's turn needs of the table it sits at: the two piles, the shared
// spread areas, the turn-step counter and the two ways a turn ends. At the
// game's table these are the game controller, the piles and the round
// controller (SceneBotTable); the headless level-against-level table gives
// plain card lists instead, so the very same turn code plays both.

#include <span>

class Card;

class BotTable {
 public:
  virtual ~BotTable() = default;

  // The discard pile: its top (none when empty), its size, taking the top,
  // and throwing a card onto it face up (every follow memory takes note).
  virtual Card* DiscardTop() = 0;
  virtual int DiscardCount() = 0;
  virtual Card* DrawDiscard() = 0;
  virtual void ThrowCard(Card* card) = 0;
  // The desk's top card, taken (the desk rebuilds itself from the discard
  // pile when it runs out); none when nothing can be drawn.
  virtual Card* DrawDesk() = 0;

  // The spread areas in their fixed order.
  virtual int SpreadAreaCount() = 0;
  virtual bool CheckCard(int area, Card* card) = 0;
  // Lays a card off onto an area that accepts it (face up).
  virtual void LayOff(int area, Card* card) = 0;
  // Lays a new set on the next free spread area (face up); false when no
  // area is left (the cards then stay in the hand).
  virtual bool SpreadSet(std::span<Card* const> set) = 0;

  // Turn steps taken since the deal (the knock test reads it).
  virtual int RoundCount() = 0;
  virtual void NextStep() = 0;
  virtual void EndRound() = 0;
  // Ends the round because nothing at all is left to draw.
  virtual void EndRoundNothingToDraw() { EndRound(); }
};
