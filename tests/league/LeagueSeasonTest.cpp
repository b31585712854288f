// The league season and hearts through the real menu scene on the virtual
// clock: the catch-up after absences, the season's end and its result panel,
// the prizes by gold, the claim that starts the next season, the hearts and
// their video, and a clock that moves back or across a daylight-saving change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "league/CountdownManager.h"
#include "league/LeagueStatusPopupController.h"
#include "menu/MenuTestSupport.h"
#include "profile/GameStatistics.h"
#include "profile/StoreKeys.h"
#include "services/AdMost.h"

using namespace menu_testing;
using engine::DateTime;
using engine::TimeSpan;

namespace {

const DateTime T0 = DateTime::Local(2026, 5, 4, 12, 0, 0);

struct League {
  std::unique_ptr<engine::World> world = GameWorld();
  int64_t gold = 1000;

  void OpenAt(const DateTime& now) {
    world->clock().SetNow(now);
    OpenMenu(*world, gold, 1);
  }
  engine::KeyValueStore& store() { return world->store(); }
  DateTime Stored(const char* key) {
    std::optional<DateTime> t = DateTime::Parse(store().GetString(key, ""));
    EXPECT_TRUE(t) << key;
    return t.value_or(DateTime());
  }
  std::string Text(const std::string& name) {
    engine::GameObject* o = FindAnywhere(*world, name);
    auto* label = o ? o->GetComponent<engine::Text>() : nullptr;
    return label ? label->text : "(no " + name + ")";
  }
  bool Active(const std::string& name) {
    engine::GameObject* o = FindAnywhere(*world, name);
    return o && o->activeInHierarchy();
  }
  // The panel is on the screen: active, its group shown.
  bool Open(const std::string& panel) {
    engine::GameObject* o = FindAnywhere(*world, panel);
    return o && o->activeInHierarchy() && Shown(*world, panel);
  }
  // The open panels drawn over this one (its later siblings), by name.
  std::string OpenOver(const std::string& panel) {
    engine::GameObject* o = FindAnywhere(*world, panel);
    if (!o || !o->transform()->parent()) return "(no " + panel + ")";
    std::string over;
    const auto& siblings = o->transform()->parent()->children();
    for (size_t i = static_cast<size_t>(o->transform()->GetSiblingIndex()) + 1; i < siblings.size(); ++i) {
      engine::GameObject* s = siblings[i]->gameObject();
      auto* group = s->GetComponent<engine::PanelGroup>();
      if (s->activeInHierarchy() && group && group->alpha > 0) over += s->name + " ";
    }
    return over;
  }
};

// The menu's opening lets a fraction of a second of real time pass on the clock.
::testing::AssertionResult Near(const DateTime& actual, const DateTime& expected) {
  TimeSpan off = (actual - expected).Duration();
  if (off <= TimeSpan(0, 0, 0, 2)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual.ToRoundTripString() << " is not " << expected.ToRoundTripString();
}

int Count(const std::vector<std::string>& lines, const std::string& fragment) {
  int n = 0;
  for (const std::string& l : lines) n += l.find(fragment) != std::string::npos;
  return n;
}

// The player 500 points, `above` rivals 1000 and the rest none: the player's
// rank is `above` whatever a catch-up adds.
void RankPlayer(int above) {
  Data::LeaguePoints.fill(0);
  Data::LeaguePoints[0] = 500;
  for (int i = 1; i <= above; ++i) Data::LeaguePoints[i] = 1000;
  Data::LeaguePointsString = Data::JoinValues(std::vector<int>(Data::LeaguePoints.begin(), Data::LeaguePoints.end()));
  Data::SetDB();
}

// Runs a test in a named time zone and puts the previous one back afterwards.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (_saved)
      setenv("TZ", _saved->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> _saved = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

}  // namespace

TEST(LeagueSeason, TheFirstMenuStartsASeasonOfSevenDaysWithFullHearts) {
  League l;
  l.OpenAt(T0);
  EXPECT_TRUE(Near(l.Stored(StoreKeys::CountdownEndTime), T0.AddDays(7)));
  EXPECT_TRUE(Near(l.Stored(StoreKeys::LastUpdateTime), T0));
  EXPECT_EQ(Data::LeagueMinPrize, 1000);
  EXPECT_EQ(l.Text("Countdown"), "7 days 0 hours 0 minutes");
  EXPECT_EQ(l.Text("HeartCountdown"), "Full");
  EXPECT_EQ(l.Text("Hearts"), "5");
  EXPECT_TRUE(Logged("league_start[countdownStarted=null]"));
  EXPECT_EQ(Data::LeagueNames[0], Data::PlayerName);
  EXPECT_FALSE(Data::LeagueNames[24].empty());
  // The minute's tick rewrites the countdown (whole minutes left, rounded down); the dots
  // come and go each second.
  l.world->Run(60.5f);
  EXPECT_EQ(l.Text("Countdown"), "6 days 23 hours 58 minutes");
  l.world->Run(2);
  EXPECT_EQ(l.Text("Countdown"), "6 days 23 hours 58 minutes..");
  l.world->Run(1);
  EXPECT_EQ(l.Text("Countdown"), "6 days 23 hours 58 minutes...");
  l.world->Run(1);
  EXPECT_EQ(l.Text("Countdown"), "6 days 23 hours 58 minutes");
}

TEST(LeagueSeason, MenuStartsAfterAnAbsenceAdvanceTheRivalsOncePerFullSixHours) {
  struct Case {
    const char* what;
    TimeSpan absence;
    int advances;
  };
  const Case cases[] = {
      {"5 hours", TimeSpan(0, 5, 0, 0), 0},
      {"6 hours 30", TimeSpan(0, 6, 30, 0), 1},
      {"13 hours", TimeSpan(0, 13, 0, 0), 2},
      {"6 days 23 hours", TimeSpan(6, 23, 0, 0), 27},
      // The rivals play only while the season runs: 7 days, however long the absence.
      {"three years", TimeSpan(3 * 365, 0, 0, 0), 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    League l;
    l.OpenAt(T0);
    engine::Log::ClearMemory();
    l.OpenAt(T0 + c.absence);
    EXPECT_EQ(Count(engine::Log::Lines(), "Your league points: "), c.advances);
    EXPECT_TRUE(Near(l.Stored(StoreKeys::LastUpdateTime), T0 + c.absence));
  }
}

TEST(LeagueSeason, ASeasonThatEndedWhileClosedShowsItsResultAtEveryStartUntilResolved) {
  League l;
  l.OpenAt(T0);
  RankPlayer(1);
  l.OpenAt(T0.AddDays(8));
  EXPECT_EQ(l.Text("Countdown"), "League finished");
  EXPECT_EQ(l.Text("HeartCountdown"), "Finish");
  EXPECT_EQ(l.Text("Hearts"), "0");
  EXPECT_TRUE(Shown(*l.world, "LeagueIsOver"));
  EXPECT_EQ(l.Text("Placement"), "2nd");
  EXPECT_EQ(Data::isLeagueRewardClaimed, 0);
  EXPECT_EQ(l.store().GetInt(StoreKeys::IsLeagueRewardClaimed, 1), 0);
  // The end texts stay: no routine rewrites them.
  l.world->Run(125);
  EXPECT_EQ(l.Text("Countdown"), "League finished");
  EXPECT_EQ(Data::LeagueHearts, 5);  // the end display's "0" is not the count

  // Left unresolved: the next start shows the result again and ends nothing twice.
  l.OpenAt(T0.AddDays(9));
  EXPECT_TRUE(Shown(*l.world, "LeagueIsOver"));
  EXPECT_EQ(l.Text("Placement"), "2nd");
  EXPECT_EQ(l.Text("Prize"), "3000");
  EXPECT_EQ(l.Text("Countdown"), "League finished");
  int ends = 0;
  for (const std::string& e : Events()) ends += e == "league_end[leagueIsOver=true]";
  EXPECT_EQ(ends, 1);
  // The statistics count the season once, with its final rank.
  const GameStatistics::Figures figures = GameStatistics::Read(l.store());
  EXPECT_EQ(figures.seasonsPlayed, 1);
  EXPECT_EQ(figures.bestSeasonRank, 2);
}

TEST(LeagueSeason, TheFinalRankFixesPlacementPrizeAndButton) {
  struct Case {
    const char* what;
    int rank;
    std::string placement;
    int prize;
    bool claim;
  };
  const Case cases[] = {
      {"first", 0, "1st", 5000, true}, {"second", 1, "2nd", 3000, true},       {"third", 2, "3rd", 1000, true},
      {"fourth", 3, "4th", 0, false},  {"twenty-first", 20, "21st", 0, false}, {"twenty-fifth", 24, "25th", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    League l;
    l.OpenAt(T0);
    RankPlayer(c.rank);
    // The season ends on the minute's tick while the menu is open.
    l.world->clock().Advance(TimeSpan::FromDays(7));
    l.world->Run(61);
    EXPECT_EQ(l.Text("Countdown"), "League finished");
    EXPECT_TRUE(Shown(*l.world, "LeagueIsOver"));
    EXPECT_EQ(l.Text("Placement"), c.placement);
    EXPECT_EQ(l.Text("Prize"), std::to_string(c.prize));
    EXPECT_EQ(Data::leagueReward, c.prize);
    EXPECT_EQ(Data::leagueEndRanking, c.rank);
    EXPECT_EQ(l.Active("Claim"), c.claim);
    EXPECT_EQ(l.Active("Ok"), !c.claim);
    EXPECT_TRUE(Logged("league_end_rank[playerRank=" + std::to_string(c.rank + 1) + "]"));
    EXPECT_TRUE(Logged("league_end_points[playerPoints=500]"));
  }
}

TEST(LeagueSeason, ClaimOrOkResolvesTheSeasonAndStartsAFreshOne) {
  struct Case {
    const char* what;
    int rank;
    const char* button;
    int64_t goldAfter;
  };
  const Case cases[] = {
      {"second claims 3000", 1, "Claim", 1000 + 3000},
      {"twenty-first dismisses", 20, "Ok", 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    League l;
    l.OpenAt(T0);
    RankPlayer(c.rank);
    Data::LeagueHearts = 2;
    const std::string oldNames = Data::LeagueNamesString;
    l.OpenAt(T0.AddDays(8));
    Press(*l.world, c.button);
    EXPECT_EQ(Data::PlayerBet, c.goldAfter);
    EXPECT_EQ(static_cast<int64_t>(l.store().GetFloat(StoreKeys::PlayerBet, -1)), c.goldAfter);
    EXPECT_EQ(l.store().GetInt(StoreKeys::IsLeagueRewardClaimed, 0), 1);
    EXPECT_EQ(l.store().GetInt(StoreKeys::LeagueReward, -1), 0);
    EXPECT_FALSE(Shown(*l.world, "LeagueIsOver"));
    // The new season: seven days from now, 5 hearts, new rivals, no points.
    EXPECT_TRUE(Near(l.Stored(StoreKeys::CountdownEndTime), T0.AddDays(15)));
    EXPECT_EQ(Data::LeagueHearts, 5);
    EXPECT_EQ(l.store().GetInt(StoreKeys::LeagueHearts, 0), 5);
    EXPECT_EQ(Data::LeaguePoints[0], 0);
    EXPECT_EQ(Data::LeaguePoints[1], 0);
    EXPECT_EQ(l.store().GetString(StoreKeys::LeaguePoints, "x"), "");
    EXPECT_NE(Data::LeagueNamesString, oldNames);
    EXPECT_EQ(Data::LeagueMinPrize, CountdownManager::MinimumPrizeFor(c.goldAfter));
    EXPECT_TRUE(Logged("league_start[countdownRestarted=null]"));
    EXPECT_EQ(l.Text("Countdown").rfind("7 days 0 hours 0 minutes", 0), 0u) << l.Text("Countdown");
    EXPECT_EQ(l.Text("Hearts"), "5");
  }
}

// The rank popup never waits under the season's result: the result comes first, and once
// it is claimed or dismissed (and the gold has flown) the popup tells the new season's rank.
TEST(LeagueSeason, TheRankPopupComesAfterTheSeasonsResultWithTheNewSeasonsRank) {
  struct Case {
    const char* what;
    int rank;
    bool endsUnderThePopup;  // else the season ended while the app was closed
    const char* button;
    const char* placement;
  };
  const Case cases[] = {
      {"ended while closed, second claims", 1, false, "Claim", "2nd"},
      {"ended while closed, twenty-first dismisses", 20, false, "Ok", "21st"},
      {"ends on the minute's tick under the open popup", 3, true, "Ok", "4th"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LeagueStatusPopupController::hasBeenShownThisSession = false;  // each case is a run of its own
    League l;
    l.OpenAt(T0);
    ASSERT_TRUE(l.Open("LeagueStatus"));
    RankPlayer(c.rank);
    if (c.endsUnderThePopup) {
      l.world->clock().Advance(TimeSpan::FromDays(7));
      l.world->Run(61);
    } else {
      Press(*l.world, "CloseLeagueStatus");
      LeagueStatusPopupController::hasBeenShownThisSession = false;  // the app started again
      l.OpenAt(T0.AddDays(8));
    }
    EXPECT_TRUE(l.Open("LeagueIsOver"));
    EXPECT_EQ(l.Text("Placement"), c.placement);
    EXPECT_FALSE(l.Open("LeagueStatus")) << "the rank popup waits; it would tell the finished season's rank";

    Press(*l.world, c.button);
    if (std::string(c.button) == "Claim") { EXPECT_FALSE(l.Open("LeagueStatus")) << "not over the flying gold"; }
    ASSERT_TRUE(RunRewardShow(*l.world));
    l.world->Run(0.5f);
    EXPECT_FALSE(l.Open("LeagueIsOver"));
    EXPECT_TRUE(l.Open("LeagueStatus"));
    EXPECT_EQ(l.OpenOver("LeagueStatus"), "");
    // The new season has everyone at no points, and the player heads the list.
    EXPECT_EQ(l.Text("Status"), "Your League Rank is 1");
    EXPECT_EQ(l.Text("Prompt"), "Play now to defend your top rank!");

    // Told once: the rest of the run's menus leave it closed.
    Press(*l.world, "CloseLeagueStatus");
    l.OpenAt(l.world->clock().Now().AddMinutes(1));
    EXPECT_FALSE(l.Open("LeagueStatus"));
  }
}

TEST(LeagueSeason, TheSeasonsPrizesFollowTheGoldAtItsStart) {
  struct Case {
    const char* what;
    int64_t gold;
    int minPrize;
    std::string first, second, third;
  };
  const Case cases[] = {
      {"gold 500", 500, 1000, "5K", "3K", "1K"},
      {"gold 1000", 1000, 1000, "5K", "3K", "1K"},
      {"gold 12345", 12345, 12000, "60K", "36K", "12K"},
      {"gold 250000", 250000, 100000, "500K", "300K", "100K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    League l;
    l.gold = c.gold;
    l.OpenAt(T0);
    EXPECT_EQ(Data::LeagueMinPrize, c.minPrize);
    EXPECT_EQ(l.store().GetInt(StoreKeys::LeagueMinPrize, 0), c.minPrize);
    engine::GameObject* first = FindAnywhere(*l.world, "Prize1st");
    engine::GameObject* second = FindAnywhere(*l.world, "Prize2nd");
    engine::GameObject* third = FindAnywhere(*l.world, "Prize3rd");
    auto gold = [](engine::GameObject* prize) {
      return prize->transform()->Find("Gold")->gameObject()->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(gold(first), c.first);
    EXPECT_EQ(gold(second), c.second);
    EXPECT_EQ(gold(third), c.third);
  }
}

TEST(LeagueHearts, AnAbsenceRegeneratesHeartsUpToFive) {
  struct Case {
    const char* what;
    int hearts;
    TimeSpan absence;
    int after;
  };
  const Case cases[] = {
      {"2 hearts, 3 h 30", 2, TimeSpan(0, 3, 30, 0), 5},
      {"1 heart, 1 h 30", 1, TimeSpan(0, 1, 30, 0), 2},
      {"0 hearts, 20 minutes", 0, TimeSpan(0, 0, 20, 0), 0},
      {"6 hearts from a video, 5 hours", 6, TimeSpan(0, 5, 0, 0), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    League l;
    l.OpenAt(T0);
    // A heart was lost at T0: the next one is due an hour later.
    Data::LeagueHearts = c.hearts;
    l.store().SetInt(StoreKeys::LeagueHearts, c.hearts);
    l.store().SetString(StoreKeys::NextHeartTime, T0.AddMinutes(60).ToRoundTripString());
    l.OpenAt(T0 + c.absence);
    EXPECT_EQ(Data::LeagueHearts, c.after);
    EXPECT_EQ(l.store().GetInt(StoreKeys::LeagueHearts, -1), c.after);
    EXPECT_EQ(l.Text("Hearts"), std::to_string(c.after));
    if (c.after >= 5) {
      EXPECT_EQ(l.Text("HeartCountdown"), "Full");
      EXPECT_TRUE(Near(l.Stored(StoreKeys::NextHeartTime), T0 + c.absence + TimeSpan(0, 1, 0, 0)));
    } else {
      // The hour runs on from when the last heart was due.
      const DateTime due = T0.AddMinutes(60 * (1 + c.after - c.hearts));
      EXPECT_TRUE(Near(l.Stored(StoreKeys::NextHeartTime), due));
      EXPECT_EQ(l.Text("HeartCountdown"),
                std::to_string(static_cast<int>((due - l.world->clock().Now()).TotalMinutes())) + " minutes");
    }
  }
}

TEST(LeagueHearts, BelowFiveAHeartComesEveryHourWhileTheMenuIsOpen) {
  League l;
  l.OpenAt(T0);
  Data::LeagueHearts = 3;
  l.OpenAt(T0);
  EXPECT_EQ(l.Text("HeartCountdown"), "60 minutes");
  // The clock jumps an hour on; the next minute's tick grants the heart.
  auto hourLater = [&] {
    l.world->clock().Advance(TimeSpan(0, 1, 0, 0));
    l.world->Run(61);
  };
  hourLater();
  EXPECT_EQ(Data::LeagueHearts, 4);
  EXPECT_EQ(l.store().GetInt(StoreKeys::LeagueHearts, -1), 4);
  hourLater();
  EXPECT_EQ(Data::LeagueHearts, 5);
  for (int i = 0; i < 3; ++i) hourLater();
  EXPECT_EQ(Data::LeagueHearts, 5);
  EXPECT_EQ(l.Text("HeartCountdown"), "Full");
}

TEST(LeagueHearts, TheHeartVideoAddsOneAboveFive) {
  League l;
  l.OpenAt(T0);
  ASSERT_TRUE(AdMost::AddHeart);
  AdMost::AddHeart();  // what the video's impression calls
  EXPECT_EQ(Data::LeagueHearts, 6);
  EXPECT_EQ(l.store().GetInt(StoreKeys::LeagueHearts, -1), 6);
  EXPECT_EQ(l.Text("Hearts"), "6");
  EXPECT_EQ(l.Text("HeartCountdown"), "Full");
  EXPECT_TRUE(Logged("add_heart[league_hearts=1]"));
}

TEST(LeagueTime, AClockSetBackADayGivesAFullSeasonAtMostAndNoProgress) {
  League l;
  l.OpenAt(T0);
  Data::LeagueHearts = 3;
  l.store().SetString(StoreKeys::NextHeartTime, T0.AddMinutes(60).ToRoundTripString());
  engine::Log::ClearMemory();
  const DateTime back = T0.AddDays(-1);
  l.OpenAt(back);
  EXPECT_EQ(Count(engine::Log::Lines(), "Your league points: "), 0);
  EXPECT_TRUE(engine::Log::Contains("more than 7 days ahead"));
  EXPECT_TRUE(Near(l.Stored(StoreKeys::CountdownEndTime), back.AddDays(7)));
  EXPECT_EQ(l.Text("Countdown").rfind("7 days 0 hours 0 minutes", 0), 0u) << l.Text("Countdown");
  EXPECT_EQ(Data::LeagueHearts, 3);
  EXPECT_TRUE(Near(l.Stored(StoreKeys::NextHeartTime), back.AddMinutes(60)));
  EXPECT_EQ(l.Text("HeartCountdown"), "60 minutes");
}

TEST(LeagueTime, UnreadableStoredTimesAreSetAnewAndTheStandingsStay) {
  League l;
  l.OpenAt(T0);
  RankPlayer(3);
  for (const char* key : {StoreKeys::CountdownEndTime, StoreKeys::LastUpdateTime, StoreKeys::NextHeartTime})
    l.store().SetString(key, "next tuesday");
  engine::Log::ClearMemory();
  l.OpenAt(T0.AddHours(1));
  EXPECT_TRUE(engine::Log::Contains("is not a date-time"));
  EXPECT_TRUE(Near(l.Stored(StoreKeys::CountdownEndTime), T0.AddHours(1).AddDays(7)));
  EXPECT_EQ(Data::LeaguePoints[0], 500);
  EXPECT_EQ(Data::LeaguePoints[3], 1000);
  EXPECT_EQ(Data::isLeagueRewardClaimed, 1);
}

TEST(LeagueTime, AnAbsenceAcrossADaylightSavingChangeCountsTheHoursThatPassed) {
  ZoneGuard zone("Europe/Berlin");
  struct Case {
    const char* what;
    DateTime closed, opened;  // local wall times
    int advances;
  };
  const Case cases[] = {
      // Spring: 12 hours on the wall, 11 passed.
      {"spring forward", DateTime::Local(2026, 3, 28, 21, 0, 0), DateTime::Local(2026, 3, 29, 9, 0, 0), 1},
      // Autumn: 11 hours on the wall, 12 passed.
      {"fall back", DateTime::Local(2026, 10, 24, 22, 0, 0), DateTime::Local(2026, 10, 25, 9, 0, 0), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    League l;
    l.OpenAt(c.closed);
    engine::Log::ClearMemory();
    l.OpenAt(c.opened);
    EXPECT_EQ(Count(engine::Log::Lines(), "Your league points: "), c.advances);
    // Stored in the round-trip form with the offset of its moment.
    const std::string stored = l.store().GetString(StoreKeys::LastUpdateTime, "");
    EXPECT_TRUE(Near(l.Stored(StoreKeys::LastUpdateTime), c.opened));
    EXPECT_EQ(stored.substr(stored.size() - 6), c.opened.ToRoundTripString().substr(stored.size() - 6)) << stored;
    EXPECT_TRUE(Near(l.Stored(StoreKeys::CountdownEndTime), c.closed.AddDays(7)));
  }
}

TEST(LeagueRules, OrdinalSuffixesAndTheCountdownText) {
  const std::pair<int, const char*> placements[] = {{0, "1st"},   {1, "2nd"},   {2, "3rd"},   {3, "4th"},
                                                    {10, "11th"}, {11, "12th"}, {12, "13th"}, {19, "20th"},
                                                    {20, "21st"}, {21, "22nd"}, {22, "23rd"}, {24, "25th"}};
  for (auto [rank, text] : placements) EXPECT_EQ(CountdownManager::Placement(rank), text) << rank;
  EXPECT_EQ(CountdownManager::CountdownText(TimeSpan(6, 23, 59, 30)), "6 days 23 hours 59 minutes");
  EXPECT_EQ(CountdownManager::CountdownText(TimeSpan(0, 0, -5, 0)), "0 days 0 hours 0 minutes");
}
