/*
 * Drives the table screen's widgets from game state held elsewhere. SetCanvas prepares the screen
 * for a round and clears `_roundOver`; during play the setters show turns, card counts, captions
 * and button states. RoundOver sets the flag and puts the turn display away, after which
 * SetSpread, SetKnocker and SetSumHand no longer bring live state back, and SetSumHands shows the
 * totals. The widgets have to be assigned before SetCanvas runs; a few optional ones are checked
 * for null.
 */
#include "table/CanvasControllerInGame.h"

#include <string>
#include <vector>

#include "cards/CardLogic.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "profile/Economy.h"
#include "profile/GoldText.h"
#include "profile/StoreKeys.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/OverlayWidgets.h"
#include "table/ReviewPrompt.h"
#include "table/RoundController.h"
#include "table/ScenePanels.h"
#include "table/TableArt.h"
#include "table/TableButtonHandler.h"
#include "table/TableServices.h"

using namespace engine;
using table::Event;
using table::SetFitted;

namespace {

const Color kPureGreen{0, 1, 0, 1};
const Color kPureRed{1, 0, 0, 1};

}  // namespace

// ---------------------------------------------------------------- controller

void CanvasControllerInGame::Awake() {
  if (Instance && IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void CanvasControllerInGame::Start() {
  if (!tableCards && world()) tableCards = world()->Find("TableCards");
  // The hand-overs fill references that are still empty, so one set elsewhere wins. A controller
  // whose Instance is not set by now is passed over, and nothing here tries again.
  if (TableButtonHandler::Instance && !TableButtonHandler::Instance->sortToggle)
    TableButtonHandler::Instance->sortToggle = sortButton;
  if (MainController::Instance && !MainController::Instance->soundToggle)
    MainController::Instance->soundToggle = soundToggle;
  if (HandController::Instance && !HandController::Instance->playSceneCanvasGroup)
    HandController::Instance->playSceneCanvasGroup = canvasGroup;
}

void CanvasControllerInGame::OnDestroy() {
  // A duplicate turned away in Awake must leave the surviving instance in place.
  if (Instance == this) Instance = nullptr;
}

// ---------------------------------------------------------------- game start

void CanvasControllerInGame::SetCanvas() {
  ShowSortGrouping();
  bot1AvatarImage->sprite = SeatSprite(1);
  bot2AvatarImage->sprite = SeatSprite(2);
  const bool tournament = RoundController::IsTournamentGame();
  if (!tournament) {
    SetFitted(totalBetText, GoldText::Fit(Data::TotalBet, 9), 44);
    betImage->SetActive(true);
    roundImage->SetActive(false);
  } else {
    betImage->SetActive(false);
    roundImage->SetActive(true);
    // Round 4 is shown as "FINAL"; round 2 reads "ROUND 2".
    roundText->text = Data::TournamentRound == 4 ? "FINAL" : "ROUND " + std::to_string(Data::TournamentRound);
  }
  // In a tournament the bots' stakes are hidden, though their text is still filled in; a stake
  // that is not assigned is skipped together with its text.
  for (auto [stake, text] : {std::pair{_bot1Stake, _bot1StakeText}, std::pair{_bot2Stake, _bot2StakeText}}) {
    if (!stake) continue;
    stake->SetActive(!tournament);
    SetFitted(text, GoldText::Fit(Data::Bet, 7), 30);
  }
  SetFitted(playerBetText, GoldText::Fit(Data::PlayerBet, 9), 30);
  playerAvatarImage->sprite = SeatSprite(0);
  SetFitted(playerNameText, Data::PlayerName, 28);
  // Set without notifying, so showing the stored state does not count as a change by the user. The
  // sort toggle is on when the hand is grouped by sets, hence the negation.
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(Data::Sound);
  if (sortButton) sortButton->SetIsOnWithoutNotify(!CardLogic::SortingByValue);

  // Has to be cleared for a new round, or SetSpread and SetKnocker would keep their buttons off.
  _roundOver = false;
  CanvasKnockActive(Data::Knock);
  gameEnd->SetActive(false);
  spreadAnim->StopLoop();
  playerHandCountObject->SetActive(false);
  bot1HandCountObject->SetActive(false);
  bot2HandCountObject->SetActive(false);
  SetRoomImage();
}

void CanvasControllerInGame::SetRoomImage() {
  Resources& resources = Resources::Shared();
  TableArt::Register(resources);
  // The folder holds the designs in RoomIndex order; only the chosen one is drawn.
  int count = 0;
  while (count < TableArt::DesignCount && resources.HasSprite(TableArt::FeltPath(count))) ++count;
  // `count` covers the unbroken run of designs from 0, so a gap hides the ones after it: with 0, 1
  // and 3 present it is 2, and index 3 falls back to room 0. With no design at all the image is
  // cleared.
  if (Data::RoomIndex >= 0 && Data::RoomIndex < count) {
    roomImage->sprite = resources.LoadSprite(TableArt::FeltPath(Data::RoomIndex));
  } else {
    Log::Error("Room " + std::to_string(Data::RoomIndex) + " is not among the " + std::to_string(count) +
               " sprites under " + RoomPath + "; showing the first room");
    roomImage->sprite = count > 0 ? resources.LoadSprite(TableArt::FeltPath(0)) : nullptr;
  }
  std::vector<SpritePtr> glows = resources.LoadAllSprites(RoomGlowPath);
  if (glows.empty()) Log::Error(std::string("No sprite under ") + RoomGlowPath);
  roomGlowImage->sprite = glows.empty() ? nullptr : glows.front();
}

void CanvasControllerInGame::SetBotNames() {
  const std::string bot1 = Data::Instance ? Data::Instance->GetBot1Name() : "";
  const std::string bot2 = Data::Instance ? Data::Instance->GetBot2Name() : "";
  SetFitted(bot1NameText, bot1.empty() ? "Bot 1" : bot1, 30);  // "Bot 1": a game opened without the menu's draw
  SetFitted(bot2NameText, bot2.empty() ? "Bot 2" : bot2, 30);
}

void CanvasControllerInGame::SetSumHand() {
  // Keeps the final total: without this, sorting the hand after the round would overwrite the
  // number SetSumHands wrote.
  if (_roundOver) return;
  if (HandController::Instance) playerSumHandText->text = std::to_string(HandController::Instance->DeadwoodsSum());
}

void CanvasControllerInGame::SetSumHands(int sumBot1, int sumBot2, int sumPlayer, int winner) {
  playerHandCountObject->SetActive(true);
  bot1HandCountObject->SetActive(true);
  bot2HandCountObject->SetActive(true);
  playerSumHandText->text = std::to_string(sumPlayer);
  bot1SumHandText->text = std::to_string(sumBot1);
  bot2SumHandText->text = std::to_string(sumBot2);
  // `totalSum` has to follow the same numbering as `winner`. A winner outside 0 to 2 paints the
  // totals red throughout.
  for (int i = 0; i < 3; ++i)
    if (totalSum[static_cast<size_t>(i)]) totalSum[static_cast<size_t>(i)]->color = i == winner ? kPureGreen : kPureRed;
  // The totals take the place of the knock control.
  CanvasKnockActive(false);
}

void CanvasControllerInGame::CanvasKnockActive(bool enb) { knock->SetActive(enb); }

void CanvasControllerInGame::SetActiveAvatar(int turn) {
  World* w = world();
  // A ring still draining from the previous turn would go on pulling the fill down, so it is
  // stopped before the fill is reset to full.
  if (w) w->tweens().KillTweensOf(green);
  green->fillAmount = 1;
  auto ringDown = [this] { DoFillAmount(green, 0, RingSeconds); };
  if (turn == 1 || turn == 2) {
    UiImage* avatar = turn == 1 ? bot1AvatarImage : bot2AvatarImage;
    // The marker hangs on the avatar's grandparent, so the avatar image needs two levels above it;
    // the zero position then puts the marker at that object's origin.
    avatarActive->SetParent(avatar->transform()->parent()->parent(), false);
    avatarActive->SetLocalPosition({0, 0, 0});
    ringDown();
  } else if (turn == 0) {
    // The player's own turn has no countdown: the ring stays full.
    avatarActive->SetParent(playerAvatarImage->transform()->parent()->parent(), false);
    avatarActive->SetLocalPosition({0, 0, 0});
  } else {
    // Other turn values leave the marker where it was and still start the ring.
    ringDown();
  }
}

void CanvasControllerInGame::SetSpread(bool enb) {
  // A request that arrives after the round has ended becomes an off, so late turn logic cannot
  // light the button.
  enb = enb && !_roundOver;
  spreadButton->interactable = enb;
  if (enb) {
    _spreadImage->sprite = spreadActive;
    spreadAnim->StartLoop();
  } else {
    _spreadImage->sprite = spreadButtonSprite;
    spreadAnim->StopLoop();
  }
}

void CanvasControllerInGame::SetKnocker(bool enb) {
  enb = enb && !_roundOver;
  if (!knockerButton->enabled()) knockerButton->SetEnabled(true);
  knockerButton->interactable = enb;
  _knockImage->sprite = enb ? _knockActiveSprite : _knockPassiveSprite;
}

void CanvasControllerInGame::SetRemainCard(int val) {
  remainCardText->text = std::to_string(val);
  // Hidden until the deal gives it a count (no "0" before the first card is dealt).
  if (Transform* badge = remainCardText->transform()->parent()) badge->gameObject()->SetActive(true);
}

void CanvasControllerInGame::EnableSortButton() { sortButton->interactable = true; }

void CanvasControllerInGame::DisAbleButtons() {
  // Hides the buttons without touching their interactable state. SetSpread and SetKnocker can
  // still change it meanwhile, and EnableButtons reveals whatever was set last.
  sortButton->gameObject()->SetActive(false);
  knockerButton->gameObject()->SetActive(false);
  spreadButton->gameObject()->SetActive(false);
}

void CanvasControllerInGame::EnableButtons() {
  sortButton->gameObject()->SetActive(true);
  knockerButton->gameObject()->SetActive(true);
  spreadButton->gameObject()->SetActive(true);
}

void CanvasControllerInGame::ShowSortGrouping() {
  if (sortLabel) SetFitted(sortLabel, CardLogic::SortingByValue ? "SORT: RUNS" : "SORT: SETS", 24);
}

void CanvasControllerInGame::OnSortChanged(bool isOn) {
  // Plays "button", flips the grouping and re-orders the hand.
  TableButtonHandler::ChangeSort(isOn);
  // The label and the sum come after the change because they show its result.
  ShowSortGrouping();
  SetSumHand();
}

void CanvasControllerInGame::OpenExitPanel() {
  exitPanel->SetActive(true);
  // Once the round is over its result is settled: leaving then costs nothing.
  const bool over = MainController::Instance && MainController::Instance->roundCont &&
                    MainController::Instance->roundCont->RoundEnded();
  // With no round controller to ask, the round counts as still running.
  if (exitMessage) exitMessage->text = over ? ExitAfterTheRoundText : ExitDuringTheRoundText;
  if (TableButtonHandler::Instance) {
    TableButtonHandler::Instance->OpenPanel(exitPanel);
  } else {
    ScenePanels::Show(exitPanel);
  }
}

void CanvasControllerInGame::CloseExitPanel() {
  if (TableButtonHandler::Instance) {
    TableButtonHandler::Instance->ClosePanel(exitPanel);
  } else {
    ScenePanels::Hide(exitPanel);
  }
}

// ---------------------------------------------------------------- round end

void CanvasControllerInGame::SayBotMove(int seat, const std::string& line, bool newTurn) {
  if (seat < 1 || seat > 2) return;
  auto& lines = botCaptions[static_cast<size_t>(seat - 1)];
  if (!lines[0] || !lines[1]) return;
  // The lower line moves up to make room, unless a new turn empties the upper one. "A" as a new
  // turn shows ("", "A"), then "B" gives ("A", "B") and "C" gives ("B", "C"). Seat 1 uses the
  // first pair of captions.
  lines[0]->text = newTurn ? std::string() : lines[1]->text;
  lines[1]->text = line;
  Log::Info("Caption: " + line);
}

void CanvasControllerInGame::MarkLastThrow(int seat) {
  if (!lastThrowText) return;
  // A negative seat clears the text, which ClearMoveCaptions relies on.
  lastThrowText->text = seat < 0 ? std::string() : seat == 0 ? std::string("your throw") : SeatName(seat) + "'s throw";
}

void CanvasControllerInGame::ClearMoveCaptions() {
  for (auto& lines : botCaptions)
    for (Text* text : lines)
      if (text) text->text.clear();
  MarkLastThrow(-1);
}

void CanvasControllerInGame::RoundOver() {
  _roundOver = true;
  ClearMoveCaptions();
  // No seat's turn any more: the turn marker and its ring go.
  if (World* w = world(); w && green) w->tweens().KillTweensOf(green);
  if (avatarActive) avatarActive->gameObject()->SetActive(false);
  SetSpread(false);
  SetKnocker(false);
}

SpritePtr CanvasControllerInGame::SeatSprite(int seat) const {
  SpritePtr chosen = seat == 0 ? Data::PlayerSprite : seat == 1 ? Data::Bot1Sprite : Data::Bot2Sprite;
  if (chosen) return chosen;
  // A game opened without the menu's choice still shows faces.
  static const int fallback[3] = {Data::DefaultAvatarIndex, 3, 40};
  std::vector<SpritePtr> avatars = Data::CombinedAvatars();
  // The entries are positions in the combined avatar list, by seat. A list with fewer than 41
  // avatars leaves bot 2 without a fallback, and the result is null.
  const size_t k = static_cast<size_t>(fallback[seat < 0 || seat > 2 ? 0 : seat]);
  return k < avatars.size() ? avatars[k] : nullptr;
}

// ---------------------------------------------------------------- review

bool CanvasControllerInGame::ShouldAskForReview(int versionWinCount) {
  return ReviewPrompt::ShouldAsk(versionWinCount);
}

void CanvasControllerInGame::CheckReview() {
  if (!ShouldAskForReview(Data::VersionWinCount)) return;
  // The event below records that the request was started; its outcome is not awaited here.
  _reviewRoutine = StartRoutine(ReviewPrompt::Ask());
  Event("review_request", "review", "android");
}
