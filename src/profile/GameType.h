#pragma once
// The table's mode, chosen in the menu: with knocking a round may end when a
// seat knocks with a low hand; without it a round ends only with an empty hand.

enum class GameType : int {
  Knock = 0,   // knocking allowed
  Spread = 1,  // a round ends only when a hand runs empty
};

inline const char* GameTypeName(GameType type) { return type == GameType::Spread ? "Spread" : "Knock"; }
