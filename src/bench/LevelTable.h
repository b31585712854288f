#pragma once
// Three of the game's own bots at one table, headless: the table's turn order
// of every level (draw, spread every set, lay off every card that fits, the
// knock test, throw), with no pauses and no card flights, to measure how the
// levels of the ladder fare against each other. Cards are plain records, the
// piles a table state of their own (TableState) and the spread areas plain
// lists under the table's rules; the turn itself is the game's Bot code.
//
// A game deals five cards to each seat from a shuffled deck, turns up one
// discard and stacks the rest; the first seat is drawn at random. The knock
// test reads the experience count the run gives (the record's Level). The
// game ends when a bot knocks or empties its hand (the lowest total wins,
// ties to the lower seat), when nothing at all is left to draw (totals
// compared the same way), or without a winner after `turnCap` turns.

#include <array>
#include <cstdint>
#include <functional>

#include "bots/AgentType.h"

namespace AI {

struct LevelTableOptions {
  std::array<AgentType, 3> levels{AgentType::Medium, AgentType::Medium, AgentType::Medium};
  int levelCount = 6;  // the experience count the knock test reads
  bool knock = true;   // knocking allowed
  uint64_t seed = 0;
  long long games = 1000;
  long long firstGame = 0;
  int turnCap = 300;
};

struct LevelTableTotals {
  std::array<long long, 3> wins{};
  long long games = 0;
  long long withoutWinner = 0;
  long long turns = 0;
  void Add(const LevelTableTotals& other);
};

class LevelTable {
 public:
  // Plays the games; `progress` (optional) hears the games played so far.
  static LevelTableTotals Play(const LevelTableOptions& options,
                               const std::function<void(long long)>& progress = nullptr);
};

}  // namespace AI
