#pragma once
// The table's side of the button handler. Leaving a running game (the exit
// confirmation, Backspace, quitting the app mid-game) forfeits the bet, costs
// a league heart or leaves the tournament, and goes back to the menu; leaving
// once the round has ended takes its settlement along instead; starting a
// game takes the bet and opens the table; a scene change from the table
// clears its cards and seats first; the table's panels open and close; and
// the take and sort buttons are forwarded to the hand. One per scene
// (Instance); a second one removes itself.

#include <string>

#include "engine/Component.h"
#include "engine/StaticState.h"

class Card;

namespace engine {
class GameObject;
class Toggle;
class World;
}  // namespace engine

class TableButtonHandler : public engine::Component {
 public:
  static inline TableButtonHandler* Instance = nullptr;
  // The game was started from the tournament screen (cleared by every room or
  // league start and every return to the menu except the next tournament round).
  static inline bool FromTournament = false;

  engine::Toggle* sortToggle = nullptr;  // the table's sort toggle

  void Awake() override;
  void OnDestroy() override;

  // --- scenes
  void PlayScene();
  void MainScene();
  void ExitPopup();
  // Gives up the tournament (the bet is not returned). Needs no table: the
  // menu gives up a tournament whose round was lost when the app last ran.
  static void LeaveTournament();
  // The tournament's progress back to none, however it ended: no tournament,
  // its first round and knock mode next, every continue left, no bracket
  // (the caller's save writes it).
  static void ClearTournament();
  // A tournament round lost (or cut short) and not bought back by a video is
  // the tournament's end: gives it up. Called whenever the table is left and
  // at every menu start; does nothing when no round is at stake.
  static void GiveUpALostRound();
  // Plays the tournament's current round against its two opponents from the
  // bracket (no bet is taken per round). From its table opening until it is
  // won the round is at stake on disk (Data::TournamentRoundInPlay).
  void PlayTournament();
  // Continue after a lost round: a rewarded video replays the round, three
  // times per tournament; the fourth request is refused with a warning and
  // `watchAndContinueButton` disabled and shaken. Each request is counted.
  void ShowRewardedVideo(engine::GameObject* watchAndContinueButton);
  // Back to the menu's tournament panel, at the round the player has reached.
  void NextRound();
  void LoadSceneWithIntermediate(const std::string& sceneName);
  // The app is closing: a game still running at the table is given up as
  // with the exit confirmation; a round already over keeps its settlement
  // (and a lost tournament round ends the tournament).
  static void QuitDuringGame(engine::World& world);

  // --- panels
  void OpenPanel(engine::GameObject* panel);
  void ClosePanel(engine::GameObject* panel);
  void autoHintTurnOffButton();

  // --- table buttons
  void DrawDeskCard();
  void DrawDiscardCard();
  void DrawCard(Card* card);
  // The hand's grouping becomes the opposite of the sort toggle (sortToggle
  // when set, else the switch flips), and the hand is ordered again.
  void ChangeSort();
  // Needs no handler: the table's sort toggle calls it whether or not the scene has one.
  static void ChangeSort(bool toggleIsOn);

 private:
  static void ReorderHand();
  static void PlayButtonSound();

  static inline const bool _resetRegistered = engine::StaticState::Register("TableButtonHandler", [] {
    Instance = nullptr;
    FromTournament = false;
  });
};
