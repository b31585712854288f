// The daily bonus through the real menu scene on a set clock: the streak of
// claims a day apart, its reset after 48 hours, the greyed button before 24
// hours, the streak kept across a restart and across the older text form,
// and a clock set back or a damaged text never paying twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Widgets.h"
#include "menu/CanvasController.h"
#include "menu/DailyBonus.h"
#include "menu/DailyBonusController.h"
#include "menu/MenuTestSupport.h"
#include "profile/DailyBonusStreak.h"
#include "support/TestSupport.h"

using namespace menu_testing;
using engine::DateTime;
using engine::TimeSpan;

namespace {

const DateTime Start = DateTime::Local(2026, 3, 2, 9, 0, 0);

// Opens the menu `hours` after the start and lets it settle.
void MenuAt(engine::World& world, double hours) {
  world.clock().SetNow(Start + TimeSpan::FromHours(hours));
  world.LoadSceneNow(MainSceneName);
  world.Run(0.2f);
}

bool ClaimOpen(engine::World& world) {
  auto* claim = FindAnywhere(world, "BonusClaim")->GetComponent<engine::Button>();
  return claim->interactable;
}

engine::Color ButtonTint(engine::World& world) {
  return FindAnywhere(world, "DailyBonusButton")->GetComponent<engine::UiImage>()->color;
}

// Opens the panel and presses CLAIM; gives the gold the record gained.
int64_t ClaimTheBonus(engine::World& world) {
  int64_t before = Data::PlayerBet;
  Press(world, "DailyBonusButton");
  EXPECT_TRUE(Shown(world, "DailyBonus"));
  Press(world, "BonusClaim");
  return Data::PlayerBet - before;
}

// The slots as drawn: 'x' claimed with its tick, '.' waiting.
std::string Slots(engine::World& world) {
  std::string out;
  for (int i = 1; i <= 7; ++i) {
    engine::GameObject* slot = FindAnywhere(world, "Day" + std::to_string(i));
    bool ticked = slot->transform()->GetChild(1)->gameObject()->activeSelf();
    out += ticked ? 'x' : '.';
  }
  return out;
}

}  // namespace

