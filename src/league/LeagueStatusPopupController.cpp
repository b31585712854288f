/*
 * Shows the rank popup once per run, or holds it back while a season's result is unclaimed.
 * ShowPopup is the single way in: it ends at once if the popup was already shown, and turns to
 * WaitForSeason if the reward is still open. SeasonResolved later picks up that wait, either
 * through a routine that lets the menu finish its show or directly.
 */
#include "league/LeagueStatusPopupController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "profile/Data.h"

using namespace engine;

void LeagueStatusPopupController::Awake() { Instance = this; }

void LeagueStatusPopupController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LeagueStatusPopupController::SeasonResultOpened() {
  if (Instance) Instance->WaitForSeason();
}

void LeagueStatusPopupController::SeasonResolved() {
  // Does nothing unless a wait was recorded, so a popup already shown and closed does not return
  // after the season.
  if (!Instance || !Instance->_waitingForSeason) return;
  if (Instance->IsActiveAndEnabled()) {
    Instance->StartRoutine(Instance->ShowWhenTheMenuIsFree());
    return;
  }
  // Switched off: no routine can wait, so it opens now.
  Instance->_waitingForSeason = false;
  Instance->ShowPopup();
}

bool LeagueStatusPopupController::IsOpen() const {
  if (!popupPanel || !popupPanel->activeInHierarchy()) return false;
  auto* group = popupPanel->GetComponent<PanelGroup>();
  // A panel with a PanelGroup can be active yet faded out; only an alpha above 0 counts as open.
  return !group || group->alpha > 0;
}

void LeagueStatusPopupController::WaitForSeason() {
  const bool open = IsOpen();
  if (hasBeenShownThisSession && !open) return;  // told and closed already
  if (open) {
    // Its rank is the finished season's, and the result would cover it.
    if (auto* group = popupPanel->GetComponent<PanelGroup>()) group->Hide();
    // Taken back so that ShowPopup, called after the season, does not stop at its first check.
    hasBeenShownThisSession = false;
  }
  if (!_waitingForSeason) Log::Info("The rank popup waits for the season's result.");
  _waitingForSeason = true;
}

Routine LeagueStatusPopupController::ShowWhenTheMenuIsFree() {
  // One frame passes even when MenuBusy is not set; after that it is asked again each frame.
  co_await NextFrame();
  while (MenuBusy && MenuBusy()) co_await NextFrame();
  _waitingForSeason = false;
  ShowPopup();
}

void LeagueStatusPopupController::Start() {
  if (playButton) playButton->onClick.AddListener([this] { OnPlayButtonPressed(); });
  ShowPopup();
}

void LeagueStatusPopupController::ShowPopup() {
  if (hasBeenShownThisSession) {
    if (popupPanel) popupPanel->SetActive(false);
    return;
  }
  // Checked before anything is opened, so the rank of a season still awaiting Claim or OK is not
  // shown.
  if (Data::isLeagueRewardClaimed == 0) {
    WaitForSeason();
    return;
  }
  if (popupTransform) {
    GameObject* target = popupTransform->gameObject();
    if (OpenCenterPanel) {
      OpenCenterPanel(target);
    } else {
      target->SetActive(true);
      if (auto* group = target->GetComponent<PanelGroup>()) group->Show();
    }
  }
  if (!popupPanel) {
    Log::Error("Popup Panel is not assigned in LeagueStatusPopupController.");
    return;
  }
  // Activated before the texts are set, so the error messages below are visible too.
  popupPanel->SetActive(true);
  auto say = [this](const std::string& status, const std::string& prompt) {
    if (leagueStatusText) leagueStatusText->text = status;
    if (playPromptText) playPromptText->text = prompt;
  };
  if (!Data::Instance) {
    Log::Error("Data.Instance is not available.");
    say("Error: Game data not found.", "");
    return;
  }
  const auto sorted = Data::Instance->GetSortedLeaguePlayers();
  const LeaguePlayer& human = Data::LeaguePlayers[0];
  if (!human.IsPlayer()) {
    Log::Error("Human player instance (Data.LeaguePlayers[0]) is not available.");
    say("Error: Player data missing.", "");
    return;
  }
  // PlayerRank is 0-based: 0 becomes rank 1, and -1 for no row becomes 0.
  const int rank = Data::PlayerRank(sorted) + 1;  // 1-based; 0: no row is the player's
  if (rank == 0) {
    Log::Warning("Sorted league players data is not available or empty.");
    say("Rank: Not Available", "Play now to climb higher!");
  } else {
    say("Your League Rank is " + std::to_string(rank),
        rank == 1 ? "Play now to defend your top rank!" : "Play now to climb higher!");
  }
  // Reached only past the error returns above, so a popup that showed an error may be tried again
  // in this run.
  if (popupPanel->activeSelf()) hasBeenShownThisSession = true;
}

void LeagueStatusPopupController::HidePopup() {
  if (popupPanel) popupPanel->SetActive(false);
}

void LeagueStatusPopupController::OnPlayButtonPressed() {
  Log::Info("Play button pressed! Navigating to game...");
  HidePopup();
}
