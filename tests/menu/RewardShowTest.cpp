// The menu's reward show on the virtual clock, through the real menu scene:
// what a return to the menu flies (orbs into the level bar, coins into the
// counter), how long the menu takes no input, and overlapping shows ending on
// the record's gold.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Screen.h"
#include "engine/Widgets.h"
#include "league/LeagueStatusPopupController.h"
#include "menu/CanvasController.h"
#include "menu/MenuTestSupport.h"
#include "menu/ObjectManager.h"
#include "profile/Data.h"
#include "support/TestSupport.h"
#include "table/TablePlayer.h"

using namespace menu_testing;

namespace {

int64_t Number(const std::string& text) {
  int64_t v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// The amount the gold box shows (its label groups the digits).
std::string GoldShown() { return std::to_string(CanvasController::Instance->ShownGold()); }

// What the menu showed, frame by frame, after coming back from a game.
struct Show {
  std::vector<int64_t> shares;  // each step of the counter
  std::string goldAtStart, levelAtStart;
  std::string goldAtEnd, levelAtEnd;
  float fillAtEnd = -1;
  bool blockedAtStart = false;
  float blockedFor = 0;  // seconds the input stayed blocked
  std::vector<std::string> warnings;
  std::vector<float> fills;  // the level bar, whenever it changed
};

Show ReturnToMenu(engine::World& world, int64_t goldNow, int64_t earned, int winCount, int experience) {
  Data::PlayerBet = goldNow;
  Data::EarnGold = earned;
  Data::winCount = winCount;
  Data::Level = experience;
  world.LoadSceneNow(MainSceneName);
  world.Tick(Frame);
  Show s;
  s.goldAtStart = GoldShown();
  s.levelAtStart = CanvasController::Instance->level->text;
  s.blockedAtStart = ObjectManager::Instance->InputBlocked();
  std::string lastGold = s.goldAtStart, lastWarning;
  float lastFill = CanvasController::Instance->_levelProgressFill->fillAmount;
  for (float t = 0; t < 30; t += Frame) {
    ObjectManager* m = ObjectManager::Instance;
    if (m->InputBlocked())
      s.blockedFor += Frame;
    else if (m->Playing() == 0)
      break;
    world.Tick(Frame);
    if (GoldShown() != lastGold) s.shares.push_back(Number(GoldShown()) - Number(lastGold));
    lastGold = GoldShown();
    if (WarningLine() != lastWarning && !WarningLine().empty()) s.warnings.push_back(WarningLine());
    lastWarning = WarningLine();
    float fill = CanvasController::Instance->_levelProgressFill->fillAmount;
    if (fill != lastFill) s.fills.push_back(fill);
    lastFill = fill;
  }
  s.goldAtEnd = GoldShown();
  s.levelAtEnd = CanvasController::Instance->level->text;
  s.fillAtEnd = CanvasController::Instance->_levelProgressFill->fillAmount;
  return s;
}

int64_t Sum(const std::vector<int64_t>& v) {
  int64_t total = 0;
  for (int64_t x : v) total += x;
  return total;
}

// A real tap on a control of the menu, at its place on the canvas.
void Tap(engine::World& world, const std::string& name) {
  engine::GameObject* o = FindAnywhere(world, name);
  ASSERT_NE(o, nullptr) << name;
  engine::Vector2 at = o->GetComponent<engine::Widget>()->CanvasCenter();
  world.input().BeginTouch(0, at);
  world.Tick(Frame);
  world.input().EndTouch(0);
  world.Tick(Frame);
}

}  // namespace

TEST(RewardShow, ReturnsToTheMenuFlyWhatWasWon) {
  struct Case {
    const char* what;
    int64_t goldNow, earned;
    int wins, experience;
    std::vector<int64_t> shares;  // empty: only their count and sum are pinned
    size_t coins;
    bool plays;
  };
  const Case cases[] = {
      {"lost game", 880, -120, 0, 1, {}, 0, false},
      {"1500 gold", 3000, 1500, 0, 1, {}, 8, true},
      {"1501 gold", 3001, 1501, 0, 1, {}, 15, true},
      {"100 gold", 1100, 100, 0, 1, {12, 12, 12, 12, 13, 13, 13, 13}, 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto world = GameWorld();
    Show s = ReturnToMenu(*world, c.goldNow, c.earned, c.wins, c.experience);
    EXPECT_EQ(s.blockedAtStart, c.plays);
    EXPECT_EQ(s.goldAtStart, std::to_string(c.goldNow - (c.earned > 0 ? c.earned : 0)));
    EXPECT_EQ(s.shares.size(), c.coins);
    EXPECT_EQ(Sum(s.shares), c.earned > 0 ? c.earned : 0);
    if (!c.shares.empty()) { EXPECT_EQ(s.shares, c.shares); }
    EXPECT_EQ(s.goldAtEnd, std::to_string(c.goldNow));
    if (!c.plays) { EXPECT_EQ(s.blockedFor, 0); }
  }
}

// Wins only (no gold): the whole show is 0.5 s of darkening, the orbs 0.15 s
// apart with the last one's 1.6 s flight, the level bar, 0.15 s, and 0.2 s of
// fading. The bar takes 1.5 s to fill up to a level's end, 1 s for a part, and
// rests 2.5 s after a level reached (1.5 s when a part follows).
TEST(RewardShow, WinsFillTheLevelBarAndALevelReachedIsSaid) {
  struct Case {
    const char* what;
    int wins, experience;
    int rollOvers;
    float barSeconds;
    const char* levelBefore;
    const char* levelAfter;
    bool said;
  };
  const Case cases[] = {
      // Experience 1 -> 2: the bar fills, rolls over, and level 2 starts empty.
      {"one win completing a level", 1, 2, 1, 1.5f + 2.5f, "1", "2", true},
      // Experience 1 -> 3: level 2 reached, then one of its three wins.
      {"two wins from experience count 3", 2, 3, 1, 1.5f + 1.0f + 1.5f, "1", "2", true},
      // Experience 5 -> 6 within level 3 (five wins long): one more fifth.
      {"one win inside a level", 1, 6, 0, 1.0f, "3", "3", false},
      // Experience 1 -> 5: levels 2 and 3 reached in one show.
      {"four wins over two levels", 4, 5, 2, 1.5f + 1.5f + 2.5f, "1", "3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto world = GameWorld();
    Show s = ReturnToMenu(*world, 1000, 0, c.wins, c.experience);
    EXPECT_EQ(s.levelAtStart, c.levelBefore);
    EXPECT_EQ(s.levelAtEnd, c.levelAfter);
    EXPECT_NEAR(s.fillAtEnd, Data::LevelBarFill(c.experience), 1e-5);
    int rollOvers = 0;
    for (size_t i = 1; i < s.fills.size(); ++i)
      if (s.fills[i] < s.fills[i - 1]) {
        ++rollOvers;
        EXPECT_LT(s.fills[i], 0.05f) << "rolled over to empty";
        EXPECT_GT(s.fills[i - 1], 0.9f) << "the bar was full before it rolled over";
      }
    EXPECT_EQ(rollOvers, c.rollOvers);
    EXPECT_NEAR(s.blockedFor, 0.5f + 0.3f + 1.6f + c.barSeconds + 0.15f + 0.2f, 3 * Frame);
    bool said = false;
    for (const std::string& w : s.warnings) said |= w == "You have reached level " + std::string(c.levelAfter) + "!";
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(s.goldAtEnd, "1000");
  }
}

// The block holds from the sequence's start (0.5 s before the first coin)
// until the darkening has faded after the last coin: here 0.5 s, eight coins
// 0.1 s apart, 1.5 s after the last, 0.2 s of fading.
TEST(RewardShow, TheInputIsBlockedFromTheStartUntilTheDarkeningHasFaded) {
  auto world = GameWorld();
  LeagueStatusPopupController::hasBeenShownThisSession =
      true;  // the run's rank popup is behind us: taps reach the menu
  OpenMenu(*world, 1000, 1);
  ObjectManager* m = ObjectManager::Instance;
  ASSERT_FALSE(m->InputBlocked());
  m->SpawnDelayRange = {0.1f, 0.1f};
  Data::PlayerBet += 100;
  m->Spawn(100, 0);
  EXPECT_TRUE(m->InputBlocked());
  Tap(*world, "PlayRoom");
  EXPECT_FALSE(Shown(*world, "Play")) << "a tap while the reward plays opens nothing";
  world->Run(3.0f - 3 * Frame);
  EXPECT_TRUE(m->InputBlocked());
  world->Run(0.1f);
  EXPECT_FALSE(m->InputBlocked());
  EXPECT_FALSE(FindAnywhere(*world, "Darkening")->activeSelf());
  EXPECT_EQ(GoldShown(), "1100");
  Tap(*world, "PlayRoom");
  EXPECT_TRUE(Shown(*world, "Play"));
}

// A gold video ending while the return to the menu still flies its coins: each
// keeps its own amounts, the block lasts until the later has faded, and the
// counter ends on the record's gold.
TEST(RewardShow, OverlappingShowsEndOnTheRecordsGold) {
  auto world = GameWorld();
  Data::PlayerBet = 1301;
  Data::EarnGold = 301;
  world->LoadSceneNow(MainSceneName);
  world->Run(1.0f);  // the first coins are out
  ObjectManager* m = ObjectManager::Instance;
  ASSERT_TRUE(m->InputBlocked());
  Data::EarnGoldWithAnimation(1700);  // a video's gold, 15 coins
  EXPECT_EQ(Data::PlayerBet, 3001);
  EXPECT_EQ(m->Playing(), 2);
  int64_t last = Number(GoldShown());
  bool everDown = false;
  for (float t = 0; t < 20 && (m->Playing() > 0 || m->InputBlocked()); t += Frame) {
    world->Tick(Frame);
    everDown |= Number(GoldShown()) < last;
    last = Number(GoldShown());
    EXPECT_LE(last, 3001);
    if (m->Playing() > 0) { EXPECT_TRUE(m->InputBlocked()); }
  }
  EXPECT_FALSE(everDown);
  EXPECT_EQ(GoldShown(), "3001");
  EXPECT_EQ(m->GoldStillToShow(), 0);
}

// The league season's end panel: claiming pays and flies the reward, OK does
// not; both settle the season on disk.
TEST(RewardShow, TheSeasonOverButtonsSettleTheLeagueReward) {
  for (bool claim : {true, false}) {
    SCOPED_TRACE(claim ? "claim" : "ok");
    auto world = GameWorld();
    OpenMenu(*world, 1000, 1);
    Data::leagueReward = 3000;
    Data::isLeagueRewardClaimed = 0;
    const auto restarts = [] {
      const std::vector<std::string> events = Events();
      return static_cast<int>(std::count(events.begin(), events.end(), "league_start[countdownRestarted=null]"));
    };
    const int restartsBefore = restarts();
    if (claim)
      ObjectManager::Instance->onClaimButtonPressed();
    else
      ObjectManager::Instance->onOkButtonPressed();
    const int restarted = restarts() - restartsBefore;
    EXPECT_EQ(restarted, 1);
    EXPECT_EQ(Data::leagueReward, 0);
    EXPECT_EQ(Data::isLeagueRewardClaimed, 1);
    EXPECT_EQ(world->store().GetInt("isLeagueRewardClaimed", 0), 1);
    EXPECT_EQ(world->store().GetInt("leagueReward", -1), 0);
    int64_t gold = claim ? 4000 : 1000;
    EXPECT_EQ(Data::PlayerBet, gold);
    EXPECT_EQ(static_cast<int64_t>(world->store().GetFloat("playerBet", 0)), gold);
    EXPECT_EQ(ObjectManager::Instance->InputBlocked(), claim);
    ASSERT_TRUE(RunRewardShow(*world));
    EXPECT_EQ(GoldShown(), std::to_string(gold));
  }
}

// The gold's "+N" rises where the coins burst out, at the spawn point, for the
// 1.3 s of its show, whether the menu is returned to or handed gold, and on a
// window of another shape too.
TEST(RewardShow, TheGoldGainIsWrittenAtTheCoinsSpawnPoint) {
  for (const engine::Vector2 screen : {engine::Vector2{1080, 1920}, engine::Vector2{1440, 1920}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)));
    auto world = GameWorld();
    engine::Screen::SetPixelSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    engine::Screen::SetSafeArea({0, 0, screen.x, screen.y});
    Data::PlayerBet = 1250;
    Data::EarnGold = 250;
    world->LoadSceneNow(MainSceneName);
    world->Run(ObjectManager::StartSeconds + 2 * Frame);  // the first coin is out
    engine::Text* line = ButtonController::Instance->WarningText;
    ASSERT_TRUE(line->gameObject()->activeInHierarchy());
    EXPECT_EQ(line->text, "+250");
    const engine::Vector2 at = line->gameObject()->GetComponent<engine::Widget>()->CanvasCenter();
    const engine::Vector2 spawn =
        ObjectManager::Instance->SpawnPoint->gameObject()->GetComponent<engine::Widget>()->CanvasCenter();
    EXPECT_NEAR(at.x, spawn.x, 1);
    EXPECT_NEAR(at.y, spawn.y, 1);
    world->Run(1.3f + 0.2f);
    EXPECT_FALSE(line->gameObject()->activeInHierarchy()) << "gone before the coins land";
  }
}

// The window's autoplay demo presses the menu's buttons as a finger would: not
// while a reward show holds the menu's input, so the show is seen to its end.
TEST(RewardShow, TheDemoWaitsForTheShowBeforeItPlays) {
  auto world = GameWorld();
  LeagueStatusPopupController::hasBeenShownThisSession = true;
  TablePlayer::Autoplay = true;
  Data::PlayerBet = 1100;
  Data::EarnGold = 100;
  Data::winCount = 1;
  Data::Level = 2;
  world->LoadSceneNow(MainSceneName);
  world->Tick(Frame);
  bool heldWhenLeft = true;
  float t = 0;
  for (; t < 30 && world->activeSceneName() == MainSceneName; t += Frame) {
    heldWhenLeft = ObjectManager::Instance->InputBlocked() || ObjectManager::Instance->Playing() > 0;
    world->Tick(Frame);
  }
  EXPECT_NE(world->activeSceneName(), MainSceneName) << "the demo plays once the show is over";
  EXPECT_FALSE(heldWhenLeft);
  EXPECT_GT(t, 5.0f);
}
