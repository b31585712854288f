#pragma once
// The rank popup: once per app run, the menu's start tells the player the
// league rank and asks them to play.
//
// A finished season's result goes first: while it waits for Claim or OK the
// popup stays closed (an open one closes when the result opens over it), and
// once the season is resolved and the menu's reward show is over it opens
// with the rank in the new season.

#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class LeagueStatusPopupController : public engine::Component {
 public:
  // Shown in this app run (memory only).
  static inline bool hasBeenShownThisSession = false;
  // Opens a panel as a centre panel (set by the menu; without it the panel is shown).
  static inline std::function<void(engine::GameObject*)> OpenCenterPanel;
  // True while the menu plays a show the popup must not cover (set by the menu).
  static inline std::function<bool()> MenuBusy;
  // The menu's popup, if any.
  static inline LeagueStatusPopupController* Instance = nullptr;

  // Told by the league's countdown: a season's result opened, and it was claimed or dismissed.
  static void SeasonResultOpened();
  static void SeasonResolved();

  engine::GameObject* popupPanel = nullptr;
  engine::Transform* popupTransform = nullptr;
  engine::Text* leagueStatusText = nullptr;
  engine::Text* playPromptText = nullptr;
  engine::Button* playButton = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void ShowPopup();
  void HidePopup();
  void OnPlayButtonPressed();
  void TestShowPopup() { ShowPopup(); }

 private:
  bool IsOpen() const;
  void WaitForSeason();
  engine::Routine ShowWhenTheMenuIsFree();

  bool _waitingForSeason = false;

  static inline const bool _resetRegistered = engine::StaticState::Register("LeagueStatusPopupController", [] {
    hasBeenShownThisSession = false;
    OpenCenterPanel = nullptr;
    MenuBusy = nullptr;
    Instance = nullptr;
  });
};
