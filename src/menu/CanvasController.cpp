/*
 * Fills the menu's player panel and runs its four paged carousels through one set of helpers.
 * HowTo, League, Tournament and Rooms each bundle pointers to a carousel's pages, dots, index and
 * drag offset, and Load, Turn and Drag work on that bundle, so a change in those three reaches all
 * the carousels. Finger moves arrive with a tag that picks the carousel. Turn sets the shared
 * FingerTracking::SwapDone to false while a page slides out, and the end of that slide sets it
 * back. The room carousel also redraws its lock after a load or turn and copies its index into the
 * static ChipBasedRoomIndex.
 */
#include "menu/CanvasController.h"

#include <algorithm>
#include <charconv>

#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "league/TournamentCanvasController.h"
#include "menu/FingerTracking.h"
#include "menu/TournamentButtonHandler.h"
#include "profile/BetRooms.h"
#include "profile/Data.h"
#include "profile/GoldText.h"
#include "profile/StoreKeys.h"
#include "services/FirebaseController.h"
#include "services/SoundManager.h"
#include "table/TableButtonHandler.h"

using namespace engine;

namespace {

// Adds the PanelGroup when the page has none, so a page needs no preparation to be faded. A null
// page gives null, which the callers test for.
PanelGroup* GroupOf(GameObject* page) {
  if (!page) return nullptr;
  auto* group = page->GetComponent<PanelGroup>();
  return group ? group : page->AddComponent<PanelGroup>();
}

// Slides a page to x and fades it, replacing whatever move it was making.
Tween MovePage(GameObject* page, float x, float seconds) {
  // A missing page gives an empty tween; Turn chains its OnComplete only on a page it has already
  // found.
  if (!page) return {};
  Transform* t = page->transform();
  // Without this, an older move still running would go on writing the same x. Moves are killed by
  // transform and fades by group, so the two can be replaced separately.
  page->world()->tweens().KillTweensOf(t);
  return DoLocalMoveX(t, x, seconds).SetEase(Ease::Linear);
}

// Replaces a running fade and starts from the opacity the page has now, so a fade cut short does
// not jump.
void FadePage(GameObject* page, float alpha, float seconds) {
  if (PanelGroup* group = GroupOf(page)) {
    page->world()->tweens().KillTweensOf(group);
    DoFade(group, alpha, seconds).SetEase(Ease::Linear);
  }
}

// Sets the opacity at once. The running fade is killed first, or it would overwrite the value on
// its next step.
void SetPageAlpha(GameObject* page, float alpha) {
  if (PanelGroup* group = GroupOf(page)) {
    page->world()->tweens().KillTweensOf(group);
    group->alpha = alpha;
  }
}

// A null list or an index outside it gives null. That lets the room carousel, which has no text
// pages, go through the same loops as the others.
GameObject* At(std::vector<GameObject*>* list, int i) {
  if (!list || i < 0 || i >= static_cast<int>(list->size())) return nullptr;
  return (*list)[static_cast<size_t>(i)];
}

}  // namespace

