#include "bench/AIRoundController.h"

#include <array>
#include <string>

#include "bench/AI.h"
#include "bench/AIBot.h"
#include "bench/AILogger.h"
#include "bench/BenchDeck.h"
#include "cards/TableState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "profile/Data.h"

namespace AI {

AIRoundController::AIRoundController() { Instance = this; }

AIRoundController::~AIRoundController() {
  if (Instance == this) Instance = nullptr;
}

void AIRoundController::EndRound() {
  AI* ai = AI::Instance;
  if (!ai || ai->endGame) return;
  ai->endGame = true;
  std::array<int, 3> totals{};
  for (size_t seat = 0; seat < totals.size(); ++seat) totals[seat] = ai->bots[seat]->TotalHand();
  AIBot* bot = ai->bots[static_cast<size_t>(TableState::Winner(totals))];
  const char* level = AgentTypeName(bot->AgentType);
  if (AILogger::Instance) AILogger::Instance->Log(bot->Name, level, "win");
  engine::Log::Info(bot->Name + " " + level + " win");
  std::vector<int64_t>& row = Data::CountOfWin[bot->Name];
  if (row.size() < static_cast<size_t>(AgentTypeCount)) row.resize(AgentTypeCount, 0);
  ++row[static_cast<size_t>(bot->AgentType)];
  ++GamesWon;
  TurnsPlayed += ai->handCount + 1;  // the winner's turn is still running
  EndGame();
}

void AIRoundController::EndGame() {
  AI* ai = AI::Instance;
  if (ai && !ai->endGame) {
    // The cap: the loop's counter already counts every turn played.
    ai->endGame = true;
    ++GamesWithoutWinner;
    TurnsPlayed += ai->handCount;
  }
  if (AILogger::Instance) AILogger::Instance->Log("game_end");
  engine::World* w = world();
  if (!w) return;
  w->tweens().KillAll();
  BenchDeck::Collect(*w);
  if (GameEnded) GameEnded();
  w->LoadScene(w->activeSceneName());
}

}  // namespace AI
