#pragma once
// The overlay of the table scene: the three players' avatars, names and gold
// (or the tournament round), the room picture, the player's hand total, the
// cards left in the desk, the turn marker with its countdown ring, the
// spread, knock, sort and exit controls, the totals shown after a knock, the
// game-end panel and the result screens of a room game and of a tournament
// round. It only presents: the game controller, the piles, the hand and the
// round end decide when.
//
// Seats are numbered 0 (the player), 1 (bot 1) and 2 (bot 2).
//
// Build() lays the whole overlay out by code on the 1080 x 1920 canvas, for
// a phone held upright: the bots at the top, the piles' count in the middle,
// the player, the total and the controls at the bottom within a thumb's reach.
//
// Its jobs live in files of their own: the layout in
// CanvasControllerInGameLayout.cpp, the game-end panel and the result screens
// in CanvasControllerInGameResults.cpp, the running display (names, gold,
// totals, the turn marker, the controls' states) in CanvasControllerInGame.cpp.

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"
#include "engine/Tween.h"
#include "table/ConfettiBurst.h"
#include "table/TablePopup.h"
#include "ui/LogoAnimation.h"

namespace engine {
class World;
class GameObject;
class Transform;
class Text;
class UiImage;
class Button;
class Toggle;
class PanelGroup;
}  // namespace engine

class CanvasControllerInGame : public engine::Component {
 public:
  static inline CanvasControllerInGame* Instance = nullptr;

  static constexpr const char* RoomPath = "ingame/rooms";
  static constexpr const char* RoomGlowPath = "ingame/roomGlows";
  static constexpr float RingSeconds = 5.0f;
  static constexpr float FadeSeconds = 0.2f;

  // --- scene references (all set by Build)
  engine::PanelGroup* winCanvas = nullptr;
  engine::PanelGroup* lostCanvas = nullptr;
  engine::PanelGroup* roundEndCanvas = nullptr;
  engine::PanelGroup* tournamentRoundEndCanvas = nullptr;
  engine::Text* totalBetText = nullptr;
  engine::GameObject* betImage = nullptr;
  engine::Text* roundText = nullptr;
  engine::GameObject* roundImage = nullptr;
  engine::Text* playerBetText = nullptr;
  engine::Text* playerNameText = nullptr;
  engine::UiImage* playerAvatarImage = nullptr;
  engine::Text* bot1NameText = nullptr;
  engine::Text* bot2NameText = nullptr;
  engine::UiImage* bot1AvatarImage = nullptr;
  engine::UiImage* bot2AvatarImage = nullptr;
  engine::Text* remainCardText = nullptr;
  engine::Text* playerSumHandText = nullptr;
  engine::Text* bot1SumHandText = nullptr;
  engine::Text* bot2SumHandText = nullptr;
  engine::GameObject* playerHandCountObject = nullptr;
  engine::GameObject* bot1HandCountObject = nullptr;
  engine::GameObject* bot2HandCountObject = nullptr;
  std::array<engine::UiImage*, 3> totalSum{};
  engine::Transform* avatarActive = nullptr;
  engine::UiImage* green = nullptr;
  engine::GameObject* knock = nullptr;
  engine::Button* spreadButton = nullptr;
  engine::Button* knockerButton = nullptr;
  engine::Button* exitButton = nullptr;
  engine::Toggle* sortButton = nullptr;
  engine::Text* sortLabel = nullptr;  // under SORT: the grouping the hand is sorted by
  LogoAnimation* spreadAnim = nullptr;
  engine::SpritePtr spreadActive;
  engine::SpritePtr spreadButtonSprite;
  engine::GameObject* gameEnd = nullptr;
  engine::SpritePtr youLostPanel;
  engine::GameObject* tableCards = nullptr;  // the table's card zone; set by the table scene
  engine::UiImage* roomImage = nullptr;
  engine::UiImage* roomGlowImage = nullptr;
  std::array<engine::Transform*, 3> podiumImage{};
  std::array<engine::Transform*, 3> tournamentPodiumImage{};
  engine::SpritePtr redCircle;
  engine::Text* coinText = nullptr;
  engine::Text* tournamentCoinText = nullptr;
  engine::GameObject* tournamentCoinImage = nullptr;
  engine::GameObject* tournamentNextRoundButton = nullptr;
  engine::GameObject* tournamentAgainButton = nullptr;
  engine::GameObject* tournamentExitButton = nullptr;
  engine::GameObject* tournamentMenuButton = nullptr;
  ConfettiBurst* ConfettiParticles = nullptr;

  // What each bot did this turn: two lines under its plate (element 0 for
  // bot 1), the older above; and the line under the discard pile naming who
  // threw its top card, until the next draw.
  std::array<std::array<engine::Text*, 2>, 2> botCaptions{};
  engine::Text* lastThrowText = nullptr;
  // Each seat's hand total the round was settled with (seat order); the
  // result screens show it under the names. Negative: not known.
  std::array<int, 3> finalTotals{-1, -1, -1};

