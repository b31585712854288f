/*
 * Shows the streak on the panel's day slots and passes claims on to DailyBonus. Waking records the
 * child slots and their positions, and ShowStreak then repaints them from the current day. A paid
 * claim shakes its slot, repaints the row and sets the reminder, in that order.
 */
#include "menu/DailyBonusController.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/DailyBonus.h"
#include "services/Notification.h"

using namespace engine;

void DailyBonusController::Awake() {
  // A slot's place among the children is its index everywhere below, and both lists share it.
  _dailyBonusTransforms.clear();
  _restPositions.clear();
  for (Transform* child : transform()->children()) {
    _dailyBonusTransforms.push_back(child);
    _restPositions.push_back(child->localPosition());
  }
}

void DailyBonusController::Start() { ShowStreak(); }

void DailyBonusController::ShowStreak() {
  // Day 3 marks slots 0 to 2 as claimed and lights slot 3; day 7 marks all seven and lights slot
  // 6. With no DailyBonus the day is 0, so the first slot is lit.
  int day = DailyBonus::Instance ? DailyBonus::Instance->Day() : 0;
  for (int i = 0; i < static_cast<int>(_dailyBonusTransforms.size()); ++i) ShowSlot(i, i < day);
  // The slot the next claim marks: the next day, or the 7th again once the streak is full.
  int next = day < SlotCount ? day : SlotCount - 1;
  for (int i = 0; i < static_cast<int>(_dailyBonusTransforms.size()); ++i)
    if (Transform* slot = _dailyBonusTransforms[static_cast<size_t>(i)]; slot->childCount() > 2)
      slot->GetChild(2)->gameObject()->SetActive(i == next);
}

void DailyBonusController::ShowSlot(int index, bool claimed) {
  if (index < 0 || index >= static_cast<int>(_dailyBonusTransforms.size())) return;
  Transform* slot = _dailyBonusTransforms[static_cast<size_t>(index)];
  bool longSlot = index == SlotCount - 1;
  if (auto* image = slot->gameObject()->GetComponent<UiImage>()) {
    SpritePtr sprite = claimed ? (longSlot ? dailyBonusLongActive : _dailyBonusActive)
                               : (longSlot ? dailyBonusLongWaiting : dailyBonusWaiting);
    // A picture that was not set leaves the slot's current one in place.
    if (sprite) image->sprite = sprite;
  }
  if (slot->childCount() > 1) slot->GetChild(1)->gameObject()->SetActive(claimed);
}

void DailyBonusController::ClaimDailyBonusButton() {
  DailyBonus* bonus = DailyBonus::Instance;
  if (!bonus || bonus->ClaimDailyBonus() <= 0) return;
  // Day() is read after the claim and counts from 1, so the first day's claim marks slot 0.
  SetDailyBonus(bonus->Day() - 1);
  ShowStreak();
  if (Notification::Instance) Notification::Instance->SetNotification();
}

void DailyBonusController::SetDailyBonus(int dailyBonus) {
  if (dailyBonus < 0 || dailyBonus >= static_cast<int>(_dailyBonusTransforms.size())) return;
  ShowSlot(dailyBonus, true);
  Transform* slot = _dailyBonusTransforms[static_cast<size_t>(dailyBonus)];
  // A shake cut short could leave the slot off its place, so it returns to rest before the next
  // one starts.
  world()->tweens().KillTweensOf(slot);
  slot->SetLocalPosition(_restPositions[static_cast<size_t>(dailyBonus)]);
  DoShakePosition(slot, ShakeSeconds, {5, 5, 5}, 20, 10, true, true);
}
