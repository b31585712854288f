// The league's screens in the real menu scene: the list and its slide to the
// player's row, the play button with and without hearts, the rank popup's
// once-per-run rule and the information pages' swipes.
#include <gtest/gtest.h>

#include <string>

#include "engine/Clock.h"
#include "league/LeagueInfoController.h"
#include "league/LeagueLayout.h"
#include "league/LeagueLeaderboard.h"
#include "league/LeagueStatusPopupController.h"
#include "menu/MenuTestSupport.h"
#include "table/PlayScene.h"

using namespace menu_testing;

namespace {

// A missing transform or label gives a marker text, so a failed comparison prints what was absent
// where a null pointer would end the whole run.
std::string TextOf(engine::Transform* t) {
  auto* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  return label ? label->text : "(no label)";
}

std::string Named(engine::World& world, const std::string& name) {
  engine::GameObject* o = FindAnywhere(world, name);
  return o ? TextOf(o->transform()) : "(no " + name + ")";
}

// Every rival with one point: the player is last.
void PlayerLast() {
  // Index 0 is the player, so with 0 points against 1 for everyone else the rank is 24, counted
  // from zero. The joined string is rebuilt to match the array; storing them is left to the
  // caller.
  for (int i = 1; i < Data::LeagueSize; ++i) Data::LeaguePoints[i] = 1;
  Data::LeaguePoints[0] = 0;
  Data::LeaguePointsString = Data::JoinValues(std::vector<int>(Data::LeaguePoints.begin(), Data::LeaguePoints.end()));
}

}  // namespace

