#pragma once
// The menu's own start-up (the record's menu flags, the player's name and
// avatar, the title pulse, the settings toggles), the bet labels of the room
// bet slider, the tournament's three entry bets and its prize, and a
// first-play entry that starts a game at once.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
class UiImage;
}  // namespace engine

class CanvasController;

class MainMenuController : public engine::Component {
 public:
  static inline MainMenuController* Instance = nullptr;

  engine::Text* bet = nullptr;
  engine::Text* leagueBet = nullptr;
  engine::Text* tournamentBetReward = nullptr;
  std::array<engine::Text*, 3> tournamentBetTexts{};
  std::array<engine::UiImage*, 2> imageList{};
  std::array<engine::SpritePtr, 2> spriteList{};  // plain, highlighted
  std::array<engine::Text*, 2> selectorLabels{};
  CanvasController* canvasCont = nullptr;
  engine::GameObject* settings = nullptr;
  engine::Toggle* soundToggle = nullptr;
  engine::Toggle* autohintToggle = nullptr;
  engine::Toggle* hapticToggle = nullptr;
  engine::GameObject* playbutton = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetBet(float hold);
  void SetTournamentBet(float hold);
  static int64_t HundredFloor(int64_t number);
  void PlayGame();

  // A float as the default number format writes it ("250", "1.5").
  static std::string NumberText(float value);
  // A prize in thousands: 5000 -> "5K", 7500 -> "7.5K".
  static std::string PrizeText(int64_t prize);

 private:
  static inline const bool _resetRegistered =
      engine::StaticState::Register("MainMenuController", [] { Instance = nullptr; });
};
