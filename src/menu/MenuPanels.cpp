/*
 * Builds the menu's two pop-up panels and wires their controls to the game. Each builder starts
 * from CenterPanel, which hands back a hidden panel and its frame, fills the frame with widgets
 * and ends with a close button tied to the rooms' carousel. In the bet panel, a slider move goes
 * first to the menu controller and then to the labels, which read the stored bet back from Data.
 * The button actions look their singletons up when pressed, so a panel can be built before those
 * exist.
 */
#include "menu/MenuPanels.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/CanvasController.h"
#include "menu/KnockController.h"
#include "menu/MainMenuController.h"
#include "menu/MenuArt.h"
#include "menu/MenuButtonHandler.h"
#include "menu/MenuWidgets.h"
#include "profile/BetRooms.h"
#include "profile/Data.h"
#include "profile/Economy.h"
#include "services/AdMost.h"
#include "table/IconArt.h"

using namespace engine;

namespace mainmenu {

namespace {

// The knock/spread switch: the first child chooses knock games (a seat may knock
// with a low hand), the second spread games (a round ends only with an empty hand).
void BuildKnockSwitch(World& w, Transform* frame) {
  // The two mode calls below create the buttons in child order, so swapping them would swap which
  // child means knock.
  GameObject* holder = Node(w, frame, "KnockSwitch", {760, 200}, {0, -150});
  holder->AddComponent<KnockController>();
  auto mode = [&](const char* name, const char* caption, float x, std::function<void()> choose) {
    Button* b = MakeButton(w, holder->transform(), name, nullptr, {150, 150}, {x, 10}, std::move(choose));
    // MakeButton gives a button without a sprite a fully transparent image; white makes it show
    // again.
    b->gameObject()->GetComponent<UiImage>()->color = Color::White();
    Label(w, b->transform(), "Caption", caption, {240, 60}, {0, -100}, 38, Cream);
  };
  mode("KnockModeButton", "Knock", -120, [] {
    if (KnockController::Instance) KnockController::Instance->KnockActive();
  });
  mode("SpreadModeButton", "Spread", 120, [] {
    if (KnockController::Instance) KnockController::Instance->KnockPassive();
  });
}

}  // namespace

// Labels may be null, but the slider must be set whenever a range label is. The pot comes from
// Data::Bet and not from the slider, so the bet has to be stored before this is called. The casts
// drop the decimals: 50.0 is shown as "50".
void RefreshBetLabels(const BetPanel& b) {
  if (b.minLabel) b.minLabel->text = std::to_string(static_cast<int64_t>(b.slider->minValue()));
  if (b.maxLabel) b.maxLabel->text = std::to_string(static_cast<int64_t>(b.slider->maxValue()));
  if (b.pot) b.pot->text = "Winner takes " + std::to_string(Economy::PotOf(Data::Bet));
  if (b.title) b.title->text = CanvasController::RoomName(CanvasController::ChipBasedRoomIndex);
}

BetPanel BuildBetPanel(World& w, Transform* canvasRoot, MainMenuController* menu, GameObject* rooms) {
  BetPanel b;
  GameObject* frame = nullptr;
  b.panel = CenterPanel(w, canvasRoot, "Play", IconArt::Get("PanelSmall"), {940, 1040}, &frame);
  Transform* f = frame->transform();
  const BetRoom& first = BetRooms::At(0);  // until a room is chosen
  b.title = Label(w, f, "Title", first.name, {800, 90}, {0, 405}, 64, Gold);
  Label(w, f, "Caption", "Choose your bet", {800, 60}, {0, 340}, 40, Cream, false);
  Picture(w, f, "Coin", IconArt::Get("Coin"), {100, 100}, {-170, 240});
  // The controller gets this label to write to; until it does, the label shows the fixed text
  // "50".
  menu->bet = Label(w, f, "Bet", "50", {400, 110}, {40, 240}, 88, Color::White());

  GameObject* sliderObject = Node(w, f, "BetSlider", {700, 60}, {0, 120});
  Picture(w, sliderObject->transform(), "Track",
          MenuArt::Rounded(700, 40, 20, Color::Rgb(30, 10, 60), Color::Rgb(60, 30, 110)), {700, 40}, {0, 0});
  GameObject* fill = Node(w, sliderObject->transform(), "Fill", {0, 40}, {0, 0});
  // With the pivot at the left middle, the fill keeps its left edge in place as its width grows
  // from 0.
  fill->GetComponent<Widget>()->pivot = {0, 0.5f};
  fill->AddComponent<UiImage>()->sprite =
      MenuArt::Rounded(700, 40, 20, Color::Rgb(255, 226, 120), Color::Rgb(236, 150, 30));
  fill->GetComponent<UiImage>()->raycastTarget = false;
  GameObject* handle = Node(w, sliderObject->transform(), "Handle", {80, 80}, {0, 0});
  handle->AddComponent<UiImage>()->sprite = MenuArt::Knob();
  handle->GetComponent<UiImage>()->raycastTarget = false;
  // Track, fill and handle all let touches through, so this invisible image over the whole 700 by
  // 60 area is what the slider is pressed on.
  auto* hit = sliderObject->AddComponent<UiImage>();
  hit->color = Color::Rgb(0, 0, 0, 0);
  b.slider = sliderObject->AddComponent<Slider>();
  b.slider->targetGraphic = hit;
  b.slider->fillRect = fill->GetComponent<Widget>();
  b.slider->handleRect = handle->GetComponent<Widget>();
  b.slider->SetWholeNumbers(true);
  // The range is set before the listener is added below, so building the panel does not call
  // SetBet.
  b.slider->SetMinValue(static_cast<float>(first.betMin));
  b.slider->SetMaxValue(static_cast<float>(first.betMax));
  b.minLabel =
      Label(w, f, "Min", std::to_string(first.betMin), {300, 50}, {-240, 60}, 34, Cream, false, TextAlign::Left);
  b.maxLabel =
      Label(w, f, "Max", std::to_string(first.betMax), {300, 50}, {240, 60}, 34, Cream, false, TextAlign::Right);
  // Stays empty until RefreshBetLabels first runs.
  b.pot = Label(w, f, "Pot", "", {800, 60}, {0, -10}, 40, Gold);

  BuildKnockSwitch(w, f);

  // The listener outlives this function, so it keeps its own copy of the pointers. The copy must
  // be taken after the last label is made, or it would hold nulls.
  BetPanel copy = b;
  b.slider->onValueChanged.AddListener([menu, copy](float value) {
    // SetBet comes first because the pot label is worked out from the stored bet.
    menu->SetBet(value);
    RefreshBetLabels(copy);
  });
  TextButton(
      w, f, "PlayButton", "Green", "PLAY", {460, 140}, {0, -390},
      [] {
        if (Buttons()) Buttons()->PlayLeagueOrScene();
      },
      64);
  // A 110 button centred at (410, 460) reaches 465 and 515, which leaves 5 pixels inside the
  // frame's half size of 470 by 520.
  PanelCloseButton(w, f, {410, 460}, b.panel, rooms);
  return b;
}

// Returns the panel still hidden, with the frame as its child. The caller opens it.
GameObject* BuildEarnPanel(World& w, Transform* canvasRoot, GameObject* rooms) {
  GameObject* frame = nullptr;
  GameObject* panel = CenterPanel(w, canvasRoot, "EarnGold", IconArt::Get("PanelSmall"), {900, 760}, &frame);
  Transform* f = frame->transform();
  Label(w, f, "Title", "Free gold", {800, 90}, {0, 280}, 66, Gold);
  // The coins overlap: the large one spans -190 to 10 across, the small one -20 to 140.
  Icon(w, f, "Coin", {200, 200}, {-90, 120});
  Icon(w, f, "Coin", {160, 160}, {60, 90});
  Label(w, f, "Text", "Watch a short video and get " + std::to_string(AdMost::GoldReward) + " gold!", {760, 130},
        {0, -60}, 44, Cream, false);
  Button* watch = TextButton(
      w, f, "Watch", "Orange", "WATCH", {440, 140}, {0, -230},
      [] {
        // Without the ad service the press does nothing. No gold is added here; the press only
        // names "gold" and then asks for the video.
        if (!AdMost::Instance) return;
        AdMost::Instance->What("gold");
        AdMost::Instance->LoadRewardedVideo();
      },
      60);
  watch->gameObject()->tag = "Watch";
  PanelCloseButton(w, f, {390, 320}, panel, rooms);
  return panel;
}

}  // namespace mainmenu