TEST(LeagueScreens, TheListSlidesToThePlayersRow) {
  struct Case {
    const char* what;
    bool last;
    int rank;
  };
  const Case cases[] = {{"ranked first", false, 0}, {"ranked last", true, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto world = GameWorld();
    OpenMenu(*world, 1000, 1);
    // The points change after the menu has opened, so the order checked below cannot come from the
    // menu's start.
    if (c.last) PlayerLast();
    Press(*world, "LeagueButton");
    // The longer slide, to rank 24, takes 0.2 + 0.01 * 24 = 0.44 seconds, so one second lets the
    // list come to rest.
    world->Run(1.0f);
    engine::GameObject* panel = FindAnywhere(*world, "League");
    ASSERT_TRUE(Shown(*world, "League"));
    const engine::Vector2 size = panel->GetComponent<engine::Widget>()->RectSize();
    const float a = 0.7f * size.y - (size.x - 100) * 0.4285f - 150;
    // Each rank moves the content by 245, so rank 0 rests at a + 15. For the last row, once a is
    // at least 245, the expected position is fixed at 6145 instead of a + 5895: with a = 300 the
    // plain formula would give 6195, beyond that stop.
    const float expected = c.last && a / 245 >= 1 ? 6145 : a + 245 * c.rank + 15;
    engine::Transform* content = panel->transform()->GetChild(1)->GetChild(0);
    EXPECT_NEAR(content->localPosition().y, expected, 0.5f);
    EXPECT_FLOAT_EQ(LeagueLayout::ScrollSeconds(c.rank), 0.2f + 0.01f * c.rank);
    // The player's row: gold, with the player's name; every row has its name on the first menu.
    engine::Transform* row = content->GetChild(c.rank);
    EXPECT_EQ(TextOf(row->GetChild(3)), Data::PlayerName);
    EXPECT_EQ(row->gameObject()->GetComponent<engine::UiImage>()->sprite,
              panel->GetComponent<LeagueLeaderboard>()->profileListGold);
    for (int k = 0; k < Data::LeagueSize; ++k) EXPECT_FALSE(TextOf(content->GetChild(k)->GetChild(3)).empty()) << k;
    EXPECT_TRUE(Logged("league_current_rank[playerRank=" + std::to_string(c.rank + 1) + "]"));

    // Closed with its slide back down.
    panel->transform()->GetChild(2)->Find("Close")->gameObject()->GetComponent<engine::Button>()->Press();
    world->Run(1.5f);
    EXPECT_FALSE(panel->activeSelf());
  }
}

TEST(LeagueScreens, ThePlayButtonNeedsAHeart) {
  {
    auto world = GameWorld();
    OpenMenu(*world, 1000, 1);
    // Set after the menu is open, because a first menu starts its season with five hearts.
    Data::LeagueHearts = 0;
    Press(*world, "LeagueButton");
    Press(*world, "PlayLeague");
    world->Run(0.5f);
    EXPECT_EQ(world->activeSceneName(), MainSceneName);
    EXPECT_TRUE(Shown(*world, "LeagueTryAgain"));
    EXPECT_TRUE(Logged("play_league_fail[league_hearts=0]"));
  }
  {
    auto world = GameWorld();
    OpenMenu(*world, 1000, 1);
    Press(*world, "LeagueButton");
    Press(*world, "PlayLeague");
    world->Run(1.0f);
    EXPECT_EQ(world->activeSceneName(), PlaySceneName);
    EXPECT_EQ(Data::IsLeague, 1);
    EXPECT_EQ(Data::PlayerBet, 1000 - 50);  // the room's bet
    EXPECT_TRUE(Logged("play_league[league_hearts=5]"));
  }
}

TEST(LeagueScreens, TheRankPopupShowsOncePerRun) {
  auto world = GameWorld();
  OpenMenu(*world, 1000, 1);
  EXPECT_TRUE(Shown(*world, "LeagueStatus"));
  EXPECT_EQ(Named(*world, "Status"), "Your League Rank is 1");
  EXPECT_EQ(Named(*world, "Prompt"), "Play now to defend your top rank!");
  Press(*world, "CloseLeagueStatus");
  EXPECT_FALSE(FindAnywhere(*world, "LeagueStatus")->activeSelf());

  // The next menu of the same run: no popup, whatever the rank.
  PlayerLast();
  // Stores the new points too, so a menu start that reads them back still finds the player last.
  Data::SetDB();
  OpenMenu(*world, 1000, 1);
  EXPECT_FALSE(FindAnywhere(*world, "LeagueStatus")->activeSelf());
  auto* popup = FindAnywhere(*world, "LeagueStatus")->GetComponent<LeagueStatusPopupController>();
  LeagueStatusPopupController::hasBeenShownThisSession = false;  // a new run
  // Shows the popup directly in the menu already open; it must tell the points set above, with
  // rank index 24 shown as 25.
  popup->TestShowPopup();
  EXPECT_EQ(Named(*world, "Status"), "Your League Rank is 25");
  EXPECT_EQ(Named(*world, "Prompt"), "Play now to climb higher!");
}

TEST(LeagueScreens, InformationPagesTurnBySwipeAndStopAtTheEnds) {
  auto world = GameWorld();
  OpenMenu(*world, 1000, 1);
  Press(*world, "LeagueButton");
  Press(*world, "LeagueInfoButton");
  world->Run(0.5f);
  auto* pages = FindAnywhere(*world, "Pages")->GetComponent<LeagueInfoController>();
  ASSERT_TRUE(Shown(*world, "LeagueInfoPanel"));
  struct Swipe {
    float dx;
    int page;
  };
  // The swipes build on each other: a row starts from the page the row before it left. A drag of
  // -120 turns one page on and 120 one back, as from 2 to 1; the ninth row drags on from page 5
  // and must stay there.
  const Swipe swipes[] = {{30, 0},   {-120, 1}, {-120, 2}, {120, 1},  {-120, 2},
                          {-120, 3}, {-120, 4}, {-120, 5}, {-120, 5}, {-30, 5}};
  for (const Swipe& s : swipes) {
    DragX(*world, 1, {540, 900}, s.dx);
    EXPECT_EQ(pages->_infoIndex, s.page) << s.dx;
    EXPECT_NEAR(pages->Infos[pages->_infoIndex]->transform()->localPosition().x, 0, 1) << s.dx;
  }
  // Reopened, the pages start again at the first.
  Press(*world, "Close");
  // The last swipe left the index at 5, so finding 0 afterwards shows that it was reset on the
  // way.
  pages->OpenLeagueInfoPanel(FindAnywhere(*world, "LeagueInfoPanel"));
  EXPECT_EQ(pages->_infoIndex, 0);
}
