#pragma once
// The menu's side of the button handler: the room checks at the door of the
// bet panel, starting a room or league game from it, the bet slider's range,
// the wins-to-level message, the earn-gold panel, the settings drop-down with
// its sound and hint toggles, and the rooms' finger tracking while a panel is
// over them. One per scene (Instance); a second one removes itself.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/StaticState.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

class MenuButtonHandler : public engine::Component {
 public:
  static inline MenuButtonHandler* Instance = nullptr;

  // "league" when the bet panel's play button starts a league game.
  std::string _leagueOrScene;
  // The settings drop-down is expanded (1) or folded (0).
  int _soundcount = 0;
  engine::Sequence _soundSequence;
  // Starts a league game (set by the league screens; none without them).
  static inline void (*PlayLeague)() = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void OpenPanel(engine::GameObject* panel);
  void ClosePanel(engine::GameObject* panel);
  // Opens a centre panel; the bet panel ("Play") only for a room the player may enter.
  void OpenCenterPanel(engine::GameObject* panel);
  void CloseCenterPanel(engine::GameObject* panel);
  void PlayLeagueOrScene();
  void SetLeagueOrScene(const std::string& leagueOrScene);
  void ShowHowManyWinsLeftToLevelUp();
  void OpenEarnPanel(engine::GameObject* panel);
  void EarnGold();
  void EnableWatchButton();
  // Sets the bet slider to the bet and to the room's range when the bet panel opens.
  void LoadPlaySet(engine::Slider* slider);
  void onSoundButtonPressed(engine::GameObject* soundButton);
  void ToggleSound();
  void ToggleAutohint();
  void MoveToggle(engine::GameObject* other);
  void Save(engine::GameObject* panel);
  static void EnableFingerTrack(engine::GameObject* panel);
  static void DisableFingerTrack(engine::GameObject* panel);
  void NextRound();

 private:
  bool _watchRefreshRunning = false;

  // Gold below 50 is raised to 50 at the bronze room's door: stored at once
  // and shown on the menu's counter.
  void TopUpAtTheBronzeDoor();

  static inline const bool _resetRegistered =
      engine::StaticState::Register("MenuButtonHandler", [] { Instance = nullptr; });
};
