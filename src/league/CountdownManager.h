#pragma once
// The league's clock on the menu: the seven-day season and the hearts.
//
// At the menu's start a pending season result is shown again (and nothing
// else runs); otherwise the season is started (first run) or caught up: one
// advance of the simulated players per full six hours since the last menu
// start, the season ended when its time is up, and the hearts regenerated
// (one per 60 minutes below 5). Two routines then run on real time: the
// counter every 60 s (the season and heart countdowns, the end of the season)
// and the dots every second.
//
// All date-times are stored as round-trip text and compared as moments, so a
// daylight-saving change moves nothing. Stored times the clock cannot have
// written (unreadable, a season ending more than seven days ahead, a heart
// due more than an hour ahead, a reference time before the season began) are
// put right with a log line, so a clock set back or a damaged store gives at
// most seven days of season, one hour to the next heart and one advance per
// six hours the season really ran.
//
// One per menu (Instance); a second one removes itself.

#include <functional>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine

class CountdownManager : public engine::Component {
 public:
  static constexpr int HeartIncrementIntervalMinutes = 60;
  static constexpr int MaxRegeneratedHearts = 5;
  static constexpr int SeasonDays = 7;
  static constexpr int HoursPerAdvance = 6;
  static constexpr float CounterSeconds = 60;
  static constexpr float DotSeconds = 1;

  static inline CountdownManager* Instance = nullptr;
  // Opens a panel as a centre panel (set by the menu to its button handler's;
  // without it the panel is simply shown).
  static inline std::function<void(engine::GameObject*)> OpenCenterPanel;
  // What the result panel's Claim and OK buttons do (set by the menu scene).
  static inline std::function<void()> ClaimPressed, OkPressed;
  // Told when the minimum prize is set anew (the league list redraws its prize labels).
  static inline std::function<void()> OnPrizesChanged;

  engine::Text* countdownText = nullptr;
  engine::UiImage* countdownImage = nullptr;
  engine::Text* heartsCountDownText = nullptr;
  engine::UiImage* heartsCountdownImage = nullptr;
  engine::Text* heartsText = nullptr;
  engine::GameObject* LeagueIsOverPanel = nullptr;
  engine::GameObject* ClaimButton = nullptr;
  engine::GameObject* OkButton = nullptr;
  engine::Text* leagueIsOverPlacementText = nullptr;
  engine::Text* leagueIsOverPrizeText = nullptr;
  // A scene setting for trying the season's end: the next dot tick ends it.
  bool testmode = false;
  // A developer setting: the A key of an attached keyboard ends the season.
  // Off in the game, so a player's key press never ends a season.
  bool keyboardShortcut = false;
  int _dotCount = 0;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void StartCountdown();
  void RestartCountdown();
  void LeagueIsOver();
  static void SetLeaguePrizes();
  // Adds hearts (a rewarded video's): stored and flushed, no upper limit.
  static void AddHeart(int heart);

  // The season's end and when the next heart is due, as the manager holds them.
  const engine::DateTime& EndTime() const { return _endTime; }
  const engine::DateTime& NextHeartTime() const { return _nextHeartTime; }

  // ---- the rules, as pure functions ---------------------------------------------------
  // "st", "nd", "rd" or "th" for a 0-based rank.
  static std::string OrdinalSuffix(int rank);
  // The 1-based placement with its suffix: 0 -> "1st", 20 -> "21st".
  static std::string Placement(int rank);
  // The prize of a 0-based final rank for the minimum prize: 5, 3 and 1 times it for the first three.
  static int PrizeOf(int rank, int minPrize);
  // The minimum prize for a wealth (gold plus a pending reward): 1000..100000 in steps of 1000.
  static int MinimumPrizeFor(int64_t wealth);
  // "6 days 23 hours 59 minutes".
  static std::string CountdownText(engine::TimeSpan remaining);

 private:
  engine::Routine UpdateCounters();
  engine::Routine UpdateDot();
  void StartRoutines();
  void StopRoutines();
  void ShowEndTexts();
  void ShowResultPanel();
  void CatchUpSeason(bool& ended);
  void CatchUpHearts();
  void ShowHearts();
  void ShowSeason();
  engine::DateTime Now() const;
  // A stored date-time, or nullopt (with a log line when present but unreadable).
  std::optional<engine::DateTime> ReadTime(const char* key) const;
  void WriteTime(const char* key, const engine::DateTime& time) const;

  engine::DateTime _endTime;
  engine::DateTime _lastUpdateTime;
  engine::DateTime _nextHeartTime;
  engine::RoutineHandle _counterRoutine, _dotRoutine;

  static inline const bool _resetRegistered = engine::StaticState::Register("CountdownManager", [] {
    Instance = nullptr;
    OpenCenterPanel = nullptr;
    ClaimPressed = nullptr;
    OkPressed = nullptr;
    OnPrizesChanged = nullptr;
  });
};
