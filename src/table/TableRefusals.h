#pragma once
// Why the table refuses what the player just tried, in the words the warning
// line shows: a dark KNOCK or SPREAD pressed, a card thrown before drawing, a
// card dropped on a set it does not fit. Each refusal is said once, on the
// warning line, and the refused card or button gives a small shake.

#include <string>

namespace engine {
class Transform;
}

struct TableRefusals {
  static constexpr const char* DrawFirst = "Draw a card first";
  static constexpr const char* NotYourTurn = "Wait for your turn";
  static constexpr const char* KnockTotal = "Knock needs a total of 13 or less";
  static constexpr const char* KnockAfterDraw = "Knocking opens once you draw";
  static constexpr const char* NoSetToSpread = "No complete set in your hand to lay down";
  static constexpr const char* FitsNoSpread = "That card fits no set on the table";
  static constexpr const char* RoundOver = "The round is over";

  // "Knocking opens on your turn 3".
  static std::string KnockOpensOnTurn(int playerTurn);

  // Where the table stands for the player's knock: the turn counter and the
  // steps since the deal (as the game controller counts them), the player's
  // hand total and whether the player may act now.
  struct KnockState {
    int turnCount = 0;
    int roundCount = 0;
    int total = 0;
    bool playersStep = false;
    bool roundOver = false;
  };
  // Why the player may not knock now; empty when the knock is allowed.
  static std::string WhyNoKnock(const KnockState& state);
  // Why SPREAD does nothing now; empty when it would lay a set.
  static std::string WhyNoSpread(bool playersStep, bool hasSet, bool roundOver);
  // The player's turns begun since the deal, the one in progress included.
  static int PlayerTurnOf(int turnCount, int roundCount);

  // Says `why` on the warning line and shakes `shaken` (may be null).
  static void Refuse(const std::string& why, engine::Transform* shaken);
};
