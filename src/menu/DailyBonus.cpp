/*
 * Drives the menu's bonus button from the stored streak. Waking loads the streak and puts the
 * button at its start position, starting refreshes its look and slides it up, and each frame
 * compares the cached availability with the clock. Opening the panel refreshes before the panel
 * shows, while a claim pays first and refreshes after. The component that owns the streak is
 * reached through the static Instance.
 */
#include "menu/DailyBonus.h"

#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/MenuButtonHandler.h"
#include "profile/Data.h"
#include "services/FirebaseController.h"

using namespace engine;

namespace {
DateTime Now(const World* w) { return w ? const_cast<World*>(w)->clock().Now() : Clock().Now(); }
}  // namespace

void DailyBonus::Awake() {
  // A second copy leaves before it touches the streak, so one live component holds it.
  if (Instance && IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
  _dailyBonusButton = gameObject()->GetComponent<Button>();
  transform()->SetLocalPosition(_startPosition);
  _streak.Load(world()->store(), Now(world()));
}

void DailyBonus::OnDestroy() {
  // A duplicate that destroyed itself in Awake must not clear the pointer to the live one.
  if (Instance == this) Instance = nullptr;
}

void DailyBonus::Start() {
  CheckDailyBonusButton();
  DoLocalMoveY(transform(), EndPosition, SlideSeconds).SetEase(Ease::Linear);
}

void DailyBonus::Update() {
  // The next claim opened (or the clock went back) while the menu is on show.
  DateTime now = Now(world());
  if (_available != _streak.IsAvailable(now) || _streak.NextClaim() > now + DailyBonusStreak::ClaimEvery)
    CheckDailyBonusButton();
}

bool DailyBonus::IsAvailable() const { return _streak.IsAvailable(Now(world())); }

void DailyBonus::CheckDailyBonusButton() {
  KeyValueStore& store = world()->store();
  DateTime now = Now(world());
  // The repair comes before the availability check, so the cached flag describes the repaired
  // streak. One reading of the clock serves all the steps.
  _streak.Repair(store, now);
  _available = _streak.IsAvailable(now);
  if (claimButton) claimButton->interactable = _available;
  for (UiImage* image : gameObject()->GetComponentsInChildren<UiImage>(true))
    image->color = _available ? Available : Unavailable;
  _streak.BreakIfMissed(store, now);
}

int64_t DailyBonus::ClaimDailyBonus() {
  int64_t gold = _streak.Claim(world()->store(), Now(world()));
  if (gold > 0) {
    Data::EarnGoldWithAnimation(gold);
    if (FirebaseController::Instance)
      FirebaseController::Instance->SendCustomEvent("daily_bonus_claimed", "daily_bonus", std::to_string(gold),
                                                    FirebaseController::NoDouble, _streak.Day());
  }
  // Runs even when nothing was paid, so the button agrees with the streak after a refused claim
  // too.
  CheckDailyBonusButton();
  return gold;
}

void DailyBonus::OpenDailyBonusPanel() {
  if (!dailyBonusPanel) return;
  CheckDailyBonusButton();
  if (onPanelOpened) onPanelOpened();
  if (MenuButtonHandler::Instance)
    MenuButtonHandler::Instance->OpenPanel(dailyBonusPanel);
  else if (auto* group = dailyBonusPanel->GetComponent<PanelGroup>())
    group->Show();
}

void DailyBonus::CloseDailyBonusPanel() {
  if (!dailyBonusPanel) return;
  if (MenuButtonHandler::Instance)
    MenuButtonHandler::Instance->ClosePanel(dailyBonusPanel);
  else if (auto* group = dailyBonusPanel->GetComponent<PanelGroup>())
    group->Hide();
}

void DailyBonus::CloseDailyBonus() { CloseDailyBonusPanel(); }
