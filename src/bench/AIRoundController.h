#pragma once
// The bench's round end: the lowest of the three hand totals wins (ties to the
// lower seat, TableState's rule), the win is logged and counted in
// CountOfWin, and the game ends by loading the scene again.

#include <functional>

#include "engine/Component.h"
#include "engine/StaticState.h"

namespace AI {

class AIRoundController : public engine::Component {
 public:
  static inline AIRoundController* Instance = nullptr;

  AIRoundController();
  ~AIRoundController() override;

  void EndRound();
  void EndGame();

  // Games of this process that ended with a winner / without one (the cap),
  // and the turns they took: the bench's summary.
  static inline long long GamesWon = 0;
  static inline long long GamesWithoutWinner = 0;
  static inline long long TurnsPlayed = 0;
  // Called at every game end, before the scene is loaded again.
  static inline std::function<void()> GameEnded;

 private:
  static inline const bool _resetRegistered = engine::StaticState::Register("AIRoundController", [] {
    Instance = nullptr;
    GamesWon = GamesWithoutWinner = TurnsPlayed = 0;
    GameEnded = nullptr;
  });
};

}  // namespace AI
