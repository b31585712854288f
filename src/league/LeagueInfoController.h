#pragma once
// The league information pages of the league panel: six pages, each a
// picture page with its caption, turned by arrows or a finger's swipe
// (LeagueInfoFingerTracking on the same object), with a row of page dots.
// The page on show sits at x 0 with opacity 1; the others wait at 2000,
// hidden; a turn slides the old page out to -1000 (next) or +1000 (previous).

#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"

namespace engine {
class GameObject;
class UiImage;
}  // namespace engine

class LeagueInfoFingerTracking;

class LeagueInfoController : public engine::Component {
 public:
  static constexpr int PageCount = 6;

  std::vector<engine::GameObject*> Infos;      // pages (each with a PanelGroup)
  std::vector<engine::GameObject*> InfoTexts;  // their captions (each with a PanelGroup)
  std::vector<engine::UiImage*> dotsInfo;
  engine::SpritePtr passiveDotInfo, activeDotInfo;
  int _infoIndex = 0;
  float _lastPositionOfActiveInfo = 0;

  void OpenLeagueInfoPanel(engine::GameObject* panel);
  void CloseLeagueInfoPanel(engine::GameObject* panel);
  void LoadLeagueInfo();
  void LeftLeagueInfo();
  void RightLeagueInfo();
  void moveLeagueInfos(float distance, float speed);

 private:
  void Turn(int direction);
  void SetDot(int k, bool active);
  LeagueInfoFingerTracking* Tracker() const;
};

class LeagueInfoFingerTracking : public engine::Component {
 public:
  static constexpr float TurnDistance = 50;
  static constexpr float DragSeconds = 0.05f;

  // No page change is running.
  static inline bool SwapDone = true;
  float _startPositionHolderX = 0, _startPositionX = 0, _endPositionX = 0;
  LeagueInfoController* leagueInfoController = nullptr;

  void Start() override;
  void Update() override;
  void Swap();

 private:
  static inline const bool _resetRegistered =
      engine::StaticState::Register("LeagueInfoFingerTracking", [] { SwapDone = true; });
};
