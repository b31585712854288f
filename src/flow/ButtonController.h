#pragma once
// The handler of the scenes' buttons, as the rest of the game and its tests
// reach it: every operation forwards to the piece that does it, on the same
// object. The table's side (leaving, forfeiting, starting a game, the table's
// panels, take and sort) is TableButtonHandler; the menu's side (rooms, bets,
// the earn-gold panel, settings) is MenuButtonHandler; a scene change passes
// through "EmptyScene" (LoadNextScene); panels open and close through
// ScenePanels; the floating warning line is FloatingWarning. The tournament
// panel's side is TournamentButtonHandler; the tournament's table side (a
// round played, continued by video, given up) is the table's. Adding the handler
// adds the two sides it lacks. One per scene (Instance); a second one removes
// itself.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/StaticState.h"
#include "table/TableButtonHandler.h"
#include "ui/FloatingWarning.h"

class Card;
class MenuButtonHandler;
class TournamentButtonHandler;

namespace engine {
class GameObject;
class Slider;
class Text;
class Transform;
class World;
}  // namespace engine

class ButtonController : public engine::Component {
 public:
  static inline ButtonController* Instance = nullptr;
  // The game was started from the tournament screen (the table's side keeps it).
  static inline bool& FromTournament = TableButtonHandler::FromTournament;
  static constexpr int WarningSortingOrder = FloatingWarning::SortingOrder;

  engine::Text* WarningText = nullptr;  // the floating warning line's label

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- scenes
  void PlayScene();
  void MainScene();
  void ExitPopup();
  void LeaveTournament();
  void LoadSceneWithIntermediate(const std::string& sceneName);
  static void QuitDuringGame(engine::World& world);

  // --- messages
  void setWarnText(const std::string& warnText);
  void setGoldTextInPosition(const std::string& warnText, float position_x, float position_y, float position_z);

  // --- panels
  void OpenPanel(engine::GameObject* panel);
  void ClosePanel(engine::GameObject* panel);
  void CloseCenterPanel(engine::GameObject* panel);
  void autoHintTurnOffButton();
  static void EnableCvs(engine::GameObject* panel);
  static void DisableCvs(engine::GameObject* panel);

  // --- table buttons
  void DrawDeskCard();
  void DrawDiscardCard();
  void DrawCard(Card* card);
  void ChangeSort();
  void ChangeSort(bool toggleIsOn);

  // --- menu: rooms and bets, the earn-gold panel, settings
  void OpenCenterPanel(engine::GameObject* panel);
  void PlayLeagueOrScene();
  void SetLeagueOrScene(const std::string& leagueOrScene);
  void ShowHowManyWinsLeftToLevelUp();
  void OpenEarnPanel(engine::GameObject* panel);
  void EarnGold();
  void EnableWatchButton();
  void LoadPlaySet(engine::Slider* slider);
  void onSoundButtonPressed(engine::GameObject* soundButton);
  void ToggleSound();
  void ToggleAutohint();
  void MoveToggle(engine::GameObject* other);
  void Save(engine::GameObject* panel);
  static void EnableFingerTrack(engine::GameObject* panel);
  static void DisableFingerTrack(engine::GameObject* panel);
  void NextRound();

  // --- tournament: the panel and joining (menu), playing, continuing and leaving (table)
  void OpenTournamentPanel(engine::GameObject* panel);
  void CloseTournamentPanel(engine::GameObject* panel);
  void OnJoinButtonPressed(engine::GameObject* Tournamentpanel);
  void SetJoinPanelInTournament(engine::GameObject* SliderPanel);
  void SetJoinPanelBack(engine::GameObject* SliderPanel);
  void PlayTournament();
  void ShowRewardedVideo(engine::GameObject* WatchAddandContinueButton);
  // --- the league
  void PlayLeague();
  void OpenLeaguePanel(engine::GameObject* panel);
  void CloseLeaguePanel(engine::GameObject* panel);
  static void AddHeart(int heart);

 private:
  TableButtonHandler* _table = nullptr;
  MenuButtonHandler* _menu = nullptr;
  TournamentButtonHandler* _tournament = nullptr;

  static inline const bool _resetRegistered =
      engine::StaticState::Register("ButtonController", [] { Instance = nullptr; });
};

// The scene's button handler with its floating warning line. The line rises
// from 200 to 120 pixels below the middle of `warningHolder` (a widget of a
// canvas the scene places); without one, below the middle of the screen, on
// a canvas of its own.
ButtonController* MakeButtonController(engine::World& world, engine::Transform* warningHolder = nullptr);
// Puts the button handler on the object of the scene's table side (made by
// the scene), with the scene's warning line.
ButtonController* AttachButtonController();
