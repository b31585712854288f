#pragma once
// What the menu plays when the player comes back from a game, or is handed
// gold in the menu: the gold counter counts up to the gold won and the level
// bar fills with the wins not shown yet (a level reached is announced). The
// record is already up to date; only the show waits.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"

class MenuRewards : public engine::Component {
 public:
  static constexpr float CountSeconds = 1.2f;
  static constexpr float FillSeconds = 1.0f;

  static inline MenuRewards* Instance = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Counts `addGold` into the gold label and plays `winCount` wins onto the level bar.
  void Spawn(int64_t addGold, int winCount);
  // Reward sequences still playing.
  int Playing() const { return _playing; }

 private:
  void CountGold(int64_t addGold);
  engine::Routine CountGoldAfterTheVideo(int64_t addGold);
  void FillLevel(int winCount);
  int _playing = 0;
};
