// What the table says when it refuses a press on a dark KNOCK or SPREAD.
#include <gtest/gtest.h>

#include <string>

#include "table/TableRefusals.h"

namespace {

// Rows from bot 2's start show the limit: five steps into the round the draw must come first, and
// at six a total of 13 passes while 14 is refused. The last two rows have a total of 3, low enough
// to knock, so their refusals can only come from the turn or the round's end.
TEST(TableRefusals, AKnockIsRefusedWithItsReasonAndTheTurnItOpensOn) {
  // turnCount - roundCount is the step the round began with (0: the player's draw, 3: bot 2).
  const struct {
    const char* why;
    // In order: turnCount, roundCount, the hand's total, whether it is the player's step, and
    // whether the round is over.
    TableRefusals::KnockState state;
    std::string said;
  } cases[] = {
      {"first draw, player began", {0, 0, 9, true, false}, "Knocking opens on your turn 3"},
      {"second draw, player began", {4, 4, 9, true, false}, "Knocking opens on your turn 3"},
      {"second throw, player began", {5, 5, 9, true, false}, "Knocking opens on your turn 3"},
      {"first draw, bot 2 began", {4, 1, 9, true, false}, "Knocking opens on your turn 2"},
      {"second draw, bot 2 began: open once drawn", {8, 5, 9, true, false}, TableRefusals::KnockAfterDraw},
      {"open, total too high", {9, 6, 14, true, false}, TableRefusals::KnockTotal},
      {"open, total 13", {9, 6, 13, true, false}, ""},
      {"a bot is playing", {10, 7, 3, false, false}, TableRefusals::NotYourTurn},
      {"the round is over", {9, 6, 3, false, true}, TableRefusals::RoundOver},
  };
  for (const auto& c : cases) EXPECT_EQ(TableRefusals::WhyNoKnock(c.state), c.said) << c.why;
}

// The third row has two reasons to refuse, and the round's end must win over the turn.
TEST(TableRefusals, ASpreadIsRefusedWithItsReason) {
  const struct {
    bool playersStep, hasSet, roundOver;
    std::string said;
  } cases[] = {
      {true, false, false, TableRefusals::NoSetToSpread},
      {false, true, false, TableRefusals::NotYourTurn},
      {false, true, true, TableRefusals::RoundOver},
      {true, true, false, ""},
  };
  // The flags print as digits, so a failure in the third row ends in 011.
  for (const auto& c : cases)
    EXPECT_EQ(TableRefusals::WhyNoSpread(c.playersStep, c.hasSet, c.roundOver), c.said)
        << c.playersStep << c.hasSet << c.roundOver;
}

}  // namespace
