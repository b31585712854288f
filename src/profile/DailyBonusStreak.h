#pragma once
// The daily bonus's rule and its stored state. Once every 24 hours the
// player may claim gold; consecutive claims build a streak of up to 7 days,
// and the bonus doubles each day: 50 gold on day 1 up to 3200 from day 7 on.
// A claim more than 48 hours after the previous one starts again at day 1.
//
// Stored: "dailyBonus", the streak day of the last claim (0..7), and
// "lastClaimed", the moment the next claim opens (the last claim + 24 hours),
// as round-trip text. A text in the older general form ("MM/dd/yyyy
// HH:mm:ss") is still read. Bad stored state never pays twice and never
// locks the bonus for longer than a day: a text that is not a date-time, or a
// moment more than a day ahead of the clock (a clock set back), is logged and
// replaced by now + 24 hours.

#include <cstdint>
#include <string>

#include "engine/Clock.h"
#include "profile/StoreKeys.h"

namespace engine {
class KeyValueStore;
}

class DailyBonusStreak {
 public:
  static constexpr int LongestStreak = 7;
  static constexpr int64_t FirstDayGold = 50;
  static inline const std::string DayKey = StoreKeys::DailyBonus;
  static inline const std::string LastClaimedKey = StoreKeys::LastClaimed;
  static constexpr engine::TimeSpan ClaimEvery{1, 0, 0, 0};

  // 50 x 2^(day - 1) for the streak day (1..7) a claim reaches.
  static constexpr int64_t GoldForDay(int day) {
    if (day < 1) day = 1;
    if (day > LongestStreak) day = LongestStreak;
    return FirstDayGold << (day - 1);
  }

  // Reads the stored state as the menu opens at `now` (repairing it, see above).
  void Load(engine::KeyValueStore& store, engine::DateTime now);
  // A claim can be made: the next claim's moment has come.
  bool IsAvailable(engine::DateTime now) const { return _lastClaimed <= now; }
  // A moment more than a day ahead of `now` (the clock went back) comes back
  // to now + 24 hours, stored and flushed; true when it did.
  bool Repair(engine::KeyValueStore& store, engine::DateTime now);
  // More than 48 hours since the last claim: the streak goes back to 0,
  // stored and flushed; true when it did.
  bool BreakIfMissed(engine::KeyValueStore& store, engine::DateTime now);
  // The claim at `now`: the next one opens 24 hours later, the streak grows
  // (7 stays 7), both stored and flushed. Gives the gold to pay, or 0 (and a
  // log line) when no claim is available.
  int64_t Claim(engine::KeyValueStore& store, engine::DateTime now);

  int Day() const { return _dailyBonus; }
  engine::DateTime NextClaim() const { return _lastClaimed; }

 private:
  void StoreNextClaim(engine::KeyValueStore& store, engine::DateTime at);
  int _dailyBonus = 0;
  engine::DateTime _lastClaimed;
};
