#include "table/TableRefusals.h"

#include "cards/Constants.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "ui/FloatingWarning.h"

namespace {

constexpr int Steps = 4;  // the turn cycle: player draws, player throws, bot 1, bot 2

int StepAt(int firstStep, int stepsSinceDeal) { return ((firstStep + stepsSinceDeal) % Steps + Steps) % Steps; }

// Knocking is open once the steps since the deal exceed the knock round count.
bool KnockOpenAt(int stepsSinceDeal) { return stepsSinceDeal > Constants::KnockRoundCount; }

}  // namespace

std::string TableRefusals::KnockOpensOnTurn(int playerTurn) {
  return "Knocking opens on your turn " + std::to_string(playerTurn);
}

int TableRefusals::PlayerTurnOf(int turnCount, int roundCount) {
  const int firstStep = turnCount - roundCount;
  int turns = 0;
  for (int i = 0; i <= roundCount; ++i)
    if (StepAt(firstStep, i) == 0) ++turns;
  return turns;
}

std::string TableRefusals::WhyNoKnock(const KnockState& s) {
  if (s.roundOver) return RoundOver;
  if (!s.playersStep) return NotYourTurn;
  if (!KnockOpenAt(s.roundCount)) {
    const int firstStep = s.turnCount - s.roundCount;
    // The first of the player's own steps at which knocking is open.
    for (int i = s.roundCount;; ++i) {
      const int step = StepAt(firstStep, i);
      if (step > 1 || !KnockOpenAt(i)) continue;
      const int turn = PlayerTurnOf(firstStep + i, i);
      return turn == PlayerTurnOf(s.turnCount, s.roundCount) ? KnockAfterDraw : KnockOpensOnTurn(turn);
    }
  }
  if (s.total >= Constants::KnockLimit) return KnockTotal;
  return {};
}

std::string TableRefusals::WhyNoSpread(bool playersStep, bool hasSet, bool roundOver) {
  if (roundOver) return RoundOver;
  if (!playersStep) return NotYourTurn;
  if (!hasSet) return NoSetToSpread;
  return {};
}

void TableRefusals::Refuse(const std::string& why, engine::Transform* shaken) {
  if (why.empty()) return;
  FloatingWarning::Say(why);
  if (!shaken) return;
  // A short "no" wobble that ends where it began.
  engine::Tween shake = engine::DoShakeRotation(shaken, 0.35f, {0, 0, 10}, 14, 0, true);
  if (shaken->gameObject()) shake.SetOwner(shaken->gameObject());
}
