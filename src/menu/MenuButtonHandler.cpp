/*
 * Carries out what the menu's buttons ask for, mostly by changing the static Data record, writing
 * it to the store and passing the work on to other controllers. OpenCenterPanel checks the room
 * that CanvasController has on show before the bet panel appears, and LoadPlaySet fits the slider
 * to that same room. SetLeagueOrScene has to be called before PlayLeagueOrScene, which reads the
 * stored word to choose the kind of game. The other controllers are reached through their Instance
 * pointers, which are tested first, so a scene without one of them skips that step.
 */
#include "menu/MenuButtonHandler.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/CanvasController.h"
#include "menu/FingerTracking.h"
#include "menu/KnockController.h"
#include "menu/MainMenuController.h"
#include "profile/BetRooms.h"
#include "profile/Data.h"
#include "profile/Economy.h"
#include "profile/StoreKeys.h"
#include "services/FirebaseController.h"
#include "services/SoundManager.h"
#include "table/ScenePanels.h"
#include "table/TableButtonHandler.h"
#include "ui/FloatingWarning.h"

using namespace engine;

namespace {

// This is checked while compiling, so BetRooms::At and both figures must stay constant
// expressions.
static_assert(BetRooms::At(0).betMin == Data::MinimumBet, "the record's smallest bet is the bronze room's");

// The little bounce a panel gives when it opens.
void PunchFirstChild(GameObject* panel) {
  // The first child is punched and not the panel itself, so the panel's own scale stays as it was;
  // a panel without children has nothing to bounce.
  if (panel->transform()->childCount() == 0) return;
  DoPunchScale(panel->transform()->GetChild(0), {0.04f, 0.04f, 0.04f}, 0.3f, 1, 0);
}

// Gives null for a missing root or too few children, so callers test the result before they
// animate it.
Widget* ChildWidget(GameObject* root, int index) {
  if (!root || root->transform()->childCount() <= index) return nullptr;
  return root->transform()->GetChild(index)->gameObject()->GetComponent<Widget>();
}

}  // namespace

