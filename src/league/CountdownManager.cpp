/*
 * Runs the league season and the heart refill from stored date-times. Start either shows an
 * unclaimed result again or catches up the season first and the hearts second, then saves the new
 * reference time and starts the two routines. The end of a season, whether found by the catch-up,
 * the counter or the dot routine, goes through LeagueIsOver, which sets
 * Data::isLeagueRewardClaimed to 0. While that flag is 0 the heart display is frozen and Start
 * begins no season work. RestartCountdown clears the standings, refills the hearts and sets both
 * routines going again.
 */
#include "league/CountdownManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "league/LeagueStatusPopupController.h"
#include "profile/Data.h"
#include "profile/GameStatistics.h"
#include "profile/StoreKeys.h"
#include "services/FirebaseController.h"

using namespace engine;

namespace {

constexpr int kMinutesPerSeason = CountdownManager::SeasonDays * 24 * 60;  // 10080

// A null label is skipped, so a scene may leave out any of these widgets; SetFill does the same
// for images.
void SetText(Text* label, const std::string& text) {
  if (label) label->text = text;
}

void SetFill(UiImage* image, float fill) {
  if (image) image->fillAmount = fill;
}

void Flush() {
  if (auto* store = Data::RecordStore()) store->Flush();
}

// With the hook set, activating and showing the panel is left entirely to it. The fallback
// activates the object first and then shows its PanelGroup, if it has one.
void ShowPanel(GameObject* panel) {
  if (!panel) return;
  if (CountdownManager::OpenCenterPanel) {
    CountdownManager::OpenCenterPanel(panel);
    return;
  }
  panel->SetActive(true);
  if (auto* group = panel->GetComponent<PanelGroup>()) group->Show();
}

}  // namespace

// ---- the rules ----------------------------------------------------------------------

std::string CountdownManager::OrdinalSuffix(int rank) {
  // In C++ the remainder keeps the sign of the rank, so 20 is added to bring a negative one into
  // 0..19: -1 becomes 19 and gets "th".
  switch (((rank % 20) + 20) % 20) {
    case 0: return "st";
    case 1: return "nd";
    case 2: return "rd";
    default: return "th";
  }
}

std::string CountdownManager::Placement(int rank) { return std::to_string(rank + 1) + OrdinalSuffix(rank); }

// Ranks from 3 on, and negative ones, win nothing. ShowResultPanel offers Claim for ranks up to 2,
// so a change to the number of paid places has to be made in both.
int CountdownManager::PrizeOf(int rank, int minPrize) {
  switch (rank) {
    case 0: return 5 * minPrize;
    case 1: return 3 * minPrize;
    case 2: return minPrize;
    default: return 0;
  }
}

int CountdownManager::MinimumPrizeFor(int64_t wealth) {
  // Both limits are tested before the cast, so the 64-bit wealth fits an int by then. In between,
  // integer division rounds down: 2750 gives 2000.
  if (wealth <= 1000) return 1000;
  if (wealth >= 100000) return 100000;
  return static_cast<int>(wealth / 1000 * 1000);
}

std::string CountdownManager::CountdownText(TimeSpan remaining) {
  // A time already past reads as zero instead of showing negative parts. Seconds are dropped.
  if (remaining < TimeSpan()) remaining = TimeSpan();
  return std::to_string(remaining.Days()) + " days " + std::to_string(remaining.Hours()) + " hours " +
         std::to_string(remaining.Minutes()) + " minutes";
}

// ---- the component ------------------------------------------------------------------

