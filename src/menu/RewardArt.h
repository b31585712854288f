#pragma once
// The pictures of the menu's rewards, drawn by code in the menu's style on
// first use and cached: the experience orb, the darkening behind a reward
// show, the daily bonus button (a wrapped gift), the day slots of the bonus
// panel (waiting, claimed, the long 7th day in both states, the slot of the
// next claim) and the tick of a claimed day. The flying coin is the gold
// counter's own coin (IconArt "Coin").

#include "engine/Resources.h"

class RewardArt {
 public:
  static engine::SpritePtr Orb();
  static engine::SpritePtr Darkening();
  static engine::SpritePtr BonusButton();
  static engine::SpritePtr DaySlot(bool claimed);
  static engine::SpritePtr LongDaySlot(bool claimed);
  static engine::SpritePtr NextDayGlow(bool longSlot);
  static engine::SpritePtr Tick();
  static engine::SpritePtr Chest();  // the 7th day's prize
  static void ClearCache();
};
