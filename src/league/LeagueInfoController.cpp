/*
 * Shows the league's info pages one at a time, turned by the left and right calls or by a swipe.
 * The finger tracker feeds each touch movement to moveLeagueInfos, and on release it either slides
 * the page back or asks for a turn. Both directions meet in Turn, which slides picture and text
 * together and updates the dots. The static SwapDone ties the two classes together: while it is
 * false, the tracker ignores touches, and the end of the outgoing slide sets it again.
 */
#include "league/LeagueInfoController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "engine/WidgetTweens.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "services/FirebaseController.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {

constexpr float kAway = 2000, kOut = 1000, kDragLimit = 400, kTurnSeconds = 0.2f, kFadeSeconds = 0.1f;

PanelGroup* Group(GameObject* o) { return o ? o->GetComponent<PanelGroup>() : nullptr; }

void MoveX(GameObject* o, float x, float seconds, std::function<void()> done = nullptr) {
  if (!o) return;
  Tween t = DoLocalMoveX(o->transform(), x, seconds).SetEase(Ease::Linear);
  if (done) t.OnComplete(std::move(done));
}

void Fade(GameObject* o, float alpha, float seconds) {
  if (PanelGroup* g = Group(o)) DoFade(g, alpha, seconds).SetEase(Ease::Linear);
}

// An index outside the list gives null, which the move and fade helpers skip, so the picture and
// text lists may differ in length.
GameObject* At(const std::vector<GameObject*>& list, int k) {
  return k >= 0 && k < static_cast<int>(list.size()) ? list[k] : nullptr;
}

}  // namespace

LeagueInfoFingerTracking* LeagueInfoController::Tracker() const {
  return gameObject()->GetComponent<LeagueInfoFingerTracking>();
}

void LeagueInfoController::OpenLeagueInfoPanel(GameObject* panel) {
  if (!panel) return;
  SoundManager::Play("button");
  panel->SetActive(true);
  if (auto* tracker = Tracker()) tracker->SetEnabled(true);
  if (PanelGroup* g = Group(panel)) g->Show();
  if (panel->transform()->childCount() > 0)
    DoPunchScale(panel->transform()->GetChild(0), {0.04f, 0.04f, 0.04f}, 0.3f, 1, 0);
  FirebaseController::Event("click", "open", panel->name);
  // Each opening starts again from the first page, whatever page was showing at the last close.
  LoadLeagueInfo();
}

void LeagueInfoController::CloseLeagueInfoPanel(GameObject* panel) {
  if (!panel) return;
  SoundManager::Play("button");
  if (auto* tracker = Tracker()) tracker->SetEnabled(false);
  if (PanelGroup* g = Group(panel)) g->Hide();
  panel->SetActive(false);
}

void LeagueInfoController::SetDot(int k, bool active) {
  if (k >= 0 && k < static_cast<int>(dotsInfo.size()) && dotsInfo[k])
    dotsInfo[k]->sprite = active ? activeDotInfo : passiveDotInfo;
}

void LeagueInfoController::LoadLeagueInfo() {
  // The number of dots, not of pages, decides how many entries are reset.
  for (int k = 0; k < static_cast<int>(dotsInfo.size()); ++k) {
    SetDot(k, k == 0);
    for (GameObject* o : {At(Infos, k), At(InfoTexts, k)}) {
      // The first page moves to the centre and the others to x = 2000. The alpha changes at once,
      // so the others are already invisible while they slide away.
      MoveX(o, k == 0 ? 0 : kAway, k == 0 ? kFadeSeconds : kTurnSeconds);
      if (PanelGroup* g = Group(o)) g->alpha = k == 0 ? 1.0f : 0.0f;
    }
  }
  _infoIndex = 0;
  _lastPositionOfActiveInfo = 0;
}

