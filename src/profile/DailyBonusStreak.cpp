/*
 * Keeps the daily bonus streak in memory and in the key-value store. Load fills both fields, and
 * the other methods work from those fields without reading the store again. Claim does not look
 * for a missed day itself, so BreakIfMissed must run before it for a late claim to restart at day
 * 1.
 */
#include "profile/DailyBonusStreak.h"

#include <algorithm>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "profile/GameStatistics.h"

using engine::DateTime;
using engine::KeyValueStore;
using engine::Log;

void DailyBonusStreak::Load(KeyValueStore& store, DateTime now) {
  int day = store.GetInt(DayKey, 0);
  // The clamped day stays in memory; the stored one changes at the next claim or break.
  _dailyBonus = std::clamp(day, 0, LongestStreak);
  if (_dailyBonus != day)
    Log::Warning("Stored \"" + DayKey + "\" holds " + std::to_string(day) + ", not a streak day; using " +
                 std::to_string(_dailyBonus));
  if (!store.HasKey(LastClaimedKey)) {
    _lastClaimed = now;  // a first claim is available at once
    return;
  }
  std::string text = store.GetString(LastClaimedKey, "");
  if (std::optional<DateTime> read = DateTime::Parse(text)) {
    _lastClaimed = *read;
    Repair(store, now);
    return;
  }
  StoreNextClaim(store, now + ClaimEvery);
  Log::Warning("Stored \"" + LastClaimedKey + "\" is not a date-time (" + std::to_string(text.size()) +
               " bytes); the next daily bonus opens at " + _lastClaimed.ToRoundTripString());
}

bool DailyBonusStreak::Repair(KeyValueStore& store, DateTime now) {
  // Strict, because right after a claim the moment is exactly 24 hours ahead and must stay.
  if (_lastClaimed <= now + ClaimEvery) return false;
  // Kept for the log, since StoreNextClaim overwrites the field.
  std::string was = _lastClaimed.ToRoundTripString();
  StoreNextClaim(store, now + ClaimEvery);
  Log::Warning(
      "Stored \"" + LastClaimedKey + "\" (" + was +
      ") is more than a day ahead of the clock, which was set back or is wrong; the next daily bonus opens at " +
      _lastClaimed.ToRoundTripString());
  return true;
}

bool DailyBonusStreak::BreakIfMissed(KeyValueStore& store, DateTime now) {
  // The field is already 24 hours past the claim: claimed Monday noon, it holds Tuesday noon, and
  // the streak breaks only after Wednesday noon.
  if (_dailyBonus <= 0 || !(_lastClaimed < now - ClaimEvery)) return false;
  Log::Info("Daily bonus streak of " + std::to_string(_dailyBonus) + " days broken: no claim since " +
            (_lastClaimed - ClaimEvery).ToRoundTripString());
  _dailyBonus = 0;
  store.SetInt(DayKey, _dailyBonus);
  store.Flush();
  return true;
}

int64_t DailyBonusStreak::Claim(KeyValueStore& store, DateTime now) {
  if (!IsAvailable(now)) {
    Log::Warning("Daily bonus claimed before it opens (" + _lastClaimed.ToRoundTripString() + "); nothing paid");
    return 0;
  }
  _lastClaimed = now + ClaimEvery;
  store.SetString(LastClaimedKey, _lastClaimed.ToRoundTripString());
  // Grows before the payout is worked out: day 2 becomes 3 and pays 50 << 2 = 200.
  if (_dailyBonus < LongestStreak) ++_dailyBonus;
  store.SetInt(DayKey, _dailyBonus);
  GameStatistics::BonusClaimed(store, _dailyBonus);
  store.Flush();
  return GoldForDay(_dailyBonus);
}

void DailyBonusStreak::StoreNextClaim(KeyValueStore& store, DateTime at) {
  _lastClaimed = at;
  store.SetString(LastClaimedKey, _lastClaimed.ToRoundTripString());
  store.Flush();
}
