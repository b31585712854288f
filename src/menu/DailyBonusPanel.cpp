/*
 * Builds the daily bonus panel and the button that opens it, and wires them together. The slots
 * are made first, then the controller that paints them, then the claim button, the countdown and
 * the menu button carrying DailyBonus. Presses reach the streak through DailyBonus, and opening
 * the panel makes the controller repaint the slots. The countdown label reads the same streak each
 * frame.
 */
#include "menu/DailyBonusPanel.h"

#include <string>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/DailyBonus.h"
#include "menu/DailyBonusController.h"
#include "menu/MenuButtonHandler.h"
#include "menu/MenuWidgets.h"
#include "menu/RewardArt.h"
#include "profile/DailyBonusStreak.h"
#include "table/IconArt.h"

using namespace engine;

namespace mainmenu {

namespace {

// The button's holder, left of the title: the button's local Y 628 puts it
// level with the title (530 above the middle).
constexpr Vector2 HolderAt{-440, -100};

// "Next bonus in 23:59:59" while no claim is open.
class NextClaimLabel : public Component {
 public:
  Text* label = nullptr;
  void Update() override {
    DailyBonus* bonus = DailyBonus::Instance;
    if (!label || !bonus) return;
    DateTime now = world()->clock().Now();
    std::string text;
    if (!bonus->Streak().IsAvailable(now)) {
      TimeSpan left = bonus->Streak().NextClaim() - now;
      // The started second counts as a whole one, so the text doesn't show 00:00:00 while the
      // claim is still closed: 3661.5 seconds left gives 3662, shown as 01:01:02. Hours are not
      // wrapped into days.
      int64_t seconds = left.Ticks() / TimeSpan::TicksPerSecond + 1;
      auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
      text = "Next bonus in " + two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
    }
    // The text is written only when it changed, about once a second. It stays empty while a claim
    // is open, which also clears the last countdown.
    if (label->text != text) label->text = text;
  }
};

// Builds one slot in its waiting look. The controller finds the tick and the glow by child
// position, so a new child must go inside Reward or after the existing three.
void Slot(World& w, Transform* days, int index, Vector2 at) {
  const bool longSlot = index == DailyBonusController::SlotCount - 1;
  Vector2 size = longSlot ? Vector2{720, 240} : Vector2{220, 260};
  GameObject* slot = Node(w, days, "Day" + std::to_string(index + 1), size, at);
  auto* face = slot->AddComponent<UiImage>();
  face->sprite = longSlot ? RewardArt::LongDaySlot(false) : RewardArt::DaySlot(false);
  face->raycastTarget = false;
  // Children by position: 0 what the day pays, 1 the tick, 2 the next claim's glow.
  GameObject* reward = Stretch(w, slot->transform(), "Reward");
  Transform* r = reward->transform();
  // Slots count from 0 but GoldForDay counts days from 1.
  const std::string gold = std::to_string(DailyBonusStreak::GoldForDay(index + 1));
  if (longSlot) {
    Label(w, r, "Day", "Day 7", {300, 70}, {-200, 50}, 54, Color::White());
    Picture(w, r, "Coin", IconArt::Get("Coin"), {70, 70}, {-300, -40});
    Label(w, r, "Gold", gold, {220, 70}, {-135, -40}, 56, Color::White(), true, TextAlign::Left);
    Picture(w, r, "Chest", RewardArt::Chest(), {220, 180}, {200, 0});
  } else {
    Label(w, r, "Day", "Day " + std::to_string(index + 1), {200, 60}, {0, 88}, 40, Color::White());
    Picture(w, r, "Coin", IconArt::Get("Coin"), {100, 100}, {0, 10});
    Label(w, r, "Gold", gold, {200, 60}, {0, -76}, 44, Color::White());
  }
  // Sits near the lower right corner: at (70, -86) in a 220 by 260 slot and at (320, -76) in the
  // long one. It starts hidden until the controller marks the day.
  Picture(w, slot->transform(), "Tick", RewardArt::Tick(), {84, 84}, {size.x / 2 - 40, -size.y / 2 + 44})
      ->gameObject()
      ->SetActive(false);
  // The glow reaches 15 units past each edge of a short slot and 20 past the long one.
  Vector2 glow = longSlot ? Vector2{760, 280} : Vector2{250, 290};
  Picture(w, slot->transform(), "Next", RewardArt::NextDayGlow(longSlot), glow, {0, 0})->gameObject()->SetActive(false);
}

}  // namespace

DailyBonus* BuildDailyBonus(World& w, Transform* safeArea, Transform* canvasRoot, GameObject* rooms) {
  // The panel.
  GameObject* frame = nullptr;
  GameObject* panel = CenterPanel(w, canvasRoot, "DailyBonus", IconArt::Get("PanelSmall"), {900, 1360}, &frame);
  Transform* f = frame->transform();
  Label(w, f, "Title", "Daily bonus", {800, 90}, {0, 580}, 66, Gold);
  Label(w, f, "Caption", "Come back every day: the gold doubles!", {800, 60}, {0, 505}, 36, Cream, false);
  GameObject* days = Node(w, f, "Days", {860, 900}, {0, 40});
  // Columns fall at X -250, 0 and 250, the first three slots at Y 290 and the rest at Y 10: slot 4
  // lands at (0, 10).
  for (int i = 0; i < DailyBonusController::SlotCount - 1; ++i)
    Slot(w, days->transform(), i, {static_cast<float>(i % 3 - 1) * 250, i < 3 ? 290.0f : 10.0f});
  // Made last, so its child index is 6, the one the controller treats as the long slot.
  Slot(w, days->transform(), DailyBonusController::SlotCount - 1, {0, -270});
  // The controller goes on after all seven slots exist, because its Awake records the children it
  // finds and does not look again.
  auto* controller = days->AddComponent<DailyBonusController>();
  controller->_dailyBonusActive = RewardArt::DaySlot(true);
  controller->dailyBonusLongActive = RewardArt::LongDaySlot(true);
  controller->dailyBonusWaiting = RewardArt::DaySlot(false);
  controller->dailyBonusLongWaiting = RewardArt::LongDaySlot(false);

  Button* claim = TextButton(
      w, f, "BonusClaim", "Green", "CLAIM", {440, 140}, {0, -525},
      [controller] { controller->ClaimDailyBonusButton(); }, 60);
  Text* next = Label(w, f, "NextClaim", "", {800, 50}, {0, -405}, 34, Cream, false);
  next->gameObject()->AddComponent<NextClaimLabel>()->label = next;

  // The button beside the title.
  GameObject* holder = Node(w, safeArea, "DailyBonusHolder", {10, 10}, HolderAt);
  Button* button =
      MakeButton(w, holder->transform(), "DailyBonusButton", RewardArt::BonusButton(), {170, 170}, {0, 460}, [] {
        if (DailyBonus::Instance) DailyBonus::Instance->OpenDailyBonusPanel();
      });
  Label(w, button->transform(), "Label", "Bonus", {200, 50}, {0, -96}, 36, Color::White());
  auto* bonus = button->gameObject()->AddComponent<DailyBonus>();
  bonus->dailyBonusPanel = panel;
  bonus->claimButton = claim;
  // The streak may have changed since the slots were last painted, so they are repainted at each
  // opening, after DailyBonus has refreshed it.
  bonus->onPanelOpened = [controller] { controller->ShowStreak(); };

  // Closing turns the rooms' finger tracking back on, the counterpart of the listener below that
  // turns it off when the button is pressed.
  CloseButton(w, f, {390, 620}, [rooms] {
    if (DailyBonus::Instance) DailyBonus::Instance->CloseDailyBonusPanel();
    MenuButtonHandler::EnableFingerTrack(rooms);
  });
  // While the panel is open the rooms' carousel stays still.
  button->onClick.AddListener([rooms] { MenuButtonHandler::DisableFingerTrack(rooms); });
  return bonus;
}

}  // namespace mainmenu
