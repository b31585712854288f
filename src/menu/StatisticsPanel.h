#pragma once
// The statistics panel, opened by tapping the level bar on the menu's top bar
// (the avatar opens the profile panel): games played and won in each mode and
// each place, the win rate, the winning streaks, the biggest pot, gold won and
// lost, league seasons, tournaments and the daily bonus's best streak, over a
// bar chart of the last 20 results (wins rise in green, losses fall in red,
// each as tall as its gold against the largest of them). Its reset button asks
// first; a confirmed reset clears every figure and saves at once.
//
// Also here: the settings drop-down's game speed switch ("1x" / "2x"), which
// tells the player "Game speed: Normal" or "Game speed: Fast" as it turns.

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/StaticState.h"
#include "profile/GameStatistics.h"

namespace engine {
class GameObject;
class Text;
class Transform;
class UiImage;
class World;
}  // namespace engine

class StatisticsPanel : public engine::Component {
 public:
  static inline StatisticsPanel* Instance = nullptr;
  static constexpr float ChartHeight = 90;  // a bar's most, above or below the line

  // The rows' names and the texts of their values, in order.
  std::vector<engine::Text*> values;
  std::array<engine::UiImage*, GameStatistics::RecentCount> bars{};
  engine::GameObject* confirm = nullptr;  // the reset's question

  void Awake() override;
  void OnDestroy() override;

  // The rows of the panel for the figures: a name and its value each.
  static std::vector<std::pair<std::string, std::string>> Rows(const GameStatistics::Figures& figures);
  // Shows the stored figures.
  void Refresh();
  void Open();
  void AskReset();
  void ConfirmReset();
  void KeepFigures();

 private:
  static inline const bool _resetRegistered =
      engine::StaticState::Register("StatisticsPanel", [] { Instance = nullptr; });
};

// Builds the panel (and its question) on the menu's canvas and the press area over the level bar.
engine::GameObject* BuildStatisticsPanel(engine::World& w, engine::Transform* canvasRoot, engine::Transform* topBar,
                                         engine::GameObject* rooms);
// Adds the game speed switch under the settings drop-down's back (`back`, its first child).
engine::GameObject* BuildSpeedSetting(engine::World& w, engine::Transform* back);
