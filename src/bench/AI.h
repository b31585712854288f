#pragma once
// The self-play bench: three bots play one game of the table against each
// other, with no human seat, no pauses and no card flights, and the winner is
// counted in the record's CountOfWin. A run seats an Easy "Bot1", a Hard
// "Bot2" and an Expert "Bot3" in a random order, deals as the table does (0.5 s
// after the start, one card every 0.2 s), and then plays the whole game inside
// one call of the turn loop; the game ends when a bot knocks or empties its
// hand, or without a winner after 30 cycles (88 turns). Then the scene is
// loaded again and the next game starts.
//
// The bench plays on the table's rules (TableState): its piles are the
// bench scene's table state, its spread areas the game's (SpreadController),
// made as they are needed so a game never runs out of them.

#include <array>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/StaticState.h"

class Card;
class SpreadController;
class TableState;

namespace engine {
class Transform;
}

namespace AI {

class AIBot;

class AI : public engine::Component {
 public:
  static inline AI* Instance = nullptr;

  // Asked when a bench scene starts: true to play a game now. The driver of a
  // run (BenchRun) seeds the game here; without a hook nothing starts by itself.
  static inline std::function<bool()> StartHook;
  static constexpr int RoundCountCap = 30;

  std::array<AIBot*, 3> bots{};  // turn order
  std::vector<SpreadController*> spreadCont;
  engine::Transform* spreadAreas = nullptr;  // parent of the spread areas
  bool endGame = false;
  std::vector<Card*> _cards;  // the working deck during the deal
  int index = 0;              // deal step, 0..15
  int handCount = 0;          // turns played
  int spreadIndex = 0;        // next spread area to hand out
  int roundCount = 0;         // cycles of three turns started

  // The bench scene's table (one bench scene at a time): its desk and discard
  // pile, which AIDeskCardsController and AIDiscardCardsController hold, and
  // every discard remembered by the three bots. Emptied when the bench
  // controller wakes.
  static TableState& Table();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Sets up one game and starts it 0.5 s later.
  void AIRun();
  void StartGame();
  void DealCards();
  void MoveCards();
  // The turn loop: the whole game in one call.
  void NextStep();
  void AddCardToFollow(Card* card);
  void RemoveCardsFromFollow();
  // The next spread area (a new one when all are in use).
  SpreadController* GetSpreadTable();

 private:
  SpreadController* MakeSpreadArea();
  static inline const bool _resetRegistered = engine::StaticState::Register("AI", [] {
    Instance = nullptr;
    StartHook = nullptr;
  });
};

}  // namespace AI
