#pragma once
// The bonus panel's seven day slots (this object's children, in order) and
// its claim button. A claimed day shows the claimed picture (the 7th day its
// long one) and its tick (the slot's second child); the slot of the next
// claim glows (its third child). A claim marks its day with a shake and
// schedules the reminder for 24 hours later.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {
class Transform;
}

class DailyBonusController : public engine::Component {
 public:
  static constexpr int SlotCount = 7;
  static constexpr float ShakeSeconds = 0.5f;

  std::vector<engine::Transform*> _dailyBonusTransforms;
  engine::SpritePtr _dailyBonusActive;      // a claimed day 1-6
  engine::SpritePtr dailyBonusLongActive;   // the claimed 7th day
  engine::SpritePtr dailyBonusWaiting;      // a day 1-6 not claimed yet
  engine::SpritePtr dailyBonusLongWaiting;  // the 7th day not claimed yet

  void Awake() override;
  void Start() override;

  // The panel's claim button.
  void ClaimDailyBonusButton();
  // Marks slot `dailyBonus` (0-based) as claimed, with a shake.
  void SetDailyBonus(int dailyBonus);
  // Every slot as the streak stands: claimed below its day, waiting from it on.
  void ShowStreak();

 private:
  void ShowSlot(int index, bool claimed);
  std::vector<engine::Vector3> _restPositions;  // where each slot sits between shakes
};