void LeagueInfoController::Turn(int direction) {
  SoundManager::Play("button");
  // Clears the drag sum, so the next drag starts from the centre.
  _lastPositionOfActiveInfo = 0;
  LeagueInfoFingerTracking::SwapDone = false;
  const int last = static_cast<int>(Infos.size()) - 1;
  // Refuses to go past either end. With no pages, last is -1 and both directions are refused. A
  // refused turn frees the swipe at once and brings a dragged page back to the centre.
  const bool refused = direction > 0 ? _infoIndex >= last : _infoIndex < 1;
  if (refused) {
    LeagueInfoFingerTracking::SwapDone = true;
    moveLeagueInfos(0, kTurnSeconds);
    return;
  }
  // For a right turn this is -1000: the old page slides to -1000 while the new one is placed at
  // +1000 and slides to 0.
  const float out = direction > 0 ? -kOut : kOut;
  MoveX(At(Infos, _infoIndex), out, kTurnSeconds, [] { LeagueInfoFingerTracking::SwapDone = true; });
  Fade(At(Infos, _infoIndex), 0, kFadeSeconds);
  MoveX(At(InfoTexts, _infoIndex), out, kTurnSeconds);
  Fade(At(InfoTexts, _infoIndex), 0, kFadeSeconds);
  SetDot(_infoIndex, false);
  _infoIndex += direction;
  // The new page comes in from the side the old one left from.
  for (GameObject* o : {At(Infos, _infoIndex), At(InfoTexts, _infoIndex)}) {
    if (o) o->transform()->SetLocalPosition({-out, o->transform()->localPosition().y, 0});
    MoveX(o, 0, kTurnSeconds);
    Fade(o, 1, kFadeSeconds);
  }
  SetDot(_infoIndex, true);
}

void LeagueInfoController::RightLeagueInfo() { Turn(+1); }

void LeagueInfoController::LeftLeagueInfo() { Turn(-1); }

// `speed` is the slide's duration in seconds.
void LeagueInfoController::moveLeagueInfos(float distance, float speed) {
  _lastPositionOfActiveInfo += distance;
  // Only the shown position is limited, not the sum: after a drag of 500 the page stands at 400,
  // and moving back by 100 leaves it there.
  const float x = std::clamp(_lastPositionOfActiveInfo, -kDragLimit, kDragLimit);
  MoveX(At(Infos, _infoIndex), x, speed);
  MoveX(At(InfoTexts, _infoIndex), x, speed);
}

// ---- the swipe ------------------------------------------------------------------------

void LeagueInfoFingerTracking::Start() {
  if (!leagueInfoController) leagueInfoController = gameObject()->GetComponent<LeagueInfoController>();
}

void LeagueInfoFingerTracking::Update() {
  if (SwapDone && world()->input().touchCount() > 0) Swap();
}

void LeagueInfoFingerTracking::Swap() {
  LeagueInfoController* pages = leagueInfoController;
  for (const Touch& touch : world()->input().touches()) {
    const float x = touch.position.x;
    switch (touch.phase) {
      // Two start points are kept: one stays for the length of the whole swipe, the other follows
      // the finger so that each move passes on only its own step.
      case TouchPhase::Began: _startPositionHolderX = _startPositionX = x; break;
      case TouchPhase::Moved:
        if (pages) pages->moveLeagueInfos(x - _startPositionX, DragSeconds);
        _startPositionX = x;
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        SwapDone = false;
        const float d = x - _startPositionHolderX;
        _endPositionX = x;
        if (std::fabs(d) < TurnDistance) {
          SwapDone = true;
          // Undoes the steps already passed on: a drag from 100 to 130 added 30, and -30 brings
          // the page back to the centre.
          if (pages) pages->moveLeagueInfos(-d, DragSeconds);
        } else if (!pages) {
          SwapDone = true;
        } else if (d < 0) {
          // A finger moving left brings the next page. Turn then sets SwapDone again, at once if
          // refused, otherwise when the slide ends.
          pages->RightLeagueInfo();
        } else {
          pages->LeftLeagueInfo();
        }
        break;
      }
      case TouchPhase::Stationary: break;
    }
  }
}