  // --- further pieces of the layout
  engine::PanelGroup* canvasGroup = nullptr;  // the whole in-game interface
  engine::GameObject* exitPanel = nullptr;    // "leave the table?" confirmation
  engine::Toggle* soundToggle = nullptr;      // sound on/off at the top right
  engine::Text* gameEndTitle = nullptr;
  engine::Text* resultTitle = nullptr;        // the kind of game, on the room result screen
  engine::Text* resultCaption = nullptr;      // above coinText
  engine::Text* tournamentCaption = nullptr;  // above the tournament coin line
  engine::Text* tournamentTitle = nullptr;    // the round on the tournament screen
  engine::Button* gameEndContinueButton = nullptr;
  engine::Button* resultMenuButton = nullptr;
  engine::Button* resultPlayButton = nullptr;
  engine::Button* exitStayButton = nullptr;
  engine::Button* exitLeaveButton = nullptr;
  engine::Text* exitMessage = nullptr;  // what leaving costs, as the confirmation says it

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Builds the whole overlay (canvas, labels, avatars, buttons, the sort
  // toggle, turn marker and ring, totals, game-end panel, both result
  // screens, exit confirmation) into the running scene and returns its controller.
  static CanvasControllerInGame* Build(engine::World& world);
  // A question over the table, in the look of the table's panels: the table
  // dimmed behind the gold-framed panel, a gold title, a text of up to three
  // lines and two glossy buttons with their pressed faces. Built into `panel`
  // (the caller shows and hides it); the caller binds the buttons.
  static TablePopup BuildPopup(engine::World& world, engine::Transform* panel, const std::string& title,
                               const std::string& body, const TablePopup::Choice& left,
                               const TablePopup::Choice& right);

  void SetCanvas();
  void SetRoomImage();
  void SetBotNames();
  // TOTAL: the hand's total; once the round is over it keeps the one the round is settled with.
  void SetSumHand();
  void SetSumHands(int sumBot1, int sumBot2, int sumPlayer, int winner);
  void CanvasKnockActive(bool enb);
  void SetActiveAvatar(int turn);
  // Light (usable, pulsing) or darken the spread and knock buttons; once the
  // round is over they stay dark until the next game's SetCanvas.
  void SetSpread(bool enb);
  void SetKnocker(bool enb);
  // The round has ended: spread and knock go dark and still at once, and TOTAL stays as it reads.
  void RoundOver();
  void SetRemainCard(int val);
  // A bot's move in words under its plate (seat 1 or 2); a new turn clears the older line.
  void SayBotMove(int seat, const std::string& line, bool newTurn);
  // Marks the discard pile's top card as thrown by `seat` (0 the player); -1 clears the mark.
  void MarkLastThrow(int seat);
  // The table's captions and marks cleared (the round is over).
  void ClearMoveCaptions();
  void EnableSortButton();
  void DisAbleButtons();
  void EnableButtons();
  void RoundEnd_2(bool isWin);
  void RoundEnd(const std::array<int, 3>& podium);
  // A tournament round's result screen. `finalPrize` is what the settlement
  // paid for winning the final (0 for any other round); that screen crowns
  // the champion.
  void TournamentRoundEnd(const std::array<int, 3>& podium, int64_t finalPrize = 0);
  void SetWinCanvas();
  void SetLostCanvas();
  void SetPodiumImage(int place, engine::SpritePtr sprite);

  // The review check after a result screen: asks for a review on the 0th,
  // 11th and 51st win of every 101.
  void CheckReview();
  static bool ShouldAskForReview(int versionWinCount);

  // The sort toggle changed (bound to the toggle).
  void OnSortChanged(bool isOn);
  // SORT's caption names the grouping now on: runs first or sets first.
  void ShowSortGrouping();
  // Opens / closes the exit confirmation.
  static inline const std::string ExitDuringTheRoundText = "You will lose your bet.";
  static inline const std::string ExitAfterTheRoundText = "This game is over and its result is kept.";
  void OpenExitPanel();
  void CloseExitPanel();

  bool ReviewRoutineRunning() const { return _reviewRoutine.IsRunning(); }

 private:
  using Podium = std::array<engine::Transform*, 3>;
  // The three places of one result screen's podium.
  static void SetPodiumImage(const Podium& places, int place, engine::SpritePtr sprite);
  void FillPodium(const Podium& places, const std::array<int, 3>& podium);
  void FadeIn(engine::PanelGroup* group);
  engine::SpritePtr SeatSprite(int seat) const;
  std::string SeatName(int seat) const;
  struct Layout;  // the parts Build lays out

  engine::RoutineHandle _reviewRoutine;
  bool _roundOver = false;
  engine::UiImage* _gameEndPicture = nullptr;
  engine::UiImage* _spreadImage = nullptr;
  engine::UiImage* _knockImage = nullptr;
  engine::SpritePtr _knockActiveSprite, _knockPassiveSprite;
  engine::GameObject* _bot1Stake = nullptr;
  engine::GameObject* _bot2Stake = nullptr;
  engine::Text* _bot1StakeText = nullptr;
  engine::Text* _bot2StakeText = nullptr;

  static inline const bool _resetRegistered =
      engine::StaticState::Register("CanvasControllerInGame", [] { Instance = nullptr; });
};
