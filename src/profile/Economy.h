#pragma once
// The numbers of the game's economy in one place: what a new profile starts
// with, the gold floor every way out of a game keeps the player above, the pot
// of a table and the tournament's prize. The rooms' entry gold and bet ranges
// are in BetRooms.h.

#include <cstdint>

class Economy {
 public:
  // A new profile's gold and its bets until the player chooses others.
  static constexpr int64_t StartingGold = 1000;
  static constexpr int64_t StartingBet = 50;
  static constexpr int64_t StartingTournamentBet = 500;

  // Gold below this is raised to it: on entering the first room, on starting a
  // game with no gold, after a lost game and on leaving a game early.
  static constexpr int64_t GoldFloor = 50;
  // Leaving a game early raises gold to the floor only when it is at least this.
  static constexpr int64_t LeaveTopUpLowest = -10000;

  // Each seat puts in one bet; the winner takes the pot.
  static constexpr int64_t PotBets = 3;
  static constexpr int64_t PotOf(int64_t bet) { return PotBets * bet; }

  // A tournament is won for this many times its bet.
  static constexpr int64_t TournamentPrizeBets = 25;
  static constexpr int64_t TournamentPrizeOf(int64_t bet) { return TournamentPrizeBets * bet; }
  // A lost tournament round may be played again after a video this many times per tournament.
  static constexpr int TournamentContinues = 3;
  // The tournament's entry bets: tiers 1, 2 and 3 are one, two and four times a
  // base; the base is 200 up to 4800 gold, above that a sixteenth of the gold
  // rounded down to the hundred.
  static constexpr int64_t TournamentBaseBet = 200;
  static constexpr int64_t TournamentBaseUpTo = 4800;
  static constexpr int64_t TournamentBaseShare = 16;
};
