// The rewarded-video stand-in as the game sees a network: a load answers
// after its load time with a fill or a failure (seeded, so repeatable), a
// video plays as a full-screen panel, the impression comes once it has been
// on screen for a second (closing after that still pays, and the panel says
// so), and closing reports the dismissal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RewardedVideo.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "support/TestSupport.h"

using engine::RewardedVideo;

namespace {

// Gives each test an initialized ad component whose callbacks append to one list, so a test can
// check which events came and in what order. Time moves only when a test runs the world.
class RewardedVideoTest : public testing::Test {
 protected:
  void SetUp() override {
    world = testing_support::MakeWorld();
    // A failure rate of 0 makes every load fill, so only tests that configure another rate see
    // failures.
    RewardedVideo::Configure({.loadSeconds = 1.0f, .failureRate = 0.0f, .videoSeconds = 5.0f, .seed = 11});
    ads = world->CreateObject("Ads")->AddComponent<RewardedVideo>();
    ads->Initialize({"app", {"zone"}});
    ads->onReady = [this](const std::string& network, double) { reports.push_back("ready:" + network); };
    ads->onFail = [this](const std::string&) { reports.push_back("fail"); };
    ads->onShow = [this] { reports.push_back("show"); };
    ads->onImpression = [this](const engine::RewardedAd& ad) {
      reports.push_back("impression");
      impression = ad;
    };
    ads->onDismiss = [this] { reports.push_back("dismiss"); };
    ads->onFailToShow = [this] { reports.push_back("failToShow"); };
  }

  // The line on the panel that tells whether closing now pays, and what its close control reads.
  std::string PanelStatus() const {
    // Lets a status check without an open panel fail on its text instead of dereferencing null.
    if (!ads->Panel()) return "(no panel)";
    engine::Transform* panel = ads->Panel()->transform();
    return panel->Find("Status")->gameObject()->GetComponent<engine::Text>()->text + " / " +
           panel->Find("Close")->Find("Label")->gameObject()->GetComponent<engine::Text>()->text;
  }

  std::unique_ptr<engine::World> world;
  RewardedVideo* ads = nullptr;
  std::vector<std::string> reports;
  engine::RewardedAd impression;
};

TEST_F(RewardedVideoTest, AVideoLoadsPlaysAndPaysOnceAfterItsFirstSecondOnScreen) {
  ads->Load();
  // The two runs straddle the 1 s load time: not ready at 0.9 s, ready at 1.1 s.
  world->Run(0.9f);
  EXPECT_FALSE(ads->IsReady());
  world->Run(0.2f);
  ASSERT_TRUE(ads->IsReady());
  ASSERT_EQ(reports.size(), 1u);
  // rfind limited to position 0 is a prefix test; the network name after it is left open.
  EXPECT_EQ(reports[0].rfind("ready:", 0), 0u);

  ads->Show();
  ASSERT_NE(ads->Panel(), nullptr);
  EXPECT_EQ(ads->Panel()->GetComponent<engine::Canvas>()->sortingOrder, 30000);
  EXPECT_EQ(PanelStatus(), "Close now and you get no reward / Skip");
  // At 0.9 s the video has been reported as shown but has not reached the 1 s mark; the next run
  // takes it to 1.1 s.
  world->Run(0.9f);
  EXPECT_EQ(reports.back(), "show");
  EXPECT_EQ(PanelStatus(), "Close now and you get no reward / Skip");
  world->Run(0.2f);
  EXPECT_EQ(reports.back(), "impression");
  EXPECT_EQ(PanelStatus(), "Reward earned / Close");
  EXPECT_FALSE(impression.network.empty());
  EXPECT_GT(impression.revenue, 0);
  EXPECT_GT(ads->RemainingSeconds(), 0);  // the video plays on
  world->Run(6.0f);                       // to its end and beyond: nothing more until the player closes it
  EXPECT_EQ(ads->RemainingSeconds(), 0);
  EXPECT_EQ(PanelStatus(), "Reward earned / Close");
  EXPECT_EQ(RewardedVideo::TotalImpressions(), 1);

  // The close control on the panel, as the player presses it.
  engine::GameObject* close = ads->Panel()->transform()->Find("Close")->gameObject();
  close->GetComponent<engine::Button>()->Press();
  // One frame passes before the checks, so the dismissal and the panel's removal need not happen
  // inside Press itself.
  world->Tick(1.0f / 60);
  EXPECT_EQ(reports.back(), "dismiss");
  EXPECT_EQ(ads->Panel(), nullptr);
  EXPECT_FALSE(ads->IsReady());  // one video per load
  ads->Show();
  EXPECT_EQ(reports.back(), "failToShow");
}

TEST_F(RewardedVideoTest, ClosedWithinItsFirstSecondThereIsNoImpression) {
  // 0.95 and 1.05 bracket the 1 s mark, 0 closes straight after showing, and 7 outlasts the 5 s
  // video.
  const struct {
    float watched;
    bool paid;
  } cases[] = {{0.0f, false}, {0.5f, false}, {0.95f, false}, {1.05f, true}, {3.0f, true}, {7.0f, true}};
  // Runs on across the cases because the class-wide total does too: the three paid cases must
  // bring it to 1, 2 and 3.
  int impressions = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("closed after " + std::to_string(c.watched) + " s");
    reports.clear();
    ads->Load();
    world->Run(1.1f);
    ads->Show();
    world->Run(c.watched);
    ads->CloseVideo();
    // Long enough for a closed video to have passed both the 1 s mark and its end, so a late
    // impression or a second dismissal would show up in the reports.
    world->Run(5.0f);
    // The first report is copied from the actual list because its network name is not fixed. If
    // nothing was reported, the empty string makes the comparison fail without indexing an empty
    // vector.
    std::vector<std::string> expected{reports.empty() ? "" : reports[0], "show"};
    if (c.paid) expected.push_back("impression");
    expected.push_back("dismiss");
    EXPECT_EQ(reports, expected);
    impressions += c.paid ? 1 : 0;
    EXPECT_EQ(RewardedVideo::TotalImpressions(), impressions);
  }
}

