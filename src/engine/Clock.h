#pragma once
// Wall clock and calendar. A DateTime is a moment with 100 ns ticks plus the
// UTC offset it is shown in; it compares and subtracts as a moment, so two
// texts written on either side of a daylight-saving change still order
// correctly. Date-times are saved as round-trip text
// ("2026-12-22T21:07:21.1234567+01:00") and read back with Parse.
//
// The clock gives the local now; tests set it to a fixed moment and move it
// by hand (or with the world's real time, see Clock::Tick).

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A signed duration in ticks of 100 ns.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
  constexpr TimeSpan(int days, int hours, int minutes, int seconds)
      : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

  // Rounded to the nearest tick; saturates instead of overflowing (NaN gives zero).
  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

  constexpr int64_t Ticks() const { return _ticks; }
  // Components; for a negative span every component is negative (or zero).
  constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

  constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

  constexpr TimeSpan Duration() const { return TimeSpan(_ticks < 0 ? -_ticks : _ticks); }
  constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }
  TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
  TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // "[-][d.]hh:mm:ss[.fffffff]", for logs.
  std::string ToString() const;

 private:
  int64_t _ticks = 0;
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  // Local: shown in this machine's time zone (the offset follows daylight saving as the
  // moment moves). Utc: shown with "Z". Offset: shown at the fixed offset it was read with.
  enum class Kind { Local, Utc, Offset };

  // 0001-01-01T00:00:00Z.
  DateTime() = default;

  // From calendar components (year 1..9999; fraction in ticks below one second).
  // Invalid components give MinValue() and a log error.
  static DateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int64_t fractionTicks = 0);
  static DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int64_t fractionTicks = 0);
  static DateTime WithOffset(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks,
                             int offsetMinutes);
  static DateTime FromUnixSeconds(int64_t seconds, Kind kind = Kind::Local);
  static DateTime MinValue();  // 0001-01-01T00:00:00Z
  static DateTime MaxValue();  // 9999-12-31T23:59:59.9999999Z

  // Round-trip text: "2026-12-22T21:07:21.1234567+01:00" (Utc: "...Z").
  std::string ToRoundTripString() const;
  // General text "MM/dd/yyyy HH:mm:ss" in the value's own offset (seconds precision, no offset shown).
  std::string ToString() const;
  // Reads the round-trip text, also with 0..7 fractional digits, a "Z" suffix, or no offset
  // (then the wall time is taken in the local zone); and the general text of ToString()
  // (local). Surrounding spaces are ignored. Anything else gives nullopt.
  static std::optional<DateTime> Parse(const std::string& text);

  // Calendar components in the value's own offset.
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  engine::DayOfWeek DayOfWeek() const;
  int DayOfYear() const;
  TimeSpan TimeOfDay() const;
  // Midnight at the start of this value's calendar day (same kind).
  DateTime Date() const;

  Kind GetKind() const { return _kind; }
  // Offset from UTC, in seconds and as a span.
  int32_t OffsetSeconds() const { return _offsetSeconds; }
  TimeSpan Offset() const { return TimeSpan(int64_t{_offsetSeconds} * TimeSpan::TicksPerSecond); }
  // Ticks since 0001-01-01 on the wall clock of this value's offset, and of the moment in UTC.
  int64_t Ticks() const { return _utcTicks + Offset().Ticks(); }
  int64_t UtcTicks() const { return _utcTicks; }
  int64_t ToUnixSeconds() const;

  // The same moment shown in the local zone / in UTC.
  DateTime ToLocal() const;
  DateTime ToUtc() const;

  // Arithmetic moves the moment by the elapsed time (24 hours per day) and saturates at
  // MinValue/MaxValue; a local value takes the zone's offset at the new moment.
  DateTime Add(TimeSpan span) const;
  DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
  DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
  DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
  DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
  DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
  DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(_utcTicks - other._utcTicks); }

  // Moments compare, whatever offset they are shown in.
  std::strong_ordering operator<=>(const DateTime& o) const { return _utcTicks <=> o._utcTicks; }
  bool operator==(const DateTime& o) const { return _utcTicks == o._utcTicks; }
  // Same moment, same kind and same offset (so the same text).
  bool IsIdentical(const DateTime& o) const {
    return _utcTicks == o._utcTicks && _kind == o._kind && _offsetSeconds == o._offsetSeconds;
  }

 private:
  static DateTime Make(int64_t utcTicks, Kind kind, int32_t offsetSeconds);
  static DateTime FromWallTicks(int64_t wallTicks, Kind kind, int32_t offsetSeconds);

  int64_t _utcTicks = 0;
  Kind _kind = Kind::Utc;
  int32_t _offsetSeconds = 0;
};

// The wall clock. Live by default; a set moment freezes it until moved or cleared.
class Clock {
 public:
  // The current local date-time (a set moment is shown in the local zone).
  DateTime Now() const;
  DateTime UtcNow() const { return Now().ToUtc(); }

  void SetNow(const DateTime& now);
  // Moves a set moment on; on a live clock, first freezes it at the live now.
  void Advance(TimeSpan span);
  void ClearOverride();
  bool IsOverridden() const { return _override.has_value(); }

  // The world's real time passing: moves a set moment on by that much, so a frozen clock
  // keeps step with routines that wait on real time. No effect on a live clock.
  // A set clock reads its base (the set moment plus any Advance) plus the real time
  // ticked since it was set, summed like the world's own real time and rounded to
  // 100 ns once, so it lands exactly where the world's time says (no drift per frame).
  void Tick(float realSeconds);

 private:
  std::optional<DateTime> _override;  // the base of a set clock
  double _realSeconds = 0;            // real time ticked since the clock was set
};

}  // namespace engine
