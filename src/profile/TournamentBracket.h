#pragma once
// The tournament's bracket: four rounds of tables of three, one of them the
// player's. Rounds 1 and 2 stand for 9 tables of 27 players, round 3 for 3
// tables of 9, the final for the last table of 3. Each slot is one simulated
// player, known by its avatar index (its name is the bot-name entry with the
// same index). Only the player's table is played; every other table's winner
// is drawn when the bracket is made:
//
//   round  opponents   other tables (groups of 3)   their winners
//   1      0, 1        2-4 ... 23-25 (8 groups)     26-33 (group g -> 26 + g)
//   2      26, 27      28-30 ... 49-51 (8 groups)   52-59
//   3      52, 53      54-56, 57-59 (2 groups)      60, 61
//   4      60, 61      none                         -
//
// Slots 34-51 are 18 players who join in round 2 (the winners of the other
// round-1 brackets). Slots 0-25 and 34-51 hold distinct avatars; a winner's
// slot repeats an avatar of its group.

#include <array>

struct TournamentRoundRow {
  int round;
  int opponent1, opponent2;  // the player's table
  int firstGroupSlot;        // first slot of the other tables' groups
  int groupCount;            // other tables (groups of three)
  int firstWinnerSlot;       // where the groups' winners go (group g -> first + g)
  int knownSlots;            // slots 0 .. knownSlots - 1 are known while this round is played
};

class TournamentBracket {
 public:
  static constexpr int SlotCount = 62;
  static constexpr int RoundCount = 4;
  static constexpr int FinalRound = 4;
  static constexpr int GroupSize = 3;
  // Slots drawn fresh from the shuffled avatars: 0-25, and 34-51 from avatars 26-43.
  static constexpr int FirstRoundPlayers = 26;
  static constexpr int LateEntrantSlot = 34;
  static constexpr int LateEntrantCount = 18;
  // Distinct avatars a bracket needs.
  static constexpr int AvatarsNeeded = FirstRoundPlayers + LateEntrantCount;

  static constexpr std::array<TournamentRoundRow, RoundCount> Rounds{{
      {1, 0, 1, 2, 8, 26, 26},
      {2, 26, 27, 28, 8, 52, 52},
      {3, 52, 53, 54, 2, 60, 60},
      {4, 60, 61, 0, 0, SlotCount, SlotCount},
  }};

  static constexpr bool HasRound(int round) { return round >= 1 && round <= RoundCount; }
  static constexpr const TournamentRoundRow& Round(int round) { return Rounds[static_cast<size_t>(round - 1)]; }
};

static_assert(TournamentBracket::Round(1).firstWinnerSlot + TournamentBracket::Round(1).groupCount ==
                  TournamentBracket::LateEntrantSlot,
              "the late entrants follow the round-1 winners");
static_assert(TournamentBracket::Round(3).firstWinnerSlot + TournamentBracket::Round(3).groupCount ==
                  TournamentBracket::SlotCount,
              "the round-3 winners fill the last slots");