// Each claim is made in a menu opened anew at that hour, so the streak is read
// back from the store between claims.
TEST(DailyBonus, ClaimsADayApartBuildTheStreakAndAMissedDayResetsIt) {
  struct Visit {
    double hours;
    int64_t gold;
    int day;
    const char* slots;
  };
  struct Case {
    const char* what;
    std::vector<Visit> claims;
  };
  const Case cases[] = {
      {"days one to four",
       {{0, 50, 1, "x......"}, {30, 100, 2, "xx....."}, {60, 200, 3, "xxx...."}, {90, 400, 4, "xxxx..."}}},
      {"a claim after 49 hours starts again", {{0, 50, 1, "x......"}, {49, 50, 1, "x......"}}},
      {"the eighth claim pays the seventh day again",
       {{0, 50, 1, "x......"},
        {24.5, 100, 2, "xx....."},
        {49, 200, 3, "xxx...."},
        {73.5, 400, 4, "xxxx..."},
        {98, 800, 5, "xxxxx.."},
        {122.5, 1600, 6, "xxxxxx."},
        {147, 3200, 7, "xxxxxxx"},
        {171.5, 3200, 7, "xxxxxxx"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto world = GameWorld();
    for (const Visit& claim : c.claims) {
      SCOPED_TRACE(claim.hours);
      MenuAt(*world, claim.hours);
      ASSERT_TRUE(ClaimOpen(*world));
      EXPECT_EQ(ClaimTheBonus(*world), claim.gold);
      EXPECT_EQ(DailyBonus::Instance->Day(), claim.day);
      EXPECT_EQ(world->store().GetInt("dailyBonus", -1), claim.day);
      EXPECT_EQ(Slots(*world), claim.slots);
      EXPECT_TRUE(Logged("daily_bonus_claimed[daily_bonus=" + std::to_string(claim.gold) + "]"));
      EXPECT_FALSE(ClaimOpen(*world)) << "one claim a day";
      EXPECT_EQ(ClaimTheBonus(*world), 0);
      ASSERT_TRUE(RunRewardShow(*world));
      EXPECT_EQ(CanvasController::Instance->ShownGold(), Data::PlayerBet);
    }
  }
}

TEST(DailyBonus, TheButtonIsGreyUntilADayHasPassedAndTheReminderIsSetForThen) {
  auto world = GameWorld();
  MenuAt(*world, 0);
  EXPECT_EQ(ButtonTint(*world), DailyBonus::Available);
  const size_t before = engine::Notifications::Shared().Pending().size();
  ClaimTheBonus(*world);
  auto pending = engine::Notifications::Shared().Pending();
  ASSERT_EQ(pending.size(), before + 1);
  EXPECT_EQ(pending.back().text, "Hey! Come back to play Vask and get your daily bonus!");
  EXPECT_EQ(pending.back().channel, "vask_channel");
  EXPECT_EQ(pending.back().fireTime, DailyBonus::Instance->Streak().NextClaim()) << "24 hours after the claim";

  struct Check {
    double hours;
    bool open;
  };
  for (Check v : {Check{23, false}, Check{23.99, false}, Check{24.01, true}}) {
    SCOPED_TRACE(v.hours);
    MenuAt(*world, v.hours);
    EXPECT_EQ(ClaimOpen(*world), v.open);
    EXPECT_EQ(ButtonTint(*world), v.open ? DailyBonus::Available : DailyBonus::Unavailable);
  }
  // A menu left open lights the button when the day is up.
  MenuAt(*world, 23.9);
  ASSERT_FALSE(ClaimOpen(*world));
  world->clock().Advance(TimeSpan::FromMinutes(10));
  world->Tick(Frame);
  EXPECT_TRUE(ClaimOpen(*world));
  EXPECT_EQ(ButtonTint(*world), DailyBonus::Available);
}

TEST(DailyBonus, TheStreakOutlivesARestartAndTheOlderTextForm) {
  const auto file = testing_support::FreshDirectory("daily-bonus-restart") / "store.db";
  {
    auto world = GameWorld(file);
    MenuAt(*world, 0);
    EXPECT_EQ(ClaimTheBonus(*world), 50);
  }
  {
    auto world = GameWorld(file);
    MenuAt(*world, 30);
    EXPECT_EQ(ClaimTheBonus(*world), 100);
    // The next claim is stored in the round-trip form.
    std::string stored = world->store().GetString("lastClaimed", "");
    ASSERT_TRUE(DateTime::Parse(stored));
    EXPECT_NEAR((*DateTime::Parse(stored) - (Start + TimeSpan::FromHours(54))).TotalSeconds(), 0, 5);
    EXPECT_NE(stored.find('T'), std::string::npos);
  }
  {
    // An older version wrote the general form: day 2 claimed at 30 h, open from 54 h.
    engine::KeyValueStore store(file);
    store.SetString("lastClaimed", (Start + TimeSpan::FromHours(54)).ToString());
    store.Flush();
  }
  auto world = GameWorld(file);
  MenuAt(*world, 53);
  EXPECT_FALSE(ClaimOpen(*world));
  MenuAt(*world, 60);
  EXPECT_EQ(ClaimTheBonus(*world), 200);
  EXPECT_EQ(Slots(*world), "xxx....");
}

// Stored states a clock or a disk can leave: never a second payment within
// the day, never a bonus locked for more than a day, always a log line.
TEST(DailyBonus, AClockSetBackOrADamagedTextGivesASafeState) {
  struct Case {
    const char* what;
    std::string lastClaimed;  // as stored; set after a claim at 0 h
    double menuAt;            // hours after the start
    const char* logged;
  };
  const Case cases[] = {
      {"the clock set back five days", "", -120, "is more than a day ahead of the clock"},
      {"a moment far in the future", "9999-01-01T00:00:00Z", 1, "is more than a day ahead of the clock"},
      {"a text that is not a date", "next tuesday", 1, "is not a date-time"},
      {"an empty text", " ", 1, "is not a date-time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto world = GameWorld();
    MenuAt(*world, 0);
    ASSERT_EQ(ClaimTheBonus(*world), 50);
    if (!c.lastClaimed.empty()) world->store().SetString("lastClaimed", c.lastClaimed);
    engine::Log::ClearMemory();
    MenuAt(*world, c.menuAt);
    EXPECT_TRUE(engine::Log::Contains(c.logged));
    EXPECT_FALSE(ClaimOpen(*world));
    EXPECT_EQ(ClaimTheBonus(*world), 0) << "nothing paid twice";
    // Open again at most a day later, with the streak kept.
    MenuAt(*world, c.menuAt + 24.01);
    ASSERT_TRUE(ClaimOpen(*world));
    EXPECT_EQ(ClaimTheBonus(*world), 100);
  }
}

// The rule on its own, on the edges of its table.
TEST(DailyBonus, TheGoldDoublesEachDayUpToTheSeventh) {
  const int64_t gold[] = {50, 50, 100, 200, 400, 800, 1600, 3200, 3200};
  for (int day = 0; day <= 8; ++day) EXPECT_EQ(DailyBonusStreak::GoldForDay(day), gold[day]) << day;
}