void MenuButtonHandler::Awake() {
  // The second handler leaves Instance alone, so callers keep reaching the first one.
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void MenuButtonHandler::OnDestroy() {
  // A duplicate that removed itself also comes through here, and the comparison keeps it from
  // clearing the live handler's pointer.
  if (Instance == this) Instance = nullptr;
}

void MenuButtonHandler::OpenPanel(GameObject* panel) { ScenePanels::Open(panel); }

void MenuButtonHandler::ClosePanel(GameObject* panel) { ScenePanels::Close(panel); }

void MenuButtonHandler::CloseCenterPanel(GameObject* panel) { ClosePanel(panel); }

void MenuButtonHandler::OpenCenterPanel(GameObject* panel) {
  if (!panel) return;
  FirebaseController::Event("click", "open", panel->name);
  if (panel->name == "Play") {
    // Level is tested before gold, and each refusal returns before the panel is activated, so a
    // locked room never shows its bet panel.
    int room = CanvasController::ChipBasedRoomIndex;
    int minimum = CanvasController::CalculateLevelLimit(room);
    if (CanvasController::CalculatedLevel < minimum) {
      SoundManager::Play("lock");
      FloatingWarning::Say("You need to be at least level " + std::to_string(minimum) + " to play in this room!");
      if (CanvasController::Instance) CanvasController::Instance->shakeLock();
      return;
    }
    if (BetRooms::Has(room)) {
      const BetRoom& entered = BetRooms::At(room);
      // A room with an entry price of zero does not turn the player away for lack of gold but tops
      // it up. In the other rooms, holding exactly the entry price is enough.
      if (entered.entryGold == 0) {
        if (Data::PlayerBet < Economy::GoldFloor) TopUpAtTheBronzeDoor();
      } else if (Data::PlayerBet < entered.entryGold) {
        SoundManager::Play("lock");
        FloatingWarning::Say("You don't have enough gold to play in this room!");
        return;
      }
      FirebaseController::Event("choose_room", "room", entered.analyticsName);
    }
  }
  if (panel->name != "Shopp") SoundManager::Play("button");
  panel->SetActive(true);
  ScenePanels::Show(panel);
  PunchFirstChild(panel);
  // "Play" is a scene name here, while above it is the name of the bet panel.
  if (world() && world()->activeSceneName() == "Play") ScenePanels::SetTablePanelOpen(true);
}

void MenuButtonHandler::TopUpAtTheBronzeDoor() {
  // The difference must be taken before the balance is overwritten, or it would come out as zero.
  // With a floor of 50 and 20 in hand, 30 is added and shown. The caller has already checked that
  // the balance is below the floor.
  const int64_t added = Economy::GoldFloor - Data::PlayerBet;
  Data::PlayerBet = Economy::GoldFloor;
  Data::SetPlayerBet();
  if (world()) world()->store().Flush();
  if (CanvasController::Instance) CanvasController::Instance->ShowGoldChange(added);
}

void MenuButtonHandler::SetLeagueOrScene(const std::string& leagueOrScene) { _leagueOrScene = leagueOrScene; }

void MenuButtonHandler::PlayLeagueOrScene() {
  // Cleared for both kinds of game, before either one starts.
  Data::EarnGold = 0;
  if (_leagueOrScene == "league") {
    if (PlayLeague)
      PlayLeague();
    else
      Log::Warning("A league game was asked for, but there is no league in this build");
    return;
  }
  if (TableButtonHandler::Instance) TableButtonHandler::Instance->PlayScene();
}

void MenuButtonHandler::ShowHowManyWinsLeftToLevelUp() {
  int wins = CanvasController::WinLeftToLevelUp(Data::Level);
  FloatingWarning::Say("You need to win " + std::to_string(wins) + " more " + (wins > 1 ? "games" : "game") +
                       " to level up!");
}

void MenuButtonHandler::OpenEarnPanel(GameObject* panel) {
  if (!panel) return;
  SoundManager::Play("button");
  // Tested before the panel is activated, so without a network the player gets the warning and the
  // panel stays shut.
  if (!Device::IsNetworkReachable()) {
    FloatingWarning::Say("No internet connection");
    FirebaseController::Event("click" + panel->name + " but internet not reachable");
    return;
  }
  panel->SetActive(true);
  ScenePanels::Show(panel);
  PunchFirstChild(panel);
  if (GameObject* watch = world()->FindWithTag("Watch"))
    if (auto* button = watch->GetComponent<Button>()) button->interactable = false;
  // On the first opening this switches the watch button on again at once. On later ones the loop
  // is already running, and the button stays off until its next round, about half a second at
  // most.
  EarnGold();
}

void MenuButtonHandler::EarnGold() {
  FirebaseController::Event("click", "type", "Watch&Earn");
  if (_watchRefreshRunning) return;  // one refresh loop is enough
  // Nothing in this class lowers the flag again, because the loop it stands for has no end.
  // Without it, each opening of the panel would start one more loop.
  _watchRefreshRunning = true;
  EnableWatchButton();
}

void MenuButtonHandler::EnableWatchButton() {
  // The button is looked up by its tag in each round, so a round that finds none does nothing and
  // the loop goes on.
  if (GameObject* watch = world()->FindWithTag("Watch"))
    if (auto* button = watch->GetComponent<Button>()) button->interactable = true;
  Invoke(0.5f, [this] { EnableWatchButton(); });
}

void MenuButtonHandler::LoadPlaySet(Slider* slider) {
  if (!slider) return;
  slider->SetValue(static_cast<float>(Data::Bet));
  if (MainMenuController::Instance) MainMenuController::Instance->SetBet(static_cast<float>(Data::Bet));
  if (KnockController::Instance) KnockController::Instance->SetButtonImage();
  int room = CanvasController::ChipBasedRoomIndex;
  Log::Info("Room index: " + std::to_string(room));
  if (!BetRooms::Has(room)) return;
  const BetRoom& chosen = BetRooms::At(room);
  float low = static_cast<float>(chosen.betMin), high = static_cast<float>(chosen.betMax);
  // Widen first, so the range never turns inside out on the way.
  if (low > slider->maxValue()) {
    // From a range of 10 to 100 up to 200 to 1000, setting the minimum first would put 200 above
    // the old maximum of 100.
    slider->SetMaxValue(high);
    slider->SetMinValue(low);
  } else {
    // From 200 to 1000 down to 10 to 100, the minimum goes first, since a maximum of 100 would
    // fall below the old minimum of 200.
    slider->SetMinValue(low);
    slider->SetMaxValue(high);
  }
}

void MenuButtonHandler::onSoundButtonPressed(GameObject* soundButton) {
  FirebaseController::Event("click", "open", "settings");
  SoundManager::Play("button");
  _soundcount = _soundcount == 0 ? 1 : 0;
  // The parts are found by position: the back is child 0, the switches are 1 and 3 and the wheel
  // is 5, so the order of the children must not change.
  if (!soundButton || soundButton->transform()->childCount() < 6) return;
  const bool expand = _soundcount == 1;
  // A quick second press can come while the last movement still runs; without the kill, two
  // sequences would pull at the same widgets.
  if (_soundSequence) _soundSequence.Kill();
  _soundSequence = MakeSequence(*world());
  _soundSequence.SetOwner(soundButton).SetAutoKill(false);
  Widget* back = ChildWidget(soundButton, 0);
  Widget* second = ChildWidget(soundButton, 1);
  Widget* fourth = ChildWidget(soundButton, 3);
  Transform* wheel = soundButton->transform()->GetChild(5);
  // The switches' labels show only while the drop-down is open.
  for (Widget* toggle : {second, fourth})
    if (Transform* caption = toggle ? toggle->transform()->Find("Caption") : nullptr)
      caption->gameObject()->SetActive(expand);
  // Joined tweens run side by side. Folded, the three switches all rest at -75; open, they stand
  // 145 apart at -240, -385 and -530, and the back grows from 150 to 600 to hold them.
  if (back) _soundSequence.Join(DoSize(back, {back->size.x, expand ? 600.0f : 150.0f}, 0.8f));
  // The game speed switch rides under the back, below the hint switch.
  if (back && back->transform()->childCount() > 0)
    _soundSequence.Join(DoLocalMoveY(back->transform()->GetChild(0), expand ? -530.0f : -75.0f, 0.8f));
  if (second) _soundSequence.Join(DoLocalMoveY(second->transform(), expand ? -385.0f : -75.0f, 0.8f));
  if (fourth) _soundSequence.Join(DoLocalMoveY(fourth->transform(), expand ? -240.0f : -75.0f, 0.4f));
  // The start angle is read once, before the tween. From 0, opening passes -180 at t = 0.5 and
  // ends at -360, which looks the same as the start.
  Vector3 from = wheel->localEulerAngles();
  float target = expand ? -360.0f : 360.0f;
  // Whole turns: the angle is interpolated here so the wheel really spins round.
  _soundSequence.Join(DoFloat(
                          soundButton, wheel, [] { return 0.0f; },
                          [wheel, from, target](float t) {
                            wheel->SetLocalEulerAngles({from.x, from.y, from.z + (target - from.z) * t});
                          },
                          1.0f, 0.8f)
                          .SetEase(Ease::OutExpo));
}

void MenuButtonHandler::ToggleSound() {
  // The setting changes before the click is played, so the click is asked for under the new
  // setting.
  Data::Sound = !Data::Sound;
  world()->store().SetInt(StoreKeys::Sound, Data::Sound ? 1 : 0);
  world()->store().Flush();
  SoundManager::Play("button");
}

void MenuButtonHandler::ToggleAutohint() {
  Data::Autohint = !Data::Autohint;
  world()->store().SetInt(StoreKeys::Autohint, Data::Autohint ? 1 : 0);
  world()->store().Flush();
  SoundManager::Play("button");
}

void MenuButtonHandler::MoveToggle(GameObject* other) {
  if (!other) return;
  // Data::Knock is only read here, so it must already hold the new choice when this is called. The
  // knob then slides to 65 left for knock or 65 right for spread.
  DoLocalMoveX(other->transform(), Data::Knock ? -65.0f : 65.0f, 0.2f).SetEase(Ease::Linear);
}

void MenuButtonHandler::Save(GameObject* panel) {
  if (!panel) return;
  FirebaseController::Event("save", "type", panel->name);
  // Without a panel the method has already returned, so neither the closing nor the write to the
  // database takes place.
  ClosePanel(panel);
  Data::SetDB();
}

void MenuButtonHandler::EnableFingerTrack(GameObject* panel) {
  if (!panel) return;
  // A panel with no FingerTracking below it is left as it is. Being static, this and its
  // counterpart work without a live handler.
  if (auto* tracker = panel->GetComponentInChildren<FingerTracking>(true)) tracker->SetEnabled(true);
}

void MenuButtonHandler::DisableFingerTrack(GameObject* panel) {
  if (!panel) return;
  if (auto* tracker = panel->GetComponentInChildren<FingerTracking>(true)) tracker->SetEnabled(false);
}

void MenuButtonHandler::NextRound() {
  if (TableButtonHandler::Instance) TableButtonHandler::Instance->NextRound();
}
