#pragma once
// The rank popup: once per app run, the menu's start tells the player the
// league rank and asks them to play.

#include <functional>

#include "engine/Component.h"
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

  engine::GameObject* popupPanel = nullptr;
  engine::Transform* popupTransform = nullptr;
  engine::Text* leagueStatusText = nullptr;
  engine::Text* playPromptText = nullptr;
  engine::Button* playButton = nullptr;

  void Start() override;
  void ShowPopup();
  void HidePopup();
  void OnPlayButtonPressed();
  void TestShowPopup() { ShowPopup(); }

 private:
  static inline const bool _resetRegistered = engine::StaticState::Register("LeagueStatusPopupController", [] {
    hasBeenShownThisSession = false;
    OpenCenterPanel = nullptr;
  });
};
