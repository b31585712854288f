#pragma once
// The menu's daily bonus button and its claim (the rule and the stored
// streak are DailyBonusStreak's). The button slides in from local (0, 460)
// to Y 628 as the menu starts; it is white while a claim is available and
// grey otherwise, and opens the bonus panel. A claim pays through
// Data::EarnGoldWithAnimation (the coins fly into the counter) and reports
// "daily_bonus_claimed". The button lights up by itself when the next claim
// opens while the menu is on show.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/StaticState.h"
#include "profile/DailyBonusStreak.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class DailyBonus : public engine::Component {
 public:
  static constexpr float EndPosition = 628;
  static constexpr float SlideSeconds = 1;
  static constexpr engine::Color Available = engine::Color(1, 1, 1, 1);
  static constexpr engine::Color Unavailable = engine::Color(0.5f, 0.5f, 0.5f, 1);

  static inline DailyBonus* Instance = nullptr;

  engine::GameObject* dailyBonusPanel = nullptr;
  engine::Button* claimButton = nullptr;
  engine::Button* _dailyBonusButton = nullptr;  // found on this object when it wakes
  engine::Vector3 _startPosition{0, 460, 0};
  // The panel's own refresh when it opens (set by the panel's slots).
  std::function<void()> onPanelOpened;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void CheckDailyBonusButton();
  // Gives the gold paid, 0 when no claim was available.
  int64_t ClaimDailyBonus();
  void OpenDailyBonusPanel();
  void CloseDailyBonusPanel();
  void CloseDailyBonus();

  int Day() const { return _streak.Day(); }
  bool IsAvailable() const;
  const DailyBonusStreak& Streak() const { return _streak; }

 private:
  DailyBonusStreak _streak;
  bool _available = false;

  static inline const bool _resetRegistered = engine::StaticState::Register("DailyBonus", [] { Instance = nullptr; });
};
