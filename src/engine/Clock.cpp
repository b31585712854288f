/*
 * Implements calendar arithmetic, text conversion and a settable clock on 64-bit counts of 100 ns
 * ticks. Calendar fields become wall ticks, FromWallTicks turns those into a UTC moment, and Make
 * clamps the moment and attaches the offset it is shown in. Going the other way, the getters and
 * formatters split the wall ticks from Ticks() into a day number and a time of day. Parsing first
 * fills a ParsedText and turns it into a moment only when the whole text is valid. Clock reads the
 * system time unless a base moment is set, to which it adds the ticked real time.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string_view>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int64_t TPS = TimeSpan::TicksPerSecond;
constexpr int64_t TPD = TimeSpan::TicksPerDay;

// Days from 1970-01-01 to a proleptic Gregorian date, and back.
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end, where it shifts no other month.
  y -= m <= 2;
  // An era is 400 years, or 146097 days, after which the calendar repeats. Subtracting 399 first
  // makes the division round down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days before the month, counted from March: April is month 1 and (153 + 2) / 5 gives 31. For
  // 1970-01-01 the month is 10 and the day of year 306.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the number of days from 0000-03-01 to 1970-01-01, which makes the latter day 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

constexpr Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out of the day count before dividing by 365. Day 0 has era 4 and day of
  // era 135080, which gives year 369 of the era, counted from March.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Undoes the March start: January and February go back to the next calendar year, so day 0 gives
  // 369 + 1600 + 1 = 1970.
  return {yoe + era * 400 + (month <= 2), month, day};
}

// Day 0 of the tick count is 0001-01-01.
constexpr int64_t EpochDay = DaysFromCivil(1, 1, 1);
// EpochDay is -719162, so negating it gives the days from 0001-01-01 to 1970-01-01.
constexpr int64_t UnixEpochTicks = -EpochDay * TPD;
constexpr int64_t MaxTicks = (DaysFromCivil(10000, 1, 1) - EpochDay) * TPD - 1;
static_assert(UnixEpochTicks == 621355968000000000);
static_assert(MaxTicks == 3155378975999999999);

// C++ division truncates toward zero, but days and seconds must round down for negative counts: -1
// tick belongs to day -1, not day 0. FloorMod then stays within 0..b-1 for a positive b.
constexpr int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
constexpr int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

int64_t Clamp(int64_t ticks) { return ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks; }

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r;
  // An addition can overflow only when both operands have the same sign, so the sign of b tells
  // which limit was passed.
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return r;
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int64_t y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

bool ValidComponents(int year, int month, int day, int hour, int minute, int second, int64_t fraction) {
  // The month range must be tested before DaysInMonth, which uses the month as an array index.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
         hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 && fraction >= 0 &&
         fraction < TPS;
}

// Expects components that ValidComponents has accepted; the result belongs to no zone yet.
int64_t WallTicks(int year, int month, int day, int hour, int minute, int second, int64_t fraction) {
  return (DaysFromCivil(year, month, day) - EpochDay) * TPD + hour * TimeSpan::TicksPerHour +
         minute * TimeSpan::TicksPerMinute + second * TPS + fraction;
}

// The local zone's offset from UTC (seconds) at a moment, from the C library (TZ).
int32_t LocalOffsetAt(int64_t utcTicks) {
  // Rounding down keeps a moment before 1970 with a fraction in its own second.
  std::time_t t = static_cast<std::time_t>(FloorDiv(utcTicks - UnixEpochTicks, TPS));
  std::tm tm{};
  tzset();  // localtime_r need not re-read TZ by itself
  if (!localtime_r(&t, &tm)) return 0;
  return static_cast<int32_t>(tm.tm_gmtoff);
}

// The moment a local wall-clock time stands for. A time repeated when clocks go back is
// taken at its later offset; a time skipped when they go forward lands after the gap.
int64_t LocalWallToUtc(int64_t wall) {
  // The wall time is first looked up as if it were UTC, which can land on the wrong side of a
  // clock change. In a zone going from +1 to +2 at 01:00 UTC, wall 01:30 first gets +2 and the
  // guess 23:30 UTC; the second lookup there finds +1 and gives 00:30 UTC.
  int32_t first = LocalOffsetAt(wall);
  int64_t guess = wall - first * TPS;
  int32_t second = LocalOffsetAt(guess);
  if (second == first) return guess;
  return wall - second * TPS;
}

TimeSpan FromScaled(double value, int64_t ticksPerUnit) {
  double ticks = value * static_cast<double>(ticksPerUnit);
  // NaN and out-of-range values are handled before llround, whose result is unspecified for them.
  // NaN needs its own test because it fails both comparisons below.
  if (std::isnan(ticks)) return TimeSpan();
  if (ticks >= 9.2233720368547758e18) return TimeSpan(std::numeric_limits<int64_t>::max());
  if (ticks <= -9.2233720368547758e18) return TimeSpan(std::numeric_limits<int64_t>::min());
  return TimeSpan(std::llround(ticks));
}

// A small cursor over the text being parsed.
struct Reader {
  // A view only: the text must outlive the reader. A failed read may already have moved pos, so
  // the parsers give up at the first failure.
  std::string_view s;
  size_t pos = 0;

  bool AtEnd() const { return pos == s.size(); }
  bool Take(char c) {
    if (pos < s.size() && s[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  bool IsDigit() const { return pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; }
  // Exactly `count` digits.
  bool Digits(int count, int& out) {
    out = 0;
    for (int i = 0; i < count; ++i) {
      if (!IsDigit()) return false;
      out = out * 10 + (s[pos++] - '0');
    }
    return true;
  }
  // Between `least` and `most` digits.
  bool DigitsUpTo(int least, int most, int& out) {
    out = 0;
    int n = 0;
    while (n < most && IsDigit()) {
      out = out * 10 + (s[pos++] - '0');
      ++n;
    }
    // A further digit is a failure, so "123/" is not read as month 12.
    return n >= least && !IsDigit();
  }
};

// A parsed text: the wall-clock ticks it shows and how its offset is given.
struct ParsedText {
  int64_t wall;
  DateTime::Kind kind;
  // Used for Kind::Offset; zero for the other kinds.
  int32_t offsetSeconds;
};

std::optional<ParsedText> ParseRoundTrip(std::string_view text) {
  Reader r{text};
  int year, month, day, hour, minute, second;
  // The && chain reads the fields in text order and stops at the first mismatch, so the variables
  // are used only once all of them are set.
  if (!(r.Digits(4, year) && r.Take('-') && r.Digits(2, month) && r.Take('-') && r.Digits(2, day) && r.Take('T') &&
        r.Digits(2, hour) && r.Take(':') && r.Digits(2, minute) && r.Take(':') && r.Digits(2, second)))
    return std::nullopt;
  int64_t fraction = 0;
  if (r.Take('.')) {
    int digits = 0;
    while (r.IsDigit()) {
      if (++digits > 7) return std::nullopt;
      fraction = fraction * 10 + (r.s[r.pos++] - '0');
    }
    if (digits == 0) return std::nullopt;
    // Pads to seven digits so the fraction counts ticks: ".5" becomes 5000000. An eighth digit is
    // refused above, not rounded.
    for (; digits < 7; ++digits) fraction *= 10;
  }
  if (!ValidComponents(year, month, day, hour, minute, second, fraction)) return std::nullopt;
  // Without a suffix the text keeps this local kind.
  ParsedText parsed{WallTicks(year, month, day, hour, minute, second, fraction), DateTime::Kind::Local, 0};
  if (r.Take('Z')) {
    parsed.kind = DateTime::Kind::Utc;
  } else if (r.pos < r.s.size() && (r.s[r.pos] == '+' || r.s[r.pos] == '-')) {
    bool negative = r.s[r.pos++] == '-';
    int oh, om;
    // Offsets reach at most 14:00 either way, the same limit as in WithOffset. "-01:30" gives
    // -5400 seconds.
    if (!(r.Digits(2, oh) && r.Take(':') && r.Digits(2, om)) || om > 59 || oh * 60 + om > 14 * 60) return std::nullopt;
    parsed.kind = DateTime::Kind::Offset;
    parsed.offsetSeconds = (negative ? -1 : 1) * (oh * 3600 + om * 60);
  }
  if (!r.AtEnd()) return std::nullopt;
  return parsed;
}

// "MM/dd/yyyy HH:mm:ss" (month, day and hour may have one digit), local.
std::optional<ParsedText> ParseGeneral(std::string_view text) {
  Reader r{text};
  int year, month, day, hour, minute, second;
  if (!(r.DigitsUpTo(1, 2, month) && r.Take('/') && r.DigitsUpTo(1, 2, day) && r.Take('/') && r.Digits(4, year) &&
        r.Take(' ') && r.DigitsUpTo(1, 2, hour) && r.Take(':') && r.Digits(2, minute) && r.Take(':') &&
        r.Digits(2, second) && r.AtEnd()))
    return std::nullopt;
  if (!ValidComponents(year, month, day, hour, minute, second, 0)) return std::nullopt;
  return ParsedText{WallTicks(year, month, day, hour, minute, second, 0), DateTime::Kind::Local, 0};
}

}  // namespace

// ---------------------------------------------------------------- TimeSpan

TimeSpan TimeSpan::FromDays(double days) { return FromScaled(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromScaled(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromScaled(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromScaled(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return FromScaled(ms, TicksPerMillisecond); }

std::string TimeSpan::ToString() const {
  // Negating as unsigned also works for the smallest int64_t, whose positive value does not fit a
  // signed one.
  uint64_t magnitude = _ticks < 0 ? 0 - static_cast<uint64_t>(_ticks) : static_cast<uint64_t>(_ticks);
  uint64_t days = magnitude / TicksPerDay;
  uint64_t rest = magnitude % TicksPerDay;
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%s", _ticks < 0 ? "-" : "");
  // Days and fraction appear only when not zero: 90061.5 seconds print as "1.01:01:01.5000000".
  if (days) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(buf + n, sizeof buf - n, "%02d:%02d:%02d", static_cast<int>(rest / TicksPerHour),
                     static_cast<int>(rest / TicksPerMinute % 60), static_cast<int>(rest / TicksPerSecond % 60));
  if (rest % TicksPerSecond) std::snprintf(buf + n, sizeof buf - n, ".%07d", static_cast<int>(rest % TicksPerSecond));
  return buf;
}

// ---------------------------------------------------------------- DateTime

DateTime DateTime::Make(int64_t utcTicks, Kind kind, int32_t offsetSeconds) {
  DateTime d;
  // Clamped before the offset lookup, so the offset belongs to the moment actually stored. A local
  // value ignores the offset passed in.
  d._utcTicks = Clamp(utcTicks);
  d._kind = kind;
  d._offsetSeconds = kind == Kind::Local ? LocalOffsetAt(d._utcTicks) : kind == Kind::Utc ? 0 : offsetSeconds;
  return d;
}

DateTime DateTime::FromWallTicks(int64_t wall, Kind kind, int32_t offsetSeconds) {
  if (kind == Kind::Local) return Make(LocalWallToUtc(wall), kind, 0);
  if (kind == Kind::Utc) return Make(wall, kind, 0);
  // Wall time is UTC plus offset, so 12:00 at +01:00 is stored as 11:00 UTC.
  return Make(wall - offsetSeconds * TPS, kind, offsetSeconds);
}

DateTime DateTime::Local(int year, int month, int day, int hour, int minute, int second, int64_t fraction) {
  if (!ValidComponents(year, month, day, hour, minute, second, fraction)) {
    Log::Error("Invalid local date-time components: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
               std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
               std::to_string(second));
    return MinValue();
  }
  return FromWallTicks(WallTicks(year, month, day, hour, minute, second, fraction), Kind::Local, 0);
}

DateTime DateTime::Utc(int year, int month, int day, int hour, int minute, int second, int64_t fraction) {
  if (!ValidComponents(year, month, day, hour, minute, second, fraction)) {
    Log::Error("Invalid UTC date-time components: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
               std::to_string(day));
    return MinValue();
  }
  return FromWallTicks(WallTicks(year, month, day, hour, minute, second, fraction), Kind::Utc, 0);
}

DateTime DateTime::WithOffset(int year, int month, int day, int hour, int minute, int second, int64_t fraction,
                              int offsetMinutes) {
  if (!ValidComponents(year, month, day, hour, minute, second, fraction) || offsetMinutes < -14 * 60 ||
      offsetMinutes > 14 * 60) {
    Log::Error("Invalid date-time components or offset: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
               std::to_string(day) + " offset " + std::to_string(offsetMinutes) + " min");
    return MinValue();
  }
  return FromWallTicks(WallTicks(year, month, day, hour, minute, second, fraction), Kind::Offset, offsetMinutes * 60);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, Kind kind) {
  int64_t ticks;
  if (__builtin_mul_overflow(seconds, TPS, &ticks)) ticks = seconds > 0 ? MaxTicks : -UnixEpochTicks;
  // No offset is given here, so Kind::Offset becomes UTC.
  return Make(SaturatingAdd(ticks, UnixEpochTicks), kind == Kind::Offset ? Kind::Utc : kind, 0);
}

DateTime DateTime::MinValue() { return Make(0, Kind::Utc, 0); }
DateTime DateTime::MaxValue() { return Make(MaxTicks, Kind::Utc, 0); }

// Rounds down: half a second before 1970 gives -1, not 0.
int64_t DateTime::ToUnixSeconds() const { return FloorDiv(_utcTicks - UnixEpochTicks, TPS); }

DateTime DateTime::ToLocal() const { return Make(_utcTicks, Kind::Local, 0); }
DateTime DateTime::ToUtc() const { return Make(_utcTicks, Kind::Utc, 0); }

DateTime DateTime::Add(TimeSpan span) const {
  // The sum saturates at the int64_t limits first, and Make then clamps it to the calendar range.
  return Make(SaturatingAdd(_utcTicks, span.Ticks()), _kind, _offsetSeconds);
}

// Wall ticks give days since 0001-01-01; adding EpochDay turns them into the days since 1970 that
// CivilFromDays takes.
int DateTime::Year() const { return static_cast<int>(CivilFromDays(FloorDiv(Ticks(), TPD) + EpochDay).year); }
int DateTime::Month() const { return CivilFromDays(FloorDiv(Ticks(), TPD) + EpochDay).month; }
int DateTime::Day() const { return CivilFromDays(FloorDiv(Ticks(), TPD) + EpochDay).day; }
int DateTime::Hour() const { return static_cast<int>(FloorMod(Ticks(), TPD) / TimeSpan::TicksPerHour); }
int DateTime::Minute() const {
  return static_cast<int>(FloorMod(Ticks(), TimeSpan::TicksPerHour) / TimeSpan::TicksPerMinute);
}
int DateTime::Second() const { return static_cast<int>(FloorMod(Ticks(), TimeSpan::TicksPerMinute) / TPS); }
int DateTime::Millisecond() const { return static_cast<int>(FloorMod(Ticks(), TPS) / TimeSpan::TicksPerMillisecond); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(FloorMod(Ticks(), TPD)); }

engine::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<engine::DayOfWeek>(FloorMod(FloorDiv(Ticks(), TPD) + 1, 7));
}

int DateTime::DayOfYear() const {
  int64_t days = FloorDiv(Ticks(), TPD) + EpochDay;
  return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1) + 1);
}

// Goes back through the wall time so that a local midnight gets its own offset, which can differ
// from this value's on a day the clocks change.
DateTime DateTime::Date() const { return FromWallTicks(Ticks() - FloorMod(Ticks(), TPD), _kind, _offsetSeconds); }

std::string DateTime::ToRoundTripString() const {
  int64_t wall = Ticks();
  Civil c = CivilFromDays(FloorDiv(wall, TPD) + EpochDay);
  int64_t rest = FloorMod(wall, TPD);
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", static_cast<int>(c.year), c.month, c.day,
                        static_cast<int>(rest / TimeSpan::TicksPerHour),
                        static_cast<int>(rest / TimeSpan::TicksPerMinute % 60), static_cast<int>(rest / TPS % 60),
                        static_cast<int>(rest % TPS));
  if (_kind == Kind::Utc) {
    std::snprintf(buf + n, sizeof buf - n, "Z");
  } else {
    // The sign is printed separately, so the split works on the magnitude: -5400 seconds are 90
    // minutes, shown as "-01:30".
    int minutes = (_offsetSeconds < 0 ? -_offsetSeconds : _offsetSeconds) / 60;
    std::snprintf(buf + n, sizeof buf - n, "%c%02d:%02d", _offsetSeconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
  }
  return buf;
}

std::string DateTime::ToString() const {
  int64_t wall = Ticks();
  Civil c = CivilFromDays(FloorDiv(wall, TPD) + EpochDay);
  int64_t rest = FloorMod(wall, TPD);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, static_cast<int>(c.year),
                static_cast<int>(rest / TimeSpan::TicksPerHour), static_cast<int>(rest / TimeSpan::TicksPerMinute % 60),
                static_cast<int>(rest / TPS % 60));
  return buf;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
  std::string_view s = text;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  // The two formats cannot both match, as one needs '-' after the year and the other '/' after the
  // month.
  std::optional<ParsedText> parsed = ParseRoundTrip(s);
  if (!parsed) parsed = ParseGeneral(s);
  if (!parsed) return std::nullopt;
  int64_t utc = parsed->kind == Kind::Local ? LocalWallToUtc(parsed->wall) : parsed->wall - parsed->offsetSeconds * TPS;
  // Refused here because Make would silently clamp it: midnight on 0001-01-01 at +01:00 lies an
  // hour before the first moment.
  if (utc < 0 || utc > MaxTicks) return std::nullopt;
  return Make(utc, parsed->kind, parsed->offsetSeconds);
}

// ---------------------------------------------------------------- Clock

DateTime Clock::Now() const {
  // Rounded to ticks once, from the whole of the real time: no error piles up frame by frame.
  if (_override) return (*_override + TimeSpan::FromSeconds(_realSeconds)).ToLocal();
  auto since = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 ns, and the system clock counts from 1970, hence the Unix epoch as the base
  // below.
  int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return (DateTime::FromUnixSeconds(0) + TimeSpan(ticks)).ToLocal();
}

void Clock::SetNow(const DateTime& now) {
  _override = now;
  _realSeconds = 0;
}

void Clock::Advance(TimeSpan span) {
  // Without a base there is nothing to move. Real time already ticked on a set clock is kept and
  // still added by Now().
  if (!_override) SetNow(Now());
  *_override += span;
}

void Clock::ClearOverride() {
  _override.reset();
  _realSeconds = 0;
}

void Clock::Tick(float realSeconds) {
  // Summed exactly as the world sums its real time.
  if (_override && realSeconds > 0) _realSeconds += realSeconds;
}

}  // namespace engine
