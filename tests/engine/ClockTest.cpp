/*
 * Pins down dates, time spans and the clock: text read and written back without loss, arithmetic
 * on moments, local zones with daylight saving, and a clock that runs live or is set by hand. Two
 * kinds of equality matter throughout: == compares moments whatever their offsets, while
 * IsIdentical and the round-trip text also catch a changed offset. The zone tests alter TZ for the
 * whole process, so their fixture has to put it back before another test runs. The last test
 * checks a set clock against a world's real time, frame by frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/TestSupport.h"

using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;

namespace {

// Runs a test in a named time zone and puts the previous one back afterwards.
class ZoneTest : public testing::Test {
 protected:
  // Can be called repeatedly within a test, since the zone to restore was saved at construction.
  // Without tzset the C library may go on converting with the previous zone.
  void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  // Runs even when an assertion ends the test early. A TZ that was not set before is removed
  // again, which brings back the system's default zone.
  void TearDown() override {
    if (_saved)
      setenv("TZ", _saved->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  // Filled when the fixture is constructed, before a test can call UseZone. It holds a copy
  // because a later setenv may invalidate the pointer getenv returned.
  std::optional<std::string> _saved = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

// A failed parse is recorded and the test goes on with a default DateTime; ASSERT_TRUE can't be
// used here because the function returns a value.
DateTime MustParse(const std::string& text) {
  auto parsed = DateTime::Parse(text);
  EXPECT_TRUE(parsed) << text;
  return parsed.value_or(DateTime());
}

}  // namespace

TEST(Clock, RoundTripTextIsExactAndNamesTheRightMoment) {
  // UTC is the written time minus its offset: 23:59:59.9999999 at -09:30 gains nine and a half
  // hours and lands on the next day, here also the next month. An offset of +00:00 has to come
  // back as written, not as Z. The last two rows are the ends of the supported range.
  struct Case {
    const char* text;
    const char* utc;
  } cases[] = {
      {"2026-12-22T21:07:21.1234567+01:00", "2026-12-22T20:07:21.1234567Z"},
      {"2026-12-22T21:07:21.0000000Z", "2026-12-22T21:07:21.0000000Z"},
      {"2026-01-01T00:30:00.0000000+02:00", "2025-12-31T22:30:00.0000000Z"},
      {"1999-06-30T23:59:59.9999999-09:30", "1999-07-01T09:29:59.9999999Z"},
      {"2024-02-29T12:00:00.0000001+14:00", "2024-02-28T22:00:00.0000001Z"},
      {"2026-03-29T02:30:00.0000000+00:00", "2026-03-29T02:30:00.0000000Z"},
      {"0001-01-01T00:00:00.0000000Z", "0001-01-01T00:00:00.0000000Z"},
      {"9999-12-31T23:59:59.9999999Z", "9999-12-31T23:59:59.9999999Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DateTime d = MustParse(c.text);
    EXPECT_EQ(d.ToRoundTripString(), c.text);
    EXPECT_EQ(d.ToUtc().ToRoundTripString(), c.utc);
    // Comparing with == would not notice a lost offset, because the moment would still be the
    // same.
    EXPECT_TRUE(MustParse(d.ToRoundTripString()).IsIdentical(d));
  }
}

TEST(Clock, ParseAcceptsShortFormsAndRejectsGarbage) {
  // Short fractions are filled with zeros on the right, so .5 reads as .5000000, and white space
  // around the text is ignored.
  struct Case {
    const char* text;
    const char* readAs;
  } accepted[] = {
      {"2026-12-22T21:07:21Z", "2026-12-22T21:07:21.0000000Z"},
      {"2026-12-22T21:07:21.5+01:00", "2026-12-22T21:07:21.5000000+01:00"},
      {"2026-12-22T21:07:21.123-05:00", "2026-12-22T21:07:21.1230000-05:00"},
      {"  2026-12-22T21:07:21.1234567Z\n", "2026-12-22T21:07:21.1234567Z"},
  };
  for (const Case& c : accepted) EXPECT_EQ(MustParse(c.text).ToRoundTripString(), c.readAs) << c.text;

  // No offset: a wall time of the local zone.
  DateTime local = MustParse("2026-12-22T21:07:21.25");
  EXPECT_EQ(local.GetKind(), DateTime::Kind::Local);
  // The last argument counts ticks of 100 ns, so a quarter of a second is 2,500,000.
  EXPECT_TRUE(local.IsIdentical(DateTime::Local(2026, 12, 22, 21, 7, 21, 2'500'000)));
  // The general text form reads back too.
  DateTime general = DateTime::Local(2026, 3, 5, 9, 4, 3);
  EXPECT_EQ(general.ToString(), "03/05/2026 09:04:03");
  EXPECT_TRUE(MustParse(general.ToString()).IsIdentical(general));
  // The month comes first, so this is 5 March, and leading zeros are optional.
  EXPECT_TRUE(MustParse("3/5/2026 9:04:03").IsIdentical(general));

  // Most entries are a valid form with one thing wrong, such as a missing part, an eighth fraction
  // digit or a day the month lacks. Offsets end before +15:00, though +14:00 is accepted above.
  // Two entries look valid but leave the range once converted: the first midnight of year 1 at
  // +01:00 lies an hour before the earliest moment, and the last second of 9999 at -01:00 lies
  // past the latest.
  for (const char* garbage : {"",
                              "garbage",
                              "2026",
                              "2026-12-22",
                              "2026-12-22T21:07",
                              "2026-12-22T21:07:21.",
                              "2026-12-22T21:07:21.12345678Z",
                              "2026-13-01T00:00:00Z",
                              "2026-02-29T00:00:00Z",
                              "2026-04-31T00:00:00Z",
                              "2026-12-22T24:00:00Z",
                              "2026-12-22T21:60:00Z",
                              "2026-12-22T21:07:60Z",
                              "0000-01-01T00:00:00Z",
                              "-2026-12-22T21:07:21Z",
                              "2026-12-22t21:07:21Z",
                              "2026-12-22 21:07:21Z",
                              "2026-12-22T21:07:21+1:00",
                              "2026-12-22T21:07:21+0100",
                              "2026-12-22T21:07:21+15:00",
                              "2026-12-22T21:07:21+01:60",
                              "2026-12-22T21:07:21Zjunk",
                              "2026-12-22T21:07:21 Z",
                              "0001-01-01T00:00:00+01:00",
                              "9999-12-31T23:59:59-01:00",
                              "12/22/2026",
                              "13/01/2026 10:00:00",
                              "12/22/2026 10:00",
                              "2026-12-22T21:07:21.1234567+01:00\x01"}) {
    EXPECT_FALSE(DateTime::Parse(garbage)) << '"' << garbage << '"';
  }
}

TEST(Clock, TimeSpanComponentsAndTotals) {
  // Components are cut toward zero and share the span's sign: minus 1 day 2 hours gives -1 and -2,
  // not -2 and 22. The quarter second shows up in none of the four whole components, only in the
  // totals and the text.
  struct Case {
    TimeSpan span;
    int days, hours, minutes, seconds;
    double totalHours;
    const char* text;
  } cases[] = {
      {TimeSpan(6, 23, 59, 0), 6, 23, 59, 0, 6 * 24 + 23 + 59 / 60.0, "6.23:59:00"},
      {TimeSpan::FromHours(13.5), 0, 13, 30, 0, 13.5, "13:30:00"},
      {TimeSpan::FromMinutes(90) - TimeSpan::FromSeconds(1), 0, 1, 29, 59, 1.5 - 1 / 3600.0, "01:29:59"},
      {-TimeSpan(1, 2, 3, 4), -1, -2, -3, -4, -(26 + 3 / 60.0 + 4 / 3600.0), "-1.02:03:04"},
      {TimeSpan::FromSeconds(0.25), 0, 0, 0, 0, 0.25 / 3600, "00:00:00.2500000"},
      {TimeSpan::FromDays(7), 7, 0, 0, 0, 168, "7.00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.span.Days(), c.days);
    EXPECT_EQ(c.span.Hours(), c.hours);
    EXPECT_EQ(c.span.Minutes(), c.minutes);
    EXPECT_EQ(c.span.Seconds(), c.seconds);
    EXPECT_DOUBLE_EQ(c.span.TotalHours(), c.totalHours);
    EXPECT_DOUBLE_EQ(c.span.TotalMinutes(), c.totalHours * 60);
    EXPECT_DOUBLE_EQ(c.span.TotalDays(), c.totalHours / 24);
    EXPECT_EQ(c.span.ToString(), c.text);
  }
  EXPECT_LT(TimeSpan::FromMinutes(59), TimeSpan::FromHours(1));
  // A value far beyond 64-bit ticks stops at the maximum instead of wrapping round.
  EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan(std::numeric_limits<int64_t>::max()));
}

TEST(Clock, DateArithmeticComparesMomentsWhateverTheOffset) {
  DateTime berlin = MustParse("2026-12-22T21:00:00+01:00");
  DateTime utc = MustParse("2026-12-22T20:00:00Z");
  EXPECT_EQ(berlin, utc);
  EXPECT_LT(MustParse("2026-12-22T21:00:00+02:00"), utc);  // 19:00Z
  // 03:00 at +01:00 is 02:00Z, six hours after 20:00Z the evening before.
  EXPECT_EQ(MustParse("2026-12-23T03:00:00+01:00") - utc, TimeSpan::FromHours(6));

  DateTime d = DateTime::Utc(2026, 12, 22, 21, 7, 21, 1'234'567);
  EXPECT_EQ(d.Year(), 2026);
  EXPECT_EQ(d.Month(), 12);
  EXPECT_EQ(d.Day(), 22);
  EXPECT_EQ(d.Hour(), 21);
  EXPECT_EQ(d.Minute(), 7);
  EXPECT_EQ(d.Second(), 21);
  // 1,234,567 ticks are 123.4567 ms, and the rest is cut off.
  EXPECT_EQ(d.Millisecond(), 123);
  EXPECT_EQ(d.DayOfWeek(), engine::DayOfWeek::Tuesday);
  // Nine days of the year remain after 22 December, and 365 - 9 = 356.
  EXPECT_EQ(d.DayOfYear(), 356);
  EXPECT_EQ(d.Date().ToRoundTripString(), "2026-12-22T00:00:00.0000000Z");
  EXPECT_EQ(d.AddDays(10).ToRoundTripString(), "2027-01-01T21:07:21.1234567Z");
  EXPECT_EQ(d.AddHours(-22).AddMinutes(-8).ToRoundTripString(), "2026-12-21T22:59:21.1234567Z");
  EXPECT_EQ((d.AddSeconds(30) - d).TotalSeconds(), 30);
  EXPECT_EQ((d - TimeSpan(3, 0, 0, 0)).DayOfWeek(), engine::DayOfWeek::Saturday);
  // Whole hours between two moments, as the league catch-up counts them.
  EXPECT_EQ(static_cast<int>((d.AddMinutes(13 * 60 + 59) - d).TotalHours()), 13);
  // Arithmetic past either end of the range stays at that end.
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
}

TEST_F(ZoneTest, LocalTimesFollowTheZoneAndItsDaylightSaving) {
  UseZone("Europe/Berlin");
  EXPECT_EQ(DateTime::Local(2026, 12, 22, 12).ToRoundTripString(), "2026-12-22T12:00:00.0000000+01:00");
  EXPECT_EQ(DateTime::Local(2026, 7, 1, 12).ToRoundTripString(), "2026-07-01T12:00:00.0000000+02:00");
  EXPECT_EQ(MustParse("2026-07-01T12:00:00").ToRoundTripString(), "2026-07-01T12:00:00.0000000+02:00");
  EXPECT_EQ(MustParse("2026-07-01T10:00:00Z").ToLocal().ToRoundTripString(), "2026-07-01T12:00:00.0000000+02:00");

  // A day is 24 elapsed hours: across the spring change the wall clock shows one more.
  DateTime before = DateTime::Local(2026, 3, 28, 12);
  DateTime after = before.AddDays(1);
  // Noon at +01:00 is 11:00Z; a day later 11:00Z is shown at +02:00, hence 13:00.
  EXPECT_EQ(after.ToRoundTripString(), "2026-03-29T13:00:00.0000000+02:00");
  EXPECT_EQ((after - before).TotalHours(), 24);
  // Texts written on either side of the change still compare as moments.
  EXPECT_LT(MustParse("2026-10-25T02:30:00.0000000+02:00"), MustParse("2026-10-25T02:10:00.0000000+01:00"));
  // Midnight takes its own offset, not that of 15:00: the clocks go forward at 02:00 that day, so
  // +01:00 still holds at its start.
  EXPECT_EQ(DateTime::Local(2026, 3, 29, 15).Date().ToRoundTripString(), "2026-03-29T00:00:00.0000000+01:00");

  UseZone("America/St_Johns");  // a half-hour zone
  EXPECT_EQ(DateTime::Local(2026, 1, 15, 8).ToRoundTripString(), "2026-01-15T08:00:00.0000000-03:30");
}

TEST(Clock, NowIsLiveUntilSetAndThenMovesOnlyWhenTold) {
  Clock clock;
  EXPECT_FALSE(clock.IsOverridden());
  EXPECT_EQ(clock.Now().GetKind(), DateTime::Kind::Local);
  // Compared with a few seconds' tolerance, since the two clocks are read one after the other.
  EXPECT_LT(std::llabs(clock.Now().ToUnixSeconds() - static_cast<long long>(std::time(nullptr))), 5);

  DateTime start = DateTime::Local(2026, 12, 22, 21, 7, 21);
  clock.SetNow(start);
  EXPECT_TRUE(clock.Now().IsIdentical(start));
  clock.Advance(TimeSpan::FromHours(49));
  EXPECT_EQ(clock.Now() - start, TimeSpan::FromHours(49));
  // Half a second is exact in a float, so the sum below can be compared for equality.
  clock.Tick(0.5f);
  EXPECT_EQ(clock.Now() - start, TimeSpan::FromHours(49) + TimeSpan::FromSeconds(0.5));
  EXPECT_EQ(clock.Now(), clock.Now());  // frozen between moves

  clock.SetNow(start.ToUtc());
  EXPECT_TRUE(clock.Now().IsIdentical(start));  // shown in the local zone

  clock.ClearOverride();
  clock.Tick(3600);  // a live clock ignores the world's ticks
  EXPECT_LT(std::llabs(clock.Now().ToUnixSeconds() - static_cast<long long>(std::time(nullptr))), 5);
}

namespace {

// The routine keeps both pointers while it waits, so the world and the target have to outlive the
// wait.
engine::Routine ReadClockAfterRealSecond(engine::World* world, DateTime* seen) {
  co_await engine::WaitRealSeconds{1};
  *seen = world->clock().Now();
}

}  // namespace

// A set clock moves with the world's real time and lands where that time says,
// however the time was cut into frames: day changes must not come a frame late.
TEST(Clock, ASetClockKeepsExactStepWithTheWorldsRealTime) {
  // One real second later it has to be exactly midnight; a clock a single tick behind would still
  // show the old year.
  const DateTime lastSecond = DateTime::Local(2026, 12, 31, 23, 59, 59);
  // None of these steps is exact in a float, so rounding errors add up differently at each frame
  // rate.
  for (float step : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
    SCOPED_TRACE(step);
    auto world = testing_support::MakeWorld();
    world->clock().SetNow(lastSecond);
    DateTime seen;
    world->scheduler().Start(ReadClockAfterRealSecond(world.get(), &seen));
    world->Run(1.0f, step);
    EXPECT_TRUE(seen.IsIdentical(DateTime::Local(2027, 1, 1))) << seen.ToRoundTripString();

    // An hour of frames: the clock has moved exactly as far as the world's real time.
    Clock clock;
    engine::Time time;
    clock.SetNow(lastSecond);
    for (int i = 0; i < static_cast<int>(3600 / step); ++i) {
      time.Advance(step);
      clock.Tick(step);
    }
    // The expected value is the summed real time, not a flat 3600 seconds, because about 216,000
    // steps of 1/60 need not add up to a whole hour. Equal ticks show that the clock gathers no
    // rounding error of its own.
    EXPECT_EQ((clock.Now() - lastSecond).Ticks(), TimeSpan::FromSeconds(time.unscaledTime()).Ticks());
  }
}