void CanvasController::Awake() {
  // A second controller gives way to the live one and returns before it touches Instance or
  // SwapDone.
  if (Instance && IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
  // A turn cut short by the last scene change never reported its end.
  FingerTracking::SwapDone = true;
}

void CanvasController::OnDestroy() {
  // A duplicate destroyed by Awake gets here too, and must not clear the pointer to the controller
  // that stays.
  if (Instance == this) Instance = nullptr;
}

void CanvasController::Start() {
  if (shopbutton) {
    Vector3 s = shopbutton->transform()->localScale();
    // The target is relative to the button's own scale: one laid out at 1 swings between 1 and
    // 1.07, and one at 2 between 2 and 2.14.
    DoScale(shopbutton->transform(), s * 1.07f, 0.35f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
  }
  PrepareTournament();
  LogLeaguePoints();
  ResetVersionWinCount();
  Screen::SetTargetFrameRate(Screen::RefreshRate());
  Screen::SetVSyncCount(1);
}

void CanvasController::PrepareTournament() {
  // A round lost or cut short when the app last ran, and not bought back, ended the tournament.
  TableButtonHandler::GiveUpALostRound();
  // Runs after the lost round is given up, so that the avatars, the bracket and the FromTournament
  // test below work from the state this leaves.
  Data::SetTournamentAvatars();
  if (TournamentCanvasController::Instance) TournamentCanvasController::Instance->SetTournamentCanvas();
  // Back between the rounds of a tournament: straight to its panel.
  if (FromTournament && tournamentPanel && TournamentButtonHandler::Instance)
    TournamentButtonHandler::Instance->OpenTournamentPanel(tournamentPanel);
}

void CanvasController::LogLeaguePoints() {
  if (!Data::Instance) return;
  // The points are brought up to date first, because the sorted list is read right after.
  Data::Instance->UpdateLeaguePointsDict();
  for (const LeaguePlayer& p : Data::Instance->GetSortedLeaguePlayers())
    Log::Info("Player: " + p.playerName + ", Points: " + std::to_string(p.points));
}

// Starts the win count again at 1 when the stored version differs from the running one. The
// version is stored with the count, so the next start finds them equal and leaves the count alone.
void CanvasController::ResetVersionWinCount() {
  KeyValueStore& store = world()->store();
  if (store.GetString(StoreKeys::AppVersion, "") != Data::RunningAppVersion) {
    Data::VersionWinCount = 1;
    store.SetInt(StoreKeys::VersionWinCount, 1);
    store.SetString(StoreKeys::AppVersion, Data::RunningAppVersion);
    store.Flush();
  }
  Log::Info("Version win count:" + std::to_string(Data::VersionWinCount));
}

// ---- display ------------------------------------------------------------------

void CanvasController::SetPlayerName() {
  if (playerName) playerName->text = Data::PlayerName;
  if (playerText) playerText->text = Data::PlayerName + "...";
}

// With isSave the shop avatars first lose their equipped marks, so the test below fails and the
// avatar chosen by AvatarIndex is shown. Without it, an equipped shop avatar wins. The cleared
// marks are not flushed here.
void CanvasController::SetAvatar(bool isSave) {
  KeyValueStore& store = world()->store();
  const auto& shop = Data::ShopAvatars;
  if (isSave)
    for (size_t i = 0; i < shop.size(); ++i)
      store.SetInt(StoreKeys::ShopEquipped(StoreKeys::Shop::Avatar, static_cast<int>(i)), 0);
  SpritePtr picture;
  int shopIndex = Data::ShopAvatarIndex;
  if (shopIndex >= 0 && shopIndex < static_cast<int>(shop.size()) &&
      store.GetInt(StoreKeys::ShopEquipped(StoreKeys::Shop::Avatar, shopIndex), 0) == 1) {
    picture = shop[static_cast<size_t>(shopIndex)];
  } else {
    // The index is clamped to the list: with 12 pictures, an index of 15 shows picture 11. An
    // empty list leaves the picture null, and ShowPlayerAvatar then keeps the old one.
    auto all = Data::CombinedAvatars();
    if (!all.empty())
      picture = all[static_cast<size_t>(std::clamp(Data::AvatarIndex, 0, static_cast<int>(all.size()) - 1))];
  }
  ShowPlayerAvatar(picture);
}

// Besides returning the level, this moves the progress bar, so the bar shows the experience of the
// latest call. Use Data::LevelOf where the bar must stay as it is, as RoomLocked does.
int CanvasController::CalculateLevel(int experience) {
  if (_levelProgressFill) _levelProgressFill->fillAmount = Data::LevelBarFill(experience);
  return Data::LevelOf(experience);
}

int CanvasController::WinLeftToLevelUp(int experience) { return Data::WinsToNextLevel(experience); }

int CanvasController::CalculateLevelLimit(int index) { return BetRooms::MinimumLevel(index); }

const char* CanvasController::RoomName(int index) { return BetRooms::Has(index) ? BetRooms::At(index).name : ""; }

// Takes experience, not a level. The wins in Data::winCount are held back: with lev 12 and
// winCount 2, the level and bar shown are those of experience 10.
void CanvasController::SetLevel(int lev) {
  int shown = CalculateLevel(lev - Data::winCount);
  if (level) level->text = std::to_string(shown);
  CalculatedLevel = shown;
  FirebaseController::Event("player_level", "level", std::to_string(shown));
}

// Shows the balance without the gold in EarnGold: a balance of 1500 with 500 earned shows 1000.
// With no label, neither the shown amount nor the event is updated.
void CanvasController::SetPlayerBet() {
  if (!playerBet) return;
  ShowGold(Data::PlayerBet - Data::EarnGold);
  FirebaseController::Event("player_chip", "chip", std::to_string(_shownGold));
}

// Works from the amount shown, not from the balance, so gold held back by SetPlayerBet stays held
// back: 1000 shown and a change of -300 gives 700, even if the balance was 1500.
void CanvasController::ShowGoldChange(int64_t change) {
  if (!playerBet) return;
  ShowGold(_shownGold + change);
}

void CanvasController::ShowGold(int64_t gold) {
  // Kept before the label is tested, so ShownGold answers correctly even when there is no label.
  _shownGold = gold;
  if (!playerBet) return;
  constexpr float Largest = 44;
  constexpr size_t RoomAtLargest = 6;  // characters the box holds at the largest size
  playerBet->text = GoldText::Fit(gold, 7);
  playerBet->oneLine = true;
  const size_t length = playerBet->text.size();
  // Shrinks in proportion to the length so the text keeps about the same width: up to 6 characters
  // use 44, and 7 use 44 * 6 / 7, about 37.7.
  playerBet->fontSize = length > RoomAtLargest ? Largest * RoomAtLargest / static_cast<float>(length) : Largest;
}

// The shifts are added to the present positions, so each further call moves the buttons up again.
void CanvasController::SetPhone() {
  if (roomButton) roomButton->SetLocalPosition(roomButton->localPosition() + Vector3{0, 50, 0});
  if (watchButton) watchButton->SetLocalPosition(watchButton->localPosition() + Vector3{0, 80, 0});
}

// A player exactly at the minimum level may enter. RedrawRoomLock applies the same comparison, and
// the two must agree.
bool CanvasController::RoomLocked(int index) const { return Data::LevelOf(Data::Level) < CalculateLevelLimit(index); }

// Shakes the lock of the room on show. The holder field remembers which room the kept tween
// belongs to: the same room replays it, another room gets a new one.
void CanvasController::shakeLock() {
  if (lockShake && holder == _chipBasedRoomIndex) {
    lockShake.Restart();
    return;
  }
  GameObject* room = At(&chipBasedRooms, _chipBasedRoomIndex);
  if (!room || room->transform()->childCount() == 0) return;
  Transform* picture = room->transform()->GetChild(0);
  // The lock is the third child of the room's picture; a picture with fewer children has none to
  // shake.
  if (picture->childCount() < 3) return;
  Transform* lock = picture->GetChild(2);
  if (lockShake) lockShake.Kill();
  lock->SetLocalEulerAngles({0, 0, 0});
  // Auto-kill is off so the finished shake stays alive for the Restart above.
  lockShake = DoShakeRotation(lock, 0.6f, {0, 0, 10}, 30, 20, true).SetAutoKill(false);
  holder = _chipBasedRoomIndex;
}

// ---- carousels ----------------------------------------------------------------

CanvasController::Carousel CanvasController::HowTo() {
  // The length is the number of dots here and for the rooms, while League and Tournament count
  // their picture pages.
  return {&howToImages,
          &howToTexts,
          &dotsHowTo,
          &_howToIndex,
          &_lastPositionOfActiveHowToPlay,
          static_cast<int>(dotsHowTo.size())};
}
CanvasController::Carousel CanvasController::League() {
  return {&LeagueInfos,
          &LeagueInfoTexts,
          &dotsLeagueInfo,
          &_leagueInfoIndex,
          &_lastPositionOfActiveLeagueInfo,
          static_cast<int>(LeagueInfos.size())};
}
CanvasController::Carousel CanvasController::Tournament() {
  return {&TournamentInfos,
          &TournamentInfoTexts,
          &dotsTournamentInfo,
          &_tournamentInfoIndex,
          &_lastPositionOfActiveTournamentInfo,
          static_cast<int>(TournamentInfos.size())};
}
CanvasController::Carousel CanvasController::Rooms() {
  return {&chipBasedRooms,
          nullptr,
          &dotsChipBasedRooms,
          &_chipBasedRoomIndex,
          &_lastPositionOfActiveChipBasedRoom,
          static_cast<int>(dotsChipBasedRooms.size())};
}

void CanvasController::SetDot(const Carousel& c, int i, bool active) {
  if (i < 0 || i >= static_cast<int>(c.dots->size())) return;
  if (UiImage* dot = (*c.dots)[static_cast<size_t>(i)]) dot->sprite = active ? activeDotHowTo : passiveDotHowTo;
}

// Puts the first page in the middle and parks the rest at PageAway. The opacity changes at once
// rather than fading, so the other pages are hidden while they slide away.
void CanvasController::Load(const Carousel& c) {
  for (int i = 0; i < c.count; ++i) {
    SetDot(c, i, i == 0);
    for (auto* list : {c.pages, c.texts}) {
      GameObject* page = At(list, i);
      if (!page) continue;
      MovePage(page, i == 0 ? 0.0f : PageAway, i == 0 ? 0.1f : 0.2f);
      SetPageAlpha(page, i == 0 ? 1.0f : 0.0f);
    }
  }
  *c.index = 0;
  *c.offset = 0;
}

bool CanvasController::Turn(const Carousel& c, int direction) {
  int& index = *c.index;
  // With 5 pages, a right turn is allowed from 0 to 3 and a left turn from 1 to 4. An empty
  // carousel turns neither way.
  bool can = direction > 0 ? index < c.count - 1 : index >= 1;
  if (!can) {
    FingerTracking::SwapDone = true;
    for (auto* list : {c.pages, c.texts})
      if (GameObject* page = At(list, index)) MovePage(page, 0, TurnSeconds);
    *c.offset = 0;
    return false;
  }
  SoundManager::Play("button");
  *c.offset = 0;
  // The slide of the old picture page sets this back when it completes. Without such a page there
  // is no tween to wait for, so it is set back at once below.
  FingerTracking::SwapDone = false;
  float out = direction > 0 ? -PageOut : PageOut;
  if (GameObject* page = At(c.pages, index)) {
    MovePage(page, out, TurnSeconds).OnComplete([] { FingerTracking::SwapDone = true; });
    FadePage(page, 0, FadeSeconds);
  } else {
    FingerTracking::SwapDone = true;
  }
  // The text page follows the picture page but does not report the end, so SwapDone hangs on one
  // tween only.
  if (GameObject* text = At(c.texts, index)) {
    MovePage(text, out, TurnSeconds);
    FadePage(text, 0, FadeSeconds);
  }
  SetDot(c, index, false);
  index += direction;
  for (auto* list : {c.pages, c.texts}) {
    GameObject* page = At(list, index);
    if (!page) continue;
    // The new page comes in from the side the old one did not leave to.
    Vector3 p = page->transform()->localPosition();
    // Only a page at one of the parking places is moved to its starting side; one caught in
    // mid-slide goes on from where it is. On a right turn out is -1000, so a page waiting at 2000
    // starts from 1000.
    if (p.x == PageAway || p.x == -PageOut || p.x == PageOut) page->transform()->SetLocalPosition({-out, p.y, p.z});
    MovePage(page, 0, TurnSeconds);
    FadePage(page, 1, FadeSeconds);
  }
  SetDot(c, index, true);
  return true;
}

void CanvasController::Drag(const Carousel& c, float distance, float speed) {
  *c.offset += distance;
  // Only the position is limited, not the stored sum: at a sum of 550 the page stands at 400, and
  // moving back by 200 puts it at 350.
  float limited = std::clamp(*c.offset, -DragLimit, DragLimit);
  for (auto* list : {c.pages, c.texts})
    if (GameObject* page = At(list, *c.index)) MovePage(page, limited, speed);
}

void CanvasController::LoadHowTo() { Load(HowTo()); }
void CanvasController::LoadLeagueInfo() { Load(League()); }
void CanvasController::LoadTournamentInfo() { Load(Tournament()); }

void CanvasController::LoadChipBasedRooms() {
  Load(Rooms());
  ChipBasedRoomIndex = 0;
  if (roomTypeText) roomTypeText->text = RoomName(0);
  RedrawRoomLock();
}

void CanvasController::RightHowTo() { Turn(HowTo(), +1); }
void CanvasController::LeftHowTo() { Turn(HowTo(), -1); }
void CanvasController::RightLeagueInfo() { Turn(League(), +1); }
void CanvasController::LeftLeagueInfo() { Turn(League(), -1); }
void CanvasController::RightTournamentInfo() { Turn(Tournament(), +1); }
void CanvasController::LeftTournamentInfo() { Turn(Tournament(), -1); }

// The lock is redrawn even when Turn stops at an end, which just draws the same room again.
void CanvasController::RightChipsBasedRoom() {
  Turn(Rooms(), +1);
  RedrawRoomLock();
}

void CanvasController::LeftChipBasedRoom() {
  Turn(Rooms(), -1);
  RedrawRoomLock();
}

void CanvasController::moveHowTos(float distance, float speed) { Drag(HowTo(), distance, speed); }
void CanvasController::moveLeagueInfos(float distance, float speed) { Drag(League(), distance, speed); }
void CanvasController::moveTournamentInfos(float distance, float speed) { Drag(Tournament(), distance, speed); }
void CanvasController::moveChipBasedRooms(float distance, float speed) { Drag(Rooms(), distance, speed); }

// Relies on the order of the children: the room's first child is its picture, and in that picture
// child 1 is the gauge and child 2 the lock. Missing children are skipped.
void CanvasController::RedrawRoomLock() {
  int index = _chipBasedRoomIndex;
  bool locked = Data::LevelOf(Data::Level) < CalculateLevelLimit(index);
  CalculateLevel(Data::Level);  // refreshes the progress fill
  if (GameObject* room = At(&chipBasedRooms, index); room && room->transform()->childCount() > 0) {
    Transform* picture = room->transform()->GetChild(0);
    if (auto* image = picture->gameObject()->GetComponent<UiImage>())
      image->color = locked ? Color(1, 1, 1, 0.25f) : Color::White();
    if (picture->childCount() > 2) picture->GetChild(2)->gameObject()->SetActive(locked);
    if (!locked && picture->childCount() > 1 && levelSelectedGauge)
      if (auto* gauge = picture->GetChild(1)->gameObject()->GetComponent<UiImage>()) gauge->sprite = levelSelectedGauge;
  }
  ChipBasedRoomIndex = index;
  if (roomTypeText) roomTypeText->text = RoomName(index);
}

// An unknown tag is ignored. The tags are compared exactly, capitals included, and the left and
// right handlers use the same four.
void CanvasController::fingerTrackingMove(const std::string& tag, float distance, float speed) {
  if (tag == "HowToPlay")
    moveHowTos(distance, speed);
  else if (tag == "LeagueInfo")
    moveLeagueInfos(distance, speed);
  else if (tag == "TournamentInfo")
    moveTournamentInfos(distance, speed);
  else if (tag == "ChipBasedRooms")
    moveChipBasedRooms(distance, speed);
}

// Left means the previous page and right the next, whichever carousel the tag names.
void CanvasController::fingerTrackingLeft(const std::string& tag) {
  Log::Info(tag);
  if (tag == "HowToPlay")
    LeftHowTo();
  else if (tag == "LeagueInfo")
    LeftLeagueInfo();
  else if (tag == "TournamentInfo")
    LeftTournamentInfo();
  else if (tag == "ChipBasedRooms")
    LeftChipBasedRoom();
}

void CanvasController::fingerTrackingRight(const std::string& tag) {
  if (tag == "HowToPlay")
    RightHowTo();
  else if (tag == "LeagueInfo")
    RightLeagueInfo();
  else if (tag == "TournamentInfo")
    RightTournamentInfo();
  else if (tag == "ChipBasedRooms")
    RightChipsBasedRoom();
}
