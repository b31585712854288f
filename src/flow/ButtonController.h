#pragma once
// The handler of the scenes' buttons. Table side: leaving a running game (the
// exit confirmation, Backspace, quitting the app mid-game) forfeits the bet,
// costs a league heart or leaves the tournament, and goes back to the menu;
// leaving once the round has ended takes its settlement along instead; starting
// a game takes the bet and opens the table; scene changes pass through
// "EmptyScene"; panels open and close (pausing the table's card input); the
// floating warning line shows the player every message; and the table's take
// and sort buttons are forwarded to the hand. One per scene (Instance); a
// second one removes itself.

#include <string>

#include "engine/Component.h"
#include "engine/StaticState.h"
#include "engine/Tween.h"

class Card;

namespace engine {
class GameObject;
class Text;
class Toggle;
class World;
}  // namespace engine

// Menu side.
namespace engine {
class Slider;
class Widget;
}  // namespace engine

class ButtonController : public engine::Component {
 public:
  static inline ButtonController* Instance = nullptr;
  // The game was started from the tournament screen (cleared by every room or
  // league start and every return to the menu except the next tournament round).
  static inline bool FromTournament = false;

  // The warning line sits on a canvas of its own drawn above every other one,
  // overlays and the ad's video panel included: what it says is never covered.
  static constexpr int WarningSortingOrder = 32000;

  engine::Text* WarningText = nullptr;  // the floating warning line
  engine::Toggle* sortToggle = nullptr;  // the table's sort toggle
  engine::Sequence _warningSeq;

  void Awake() override;
  void OnDestroy() override;

  // --- scenes
  void PlayScene();
  void MainScene();
  void ExitPopup();
  // Gives up the tournament (the bet is not returned).
  void LeaveTournament();
  void LoadSceneWithIntermediate(const std::string& sceneName);
  // The app is closing: a game still running at the table is given up as
  // with the exit confirmation; a round already over keeps its settlement.
  static void QuitDuringGame(engine::World& world);

  // --- messages
  void setWarnText(const std::string& warnText);
  void setGoldTextInPosition(const std::string& warnText, float position_x, float position_y, float position_z);

  // --- panels
  void OpenPanel(engine::GameObject* panel);
  void ClosePanel(engine::GameObject* panel);
  void CloseCenterPanel(engine::GameObject* panel);
  void autoHintTurnOffButton();

  // --- table buttons
  void DrawDeskCard();
  void DrawDiscardCard();
  void DrawCard(Card* card);
  // The hand's grouping becomes the opposite of the sort toggle (sortToggle
  // when set, else the switch flips), and the hand is ordered again.
  void ChangeSort();
  void ChangeSort(bool toggleIsOn);

  // Shows a panel and makes it take input (alpha 1, interactable, blocking).
  static void EnableCvs(engine::GameObject* panel);
  // Hides a panel and lets touches through.
  static void DisableCvs(engine::GameObject* panel);

  // ==== Menu side: rooms and bets, the earn-gold panel, settings ==========
  // "league" when the bet panel's play button starts a league game.
  std::string _leagueOrScene;
  // The settings drop-down is expanded (1) or folded (0).
  int _soundcount = 0;
  engine::Sequence _soundSequence;
  // Starts a league game (set by the league screens; none without them).
  static inline void (*PlayLeague)() = nullptr;

  // Opens a centre panel; the bet panel ("Play") only for a room the player may enter.
  void OpenCenterPanel(engine::GameObject* panel);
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
  // The gold a room asks for at the door (0: none) and its bet range.
  static int64_t RoomEntryGold(int index);
  static int64_t RoomBetMin(int index);
  static int64_t RoomBetMax(int index);
  static const char* RoomAnalyticsName(int index);

 private:
  bool _watchRefreshRunning = false;
  // ==== end of the menu side ===============================================

 private:
  static void SetTablePanelOpen(bool open);
  // Gold below 50 is raised to 50 at the bronze room's door: stored at once
  // and shown on the menu's counter.
  void TopUpAtTheBronzeDoor();
  static void ReorderHand();
  static void PlayButtonSound();

  static inline const bool _resetRegistered = engine::StaticState::Register("ButtonController", [] {
    Instance = nullptr;
    FromTournament = false;
  });
};