void CountdownManager::Awake() {
  // A duplicate leaves before it claims Instance, and OnDestroy clears Instance only for its
  // owner, so the duplicate's removal does not disturb the live manager.
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void CountdownManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Only Start and RestartCountdown start the routines, so enabling the component again does not
// resume them.
void CountdownManager::OnDisable() { StopRoutines(); }

DateTime CountdownManager::Now() const { return world()->clock().Now(); }

std::optional<DateTime> CountdownManager::ReadTime(const char* key) const {
  KeyValueStore& store = world()->store();
  // A missing key and an unreadable text both return nullopt, but only the latter is logged. A
  // caller that must tell them apart asks HasKey itself, as CatchUpSeason does.
  if (!store.HasKey(key)) return std::nullopt;
  const std::string text = store.GetString(key, "");
  std::optional<DateTime> time = DateTime::Parse(text);
  if (!time) Log::Warning("Stored \"" + std::string(key) + "\" is not a date-time (\"" + text + "\"); set anew");
  return time;
}

// Does not flush; callers do so once their related values are written too.
void CountdownManager::WriteTime(const char* key, const DateTime& time) const {
  world()->store().SetString(key, time.ToLocal().ToRoundTripString());
}

void CountdownManager::Start() {
  Log::Info("isLeagueRewardClaimed: " + std::to_string(Data::isLeagueRewardClaimed));
  if (Data::LeagueHearts < 0) {
    Log::Warning("Stored \"" + std::string(StoreKeys::LeagueHearts) + "\" is negative (" +
                 std::to_string(Data::LeagueHearts) + "); 0 hearts");
    Data::LeagueHearts = 0;
    world()->store().SetInt(StoreKeys::LeagueHearts, 0);
    Flush();
  }
  // 0 means a finished season still waits for its Claim or OK. The saved rank and reward are shown
  // as they are; LeagueIsOver is not run again, so nothing is recalculated or reported twice.
  if (Data::isLeagueRewardClaimed == 0) {
    ShowEndTexts();
    SetText(leagueIsOverPrizeText, std::to_string(Data::leagueReward));
    ShowResultPanel();
    return;
  }
  Log::Info("BURDAAAAA");

  bool ended = false;
  CatchUpSeason(ended);
  CatchUpHearts();
  // The reference time moves to now only after CatchUpSeason has measured from the old one. Hours
  // beyond a multiple of six are dropped here: after 11 hours there is one advance, and the other
  // 5 do not carry over.
  _lastUpdateTime = Now();
  WriteTime(StoreKeys::LastUpdateTime, _lastUpdateTime);
  Flush();
  // After an ended season _endTime still lies in the past, so a counter started here would end the
  // season a second time.
  if (!ended) {
    ShowHearts();
    StartRoutines();
  }
}

// Only ever sets `ended` to true; the caller must pass it in as false.
void CountdownManager::CatchUpSeason(bool& ended) {
  const DateTime now = Now();
  std::optional<DateTime> end = ReadTime(StoreKeys::CountdownEndTime);
  // No key at all means the first run, which also sets prizes and reports the start. A key with
  // unreadable text is handled below and keeps the current prizes.
  if (!world()->store().HasKey(StoreKeys::CountdownEndTime)) {
    StartCountdown();
    return;
  }
  if (!end) {
    // The standings stay; the season gets its full length from now.
    _endTime = now.AddDays(SeasonDays);
    WriteTime(StoreKeys::CountdownEndTime, _endTime);
  } else if (*end - now > TimeSpan::FromDays(SeasonDays)) {
    Log::Warning("Stored \"" + std::string(StoreKeys::CountdownEndTime) + "\" is more than " +
                 std::to_string(SeasonDays) + " days ahead (" + end->ToRoundTripString() + "); the season ends " +
                 std::to_string(SeasonDays) + " days from now");
    _endTime = now.AddDays(SeasonDays);
    WriteTime(StoreKeys::CountdownEndTime, _endTime);
  } else {
    _endTime = *end;
  }

  // The reference time: no earlier than the season's start, no later than now.
  const DateTime seasonStart = _endTime - TimeSpan::FromDays(SeasonDays);
  std::optional<DateTime> last = ReadTime(StoreKeys::LastUpdateTime);
  _lastUpdateTime = last ? *last : now;
  if (_lastUpdateTime < seasonStart) {
    Log::Warning("Stored \"" + std::string(StoreKeys::LastUpdateTime) + "\" lies before the season began; " +
                 "counted from the season's start");
    _lastUpdateTime = seasonStart;
  }
  // Only logged: with the reference ahead of now, the test below cannot pass, and Start then
  // overwrites it with the current time.
  if (_lastUpdateTime > now)
    Log::Warning("Stored \"" + std::string(StoreKeys::LastUpdateTime) +
                 "\" lies ahead of the clock (was the clock set back?); no league progress counted");

  if (now > _lastUpdateTime + TimeSpan::FromHours(HoursPerAdvance)) {
    Log::Info("Entered update league points.");
    // The simulated players play only while the season runs.
    const DateTime until = std::min(now, _endTime);
    // Capped at the season's end: if the last update was 10 hours before the end and the menu
    // opens three days after it, 10 hours count, which makes one advance.
    const int hours = until > _lastUpdateTime ? static_cast<int>((until - _lastUpdateTime).TotalHours()) : 0;
    Log::Info("Hours passed: " + std::to_string(hours));
    if (hours > 5)
      for (int i = 0; i < hours / HoursPerAdvance; ++i) Data::UpdateLeaguePoints(0);
  }
  // Comes after the advances because LeagueIsOver ranks the player by the standings they leave.
  if (now > _endTime) {
    LeagueIsOver();
    ended = true;
  }
}

void CountdownManager::CatchUpHearts() {
  KeyValueStore& store = world()->store();
  const DateTime now = Now();
  const TimeSpan interval = TimeSpan::FromMinutes(HeartIncrementIntervalMinutes);
  std::optional<DateTime> next = ReadTime(StoreKeys::NextHeartTime);
  // With no usable due time no hearts are credited; the wait simply begins now.
  if (!next) {
    _nextHeartTime = now + interval;
    WriteTime(StoreKeys::NextHeartTime, _nextHeartTime);
    Flush();
    return;
  }
  _nextHeartTime = *next;
  if (_nextHeartTime - now > interval) {
    Log::Warning("Stored \"" + std::string(StoreKeys::NextHeartTime) +
                 "\" is more than an hour ahead (was the clock set back?); the next heart is due in an hour");
    _nextHeartTime = now + interval;
    WriteTime(StoreKeys::NextHeartTime, _nextHeartTime);
  }
  // Each pass moves the due time by exactly one interval, so part of an hour already waited is
  // kept. With 1 heart and a due time 90 minutes ago, two passes give 3 hearts and leave the next
  // one due in 30 minutes.
  while (_nextHeartTime < now && Data::LeagueHearts < MaxRegeneratedHearts) {
    Log::Info("Heart incremented. in start");
    _nextHeartTime += interval;
    Data::LeagueHearts += 1;
    WriteTime(StoreKeys::NextHeartTime, _nextHeartTime);
    store.SetInt(StoreKeys::LeagueHearts, Data::LeagueHearts);
    Flush();
  }
  // At the limit the due time is kept an hour ahead, so that a heart spent later does not come
  // back at once from an old due time.
  if (Data::LeagueHearts >= MaxRegeneratedHearts) {
    _nextHeartTime = now + interval;
    WriteTime(StoreKeys::NextHeartTime, _nextHeartTime);
  }
  Flush();
}

// Leaves standings and hearts alone, and draws only the season; Start draws the hearts after
// catching them up.
void CountdownManager::StartCountdown() {
  SetLeaguePrizes();
  _endTime = Now().AddDays(SeasonDays);
  WriteTime(StoreKeys::CountdownEndTime, _endTime);
  _lastUpdateTime = Now();
  WriteTime(StoreKeys::LastUpdateTime, _lastUpdateTime);
  Flush();
  Log::Info("Countdown started.");
  FirebaseController::Event("league_start", "countdownStarted");
  ShowSeason();
}

// Expects isLeagueRewardClaimed to be nonzero already, since ShowHearts draws nothing otherwise.
// The next heart's due time is not set here: with the hearts full, the counter's first pass sets
// it.
void CountdownManager::RestartCountdown() {
  SetLeaguePrizes();
  _endTime = Now().AddDays(SeasonDays);
  WriteTime(StoreKeys::CountdownEndTime, _endTime);
  Data::LeagueHearts = MaxRegeneratedHearts;
  world()->store().SetInt(StoreKeys::LeagueHearts, Data::LeagueHearts);
  Data::LeagueNamesString.clear();
  Data::LeagueAvatarsString.clear();
  Data::LeaguePointsString.clear();
  Data::LeaguePointsDict.clear();
  _lastUpdateTime = Now();
  WriteTime(StoreKeys::LastUpdateTime, _lastUpdateTime);
  Data::LeaguePoints.fill(0);
  Data::LeagueNames.fill(std::string{});
  Data::LeagueAvatarIndexes.fill(0);
  if (Data::Instance) {
    Data::Instance->UpdateLeaguePointsDict();
    Data::Instance->SetLeagueAvatars();
  }
  Data::SetDB();
  FirebaseController::Event("league_start", "countdownRestarted");
  ShowSeason();
  ShowHearts();
  StartRoutines();
  LeagueStatusPopupController::SeasonResolved();
}

void CountdownManager::SetLeaguePrizes() {
  // A bet of 2500 with a reward of 3000 makes 5500, hence a minimum prize of 5000. The reward must
  // still hold its value when this runs if it is to count.
  Data::LeagueMinPrize = MinimumPrizeFor(Data::PlayerBet + Data::leagueReward);
  if (auto* store = Data::RecordStore()) store->SetInt(StoreKeys::LeagueMinPrize, Data::LeagueMinPrize);
  if (OnPrizesChanged) OnPrizesChanged();
}

void CountdownManager::ShowEndTexts() {
  SetText(countdownText, "League finished");
  SetFill(countdownImage, 0);
  SetText(heartsCountDownText, "Finish");
  SetFill(heartsCountdownImage, 0);
  // Display only; the player's stored hearts are not changed.
  SetText(heartsText, "0");
}

// Reads Data::leagueEndRanking, so the rank must be set before the call. The prize text is left to
// the callers.
void CountdownManager::ShowResultPanel() {
  LeagueStatusPopupController::SeasonResultOpened();
  ShowPanel(LeagueIsOverPanel);
  SetText(leagueIsOverPlacementText, Placement(Data::leagueEndRanking));
  const bool prize = Data::leagueEndRanking <= 2;
  if (ClaimButton) ClaimButton->SetActive(prize);
  if (OkButton) OkButton->SetActive(!prize);
}

void CountdownManager::LeagueIsOver() {
  ShowEndTexts();
  StopRoutines();
  // A season not yet resolved comes back at every menu start until Claim or OK: its
  // end counts in the statistics once, the first time.
  const bool firstEnd = Data::isLeagueRewardClaimed != 0;
  // firstEnd must be read before this line, which would otherwise make every end look like a
  // repeated one.
  Data::isLeagueRewardClaimed = 0;
  Data::leagueReward = 0;
  FirebaseController::Event("league_end", "leagueIsOver", "true");

  // These values stand when there is no Data instance or the player is not in the sorted list.
  int rank = 0;
  int points = Data::LeaguePoints[0];
  if (Data::Instance) {
    const auto sorted = Data::Instance->GetSortedLeaguePlayers();
    if (const int row = Data::PlayerRank(sorted); row >= 0) {
      rank = row;
      points = sorted[static_cast<size_t>(row)].points;
    }
  }
  Data::leagueEndRanking = rank;
  // Rank 1 with a minimum prize of 4000 earns 12000. The rank is 0-based here and in Data, while
  // the events and statistics get rank + 1.
  Data::leagueReward = PrizeOf(rank, Data::LeagueMinPrize);
  ShowResultPanel();
  SetText(leagueIsOverPrizeText, std::to_string(Data::leagueReward));
  FirebaseController::Event("league_end_rank", "playerRank", std::to_string(rank + 1));
  FirebaseController::Event("league_end_points", "playerPoints", std::to_string(points));
  Log::Info("League reward: " + std::to_string(Data::leagueReward));
  if (firstEnd) GameStatistics::SeasonEnded(rank + 1);
  Data::SetDB();
}

// Works without a live manager: the count is changed and stored, and the display follows only if
// there is one. Above the limit, regeneration pauses until the count falls below it.
void CountdownManager::AddHeart(int heart) {
  Data::LeagueHearts += heart;
  if (auto* store = Data::RecordStore()) {
    store->SetInt(StoreKeys::LeagueHearts, Data::LeagueHearts);
    store->Flush();
  }
  if (Instance) Instance->ShowHearts();
  FirebaseController::Event("add_heart", "league_hearts", std::to_string(heart));
}

// ---- the routines -------------------------------------------------------------------

void CountdownManager::StartRoutines() {
  // Stopping first keeps a second call from leaving two counters or two dot routines running.
  StopRoutines();
  _counterRoutine = StartRoutine(UpdateCounters());
  _dotRoutine = StartRoutine(UpdateDot());
}

// Skips a cleared handle. A routine that ends the season itself relies on this: it empties its own
// handle before calling LeagueIsOver, so it is not stopped while still executing.
void CountdownManager::StopRoutines() {
  if (_counterRoutine.IsRunning()) StopRoutine(_counterRoutine);
  if (_dotRoutine.IsRunning()) StopRoutine(_dotRoutine);
  _counterRoutine = {};
  _dotRoutine = {};
}

void CountdownManager::ShowSeason() {
  TimeSpan remaining = _endTime - Now();
  if (remaining < TimeSpan()) remaining = TimeSpan();
  SetText(countdownText, CountdownText(remaining));
  // Share of the season left, in whole minutes: 3.5 days are 5040 of 10080, a fill of 0.5.
  SetFill(countdownImage, static_cast<float>(std::floor(remaining.TotalMinutes()) / kMinutesPerSeason));
}

void CountdownManager::ShowHearts() {
  if (Data::isLeagueRewardClaimed == 0) return;  // the end display stays
  const DateTime now = Now();
  if (Data::LeagueHearts < MaxRegeneratedHearts) {
    TimeSpan left = _nextHeartTime - now;
    if (left < TimeSpan()) left = TimeSpan();
    // Whole minutes left (an hour to go reads 60, not the 0 of its minutes component).
    const int minutes = static_cast<int>(std::floor(left.TotalMinutes()));
    SetText(heartsCountDownText, std::to_string(minutes) + " minutes");
    // The fill runs from 0.2 with a full hour to go up to 1 when the heart is due: 45 minutes left
    // give 0.25 * 0.8 + 0.2 = 0.4.
    SetFill(heartsCountdownImage,
            static_cast<float>((1 - left.TotalMinutes() / HeartIncrementIntervalMinutes) * 0.8 + 0.2));
  } else {
    SetText(heartsCountDownText, "Full");
    SetFill(heartsCountdownImage, 1);
  }
  SetText(heartsText, std::to_string(Data::LeagueHearts));
}

// Does a full pass before its first wait, so the display is current as soon as the routine runs.
Routine CountdownManager::UpdateCounters() {
  KeyValueStore& store = world()->store();
  const TimeSpan interval = TimeSpan::FromMinutes(HeartIncrementIntervalMinutes);
  while (true) {
    const DateTime now = Now();
    if (now > _endTime) {
      _counterRoutine = {};  // this routine ends itself; LeagueIsOver stops the other
      LeagueIsOver();
      co_return;
    }
    ShowSeason();
    if (Data::LeagueHearts < MaxRegeneratedHearts) {
      // Read from the store on each pass; if the text is missing or unreadable, the member keeps
      // its last value.
      if (std::optional<DateTime> next = ReadTime(StoreKeys::NextHeartTime)) _nextHeartTime = *next;
      // A clock set back would hold the next heart back for longer than its hour.
      if (_nextHeartTime - now > interval) _nextHeartTime = now + interval;
      // Gives at most one heart per pass and counts the next hour from now, whereas CatchUpHearts
      // steps from the old due time to credit several.
      if (now > _nextHeartTime) {
        Data::LeagueHearts += 1;
        store.SetInt(StoreKeys::LeagueHearts, Data::LeagueHearts);
        _nextHeartTime = now + interval;
        WriteTime(StoreKeys::NextHeartTime, _nextHeartTime);
        Flush();
      }
    } else {
      _nextHeartTime = now + interval;
      WriteTime(StoreKeys::NextHeartTime, _nextHeartTime);
      Flush();
    }
    ShowHearts();
    co_await WaitRealSeconds{CounterSeconds};
  }
}

Routine CountdownManager::UpdateDot() {
  while (true) {
    co_await WaitRealSeconds{DotSeconds};
    if (testmode || (keyboardShortcut && world()->input().GetKeyDown(Key::A))) {
      _dotRoutine = {};  // this routine ends itself; LeagueIsOver stops the other
      LeagueIsOver();
      testmode = false;
      co_return;
    }
    // Runs 1, 2, 3, 0: three ticks add a dot each and the fourth strips them.
    _dotCount = (_dotCount + 1) % 4;
    // Skipping the rest is fine because the wait stands at the top of the loop, so this cannot
    // spin.
    if (!countdownText) continue;
    std::string& text = countdownText->text;
    // Edits the label in place. ShowSeason rewrites the same text on each counter pass, which may
    // drop the dots in mid-cycle, so the strip removes however many there are.
    if (_dotCount != 0) {
      text += ".";
    } else {
      while (!text.empty() && text.back() == '.') text.pop_back();
    }
  }
}
