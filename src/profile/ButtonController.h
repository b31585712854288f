#pragma once
// The handler of the scenes' buttons. Table side: leaving the table (the exit
// confirmation, Backspace, quitting the app mid-game) forfeits the bet, costs
// a league heart or leaves the tournament, and goes back to the menu; starting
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

class ButtonController : public engine::Component {
 public:
  static inline ButtonController* Instance = nullptr;
  // The game was started from the tournament screen (cleared by every room or
  // league start and every return to the menu except the next tournament round).
  static inline bool FromTournament = false;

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
  // with the exit confirmation.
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
  // when set, else the switch flips), then the hand is ordered again.
  void ChangeSort();
  void ChangeSort(bool toggleIsOn);

  // Shows a panel and makes it take input (alpha 1, interactable, blocking).
  static void EnableCvs(engine::GameObject* panel);
  // Hides a panel and lets touches through.
  static void DisableCvs(engine::GameObject* panel);

 private:
  static void SetTablePanelOpen(bool open);
  static void ReorderHand();
  static void PlayButtonSound();

  static inline const bool _resetRegistered = engine::StaticState::Register("ButtonController", [] {
    Instance = nullptr;
    FromTournament = false;
  });
};