TEST_F(RewardedVideoTest, PausedAppHoldsTheVideo) {
  ads->Load();
  world->Run(1.1f);
  ads->Show();
  world->Run(0.5f);
  ads->Pause();
  const float remaining = ads->RemainingSeconds();
  // Ten seconds would carry a running video past its impression and its end, so an unchanged
  // remaining time shows that the pause holds both.
  world->Run(10.0f);
  EXPECT_EQ(reports.back(), "show");
  EXPECT_EQ(ads->RemainingSeconds(), remaining);
  ads->Resume();
  // Only watched time counts: 0.5 + 0.4 = 0.9 s gives no impression yet, and 0.2 s more gives 1.1
  // s.
  world->Run(0.4f);
  EXPECT_EQ(reports.back(), "show");
  world->Run(0.2f);
  EXPECT_EQ(reports.back(), "impression");
}

TEST_F(RewardedVideoTest, FailuresFollowTheConfiguredRateRepeatablyFromTheSeed) {
  auto outcomes = [this](uint64_t seed) {
    // Configuring again with the same seed must restart the random sequence, or the second
    // outcomes(7) would differ from the first.
    RewardedVideo::Configure({.loadSeconds = 0.5f, .failureRate = 0.5f, .videoSeconds = 1.0f, .seed = seed});
    std::string out;
    for (int i = 0; i < 40; ++i) {
      reports.clear();
      ads->Load();
      world->Run(0.6f);
      // F needs exactly one report, and that a failure; anything else counts as R.
      out += reports.size() == 1 && reports[0] == "fail" ? 'F' : 'R';
      if (ads->IsReady()) {
        // Uses up the loaded video so that the next round begins with nothing ready.
        ads->Show();
        ads->CloseVideo();
      }
    }
    return out;
  };
  std::string first = outcomes(7);
  EXPECT_EQ(outcomes(7), first);
  auto fails = std::count(first.begin(), first.end(), 'F');
  // 40 loads at a rate of 0.5 average 20 failures. The bounds accept 9 to 31, and the fixed seed
  // keeps the count the same on each run.
  EXPECT_GT(fails, 8);
  EXPECT_LT(fails, 32);

  RewardedVideo::Configure({.loadSeconds = 0.5f, .failureRate = 1.0f, .videoSeconds = 1.0f, .seed = 3});
  reports.clear();
  ads->Load();
  world->Run(0.6f);
  EXPECT_EQ(reports, (std::vector<std::string>{"fail"}));
  EXPECT_FALSE(ads->IsReady());
}

TEST_F(RewardedVideoTest, OneLoadAtATimeAndNothingBeforeInitialize) {
  ads->Load();
  ads->Load();
  world->Run(1.1f);
  // The second Load is ignored while the first is under way; otherwise there would be two reports.
  EXPECT_EQ(reports.size(), 1u);

  auto* fresh = world->CreateObject("Other")->AddComponent<RewardedVideo>();
  std::string failed;
  fresh->onFail = [&](const std::string& e) { failed = e; };
  fresh->Load();
  // No frame has run since Load, so the refusal must come from within the call itself.
  EXPECT_EQ(failed, "SDK not initialized");
}

}  // namespace
