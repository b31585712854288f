// Rewarded videos through AdMost: the waiting overlay and its pulse, the
// 100-gold reward on the impression, the purposes, the failures told to the
// player unless the overlay was closed, and every analytics event.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/RewardedVideo.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "flow/ButtonController.h"
#include "menu/MenuTestSupport.h"
#include "profile/Data.h"
#include "services/AdMost.h"
#include "table/PlayScene.h"
#include "ui/LogoAnimation.h"

using engine::RewardedVideo;
using menu_testing::Events;

namespace {

// The fixture builds the parts an ad request touches: the button controller that shows warnings,
// the overlay and AdMost itself. The world owns them all, so the raw pointers are valid only while
// it lives.
class AdMostTest : public testing::Test {
 protected:
  void SetUp() override {
    world = menu_testing::GameWorld();
    Data::PlayerBet = 1000;
    // Loads take one second and never fail, and videos last five. The waits in the tests, such as
    // 1.1 and 6.2 seconds, are chosen to fall just after these times.
    RewardedVideo::Configure({.loadSeconds = 1.0f, .failureRate = 0.0f, .videoSeconds = 5.0f, .seed = 5});
    buttons = MakeButtonController(*world);
    engine::GameObject* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    ads = world->CreateObject("AdMost")->AddComponent<AdMost>();
    overlay = AdMost::BuildLoadingOverlay(*world, canvas->transform(), ads);
    world->Tick(menu_testing::Frame);
  }

  // Only a fully opaque overlay counts as shown.
  bool OverlayShown() const { return overlay->GetComponent<engine::PanelGroup>()->alpha >= 1; }
  bool LogoPulsing() const {
    return overlay->transform()->GetChild(0)->gameObject()->GetComponent<LogoAnimation>()->IsRunning();
  }
  std::string Warning() const {
    // The label may still hold an old text while hidden, so a hidden label reads as no warning.
    return buttons->WarningText->gameObject()->activeSelf() ? buttons->WarningText->text : "";
  }
  void AskForGold() {
    // The purpose is set before the load, as the reward depends on it.
    ads->What("gold");
    ads->LoadRewardedVideo();
  }
  // Events from AdMost's own list, in order.
  static std::vector<std::string> AdEvents() {
    // Events are matched by the start of their name and cut at the bracket, so parameters do not
    // matter here. No name in the list begins another, so an event is added at most once.
    std::vector<std::string> out;
    for (const std::string& e : Events())
      for (const char* name :
           {"admost_rewarded_load", "admost_rewarded_show", "ad_impression", "close_rewarded_ad",
            "Does_not_load_ads_of_reworded_ad", "Does_not_show_ads_of_reworded_ad", "manually_destroy_rewarded_ad"})
        if (e.rfind(name, 0) == 0) out.push_back(e.substr(0, e.find('[')));
    return out;
  }

  std::unique_ptr<engine::World> world;
  ButtonController* buttons = nullptr;
  AdMost* ads = nullptr;
  engine::GameObject* overlay = nullptr;
};

TEST_F(AdMostTest, AGoldVideoWatchedToTheEndPays100Gold) {
  AskForGold();
  EXPECT_TRUE(OverlayShown());
  EXPECT_TRUE(LogoPulsing());
  world->Run(1.1f);
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(LogoPulsing());
  ASSERT_NE(ads->sdk()->Panel(), nullptr);  // shown at once
  // Showing the video pays nothing by itself.
  EXPECT_EQ(Data::PlayerBet, 1000);
  world->Run(5.1f);
  EXPECT_EQ(Data::PlayerBet, 1100);
  EXPECT_EQ(world->store().GetFloat("playerBet", 0), 1100.0f);
  ads->sdk()->CloseVideo();
  world->Tick(menu_testing::Frame);
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"admost_rewarded_load", "admost_rewarded_show", "ad_impression",
                                                  "close_rewarded_ad"}));
  bool networkNamed = false;
  // The prefix is 29 characters and the closing bracket makes 30, so a longer event must carry a
  // network name that is not empty.
  for (const std::string& e : Events())
    networkNamed |= e.rfind("admost_rewarded_load[network=", 0) == 0 && e.size() > 30;
  EXPECT_TRUE(networkNamed);
  EXPECT_TRUE(engine::Log::Contains("OnVideoImpression"));
}

// The reward comes with the impression, which the network reports once the
// video has been on screen for a second: closing after that still pays.
TEST_F(AdMostTest, ClosingTheVideoPaysOnceItHasBeenOnScreenForASecond) {
  // The cases lie on both sides of the one-second mark, two before it and two after.
  const struct {
    float watched;
    int64_t paid;
  } cases[] = {{0.5f, 0}, {0.9f, 0}, {1.1f, 100}, {3.0f, 100}};
  auto count = [](const char* name) {
    const std::vector<std::string> events = AdEvents();
    return std::count(events.begin(), events.end(), name);
  };
  int impressions = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE("closed after " + std::to_string(c.watched) + " s");
    // Gold adds up over the cases, so each one is measured from its own start.
    const int64_t gold = Data::PlayerBet;
    AskForGold();
    while (!ads->sdk()->Panel()) world->Tick(menu_testing::Frame);
    // The loop above has waited for the panel, so the loading time is not counted as time watched.
    world->Run(c.watched);
    ads->sdk()->CloseVideo();
    // Running on after the close would bring out a reward that came late.
    world->Run(5.0f);
    EXPECT_EQ(Data::PlayerBet - gold, c.paid);
    EXPECT_EQ(world->store().GetFloat("playerBet", 0), static_cast<float>(Data::PlayerBet));
    impressions += c.paid > 0 ? 1 : 0;
    // The event log is not cleared between cases, so the count is compared with a running total.
    EXPECT_EQ(count("ad_impression"), impressions);
  }
  // Every close is reported, the unpaid ones too.
  EXPECT_EQ(count("close_rewarded_ad"), 4);
}

TEST_F(AdMostTest, AFailedLoadIsToldUnlessTheOverlayWasClosed) {
  // A rate of 1 makes each load from here on fail, in place of the fixture's setting.
  RewardedVideo::Configure({.loadSeconds = 1.0f, .failureRate = 1.0f, .videoSeconds = 5.0f, .seed = 5});
  AskForGold();
  world->Run(1.1f);
  EXPECT_EQ(Warning(), AdMost::NotAvailableText);
  EXPECT_TRUE(OverlayShown());  // stays up until the player closes it
  EXPECT_EQ(Data::PlayerBet, 1000);

  world->Run(3.0f);  // the warning has faded
  overlay->transform()->Find("Close")->gameObject()->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(ads->closedLoading);
  EXPECT_FALSE(OverlayShown());
  AskForGold();
  EXPECT_FALSE(ads->closedLoading);  // a new request clears it
  // This sets the flag without pressing the button, while the load is still under way.
  ads->IsClosedLoading(true);
  world->Run(1.1f);
  EXPECT_EQ(Warning(), "");
  // The flag silences only the warning: the second failure is still logged. Both the button press
  // and the direct call log a manual close, hence the two in the middle.
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Does_not_load_ads_of_reworded_ad", "manually_destroy_rewarded_ad",
                                                  "manually_destroy_rewarded_ad", "Does_not_load_ads_of_reworded_ad"}));
}

TEST_F(AdMostTest, AVideoThatLoadsAfterTheOverlayWasClosedStillPlaysAndPays) {
  AskForGold();
  ads->IsClosedLoading(true);
  ads->HideLoadingOverlay();
  // One second of loading and five of video fit into 6.2, so closing the overlay did not cancel
  // the request.
  world->Run(6.2f);
  EXPECT_EQ(Data::PlayerBet, 1100);
}

TEST_F(AdMostTest, ThePurposeAskedForLastDecidesTheReward) {
  int hearts = 0, continues = 0;
  AdMost::AddHeart = [&] { ++hearts; };
  AdMost::PlayTournament = [&] { ++continues; };
  // The three numbers are hearts, tournament continues and gold. An unknown purpose such as
  // "nothing" pays none of them.
  const std::pair<const char*, std::array<int, 3>> cases[] = {
      {"heart", {1, 0, 0}}, {"tournament", {0, 1, 0}}, {"gold", {0, 0, 100}}, {"nothing", {0, 0, 0}}};
  for (const auto& [purpose, expected] : cases) {
    SCOPED_TRACE(purpose);
    hearts = continues = 0;
    int64_t gold = Data::PlayerBet;
    ads->What("gold");
    ads->LoadRewardedVideo();
    // The load was asked for as gold, so a heart or a continue shows that the purpose is looked up
    // when the reward is paid, not when the load starts.
    ads->What(purpose);  // asked again before the impression
    world->Run(6.2f);
    ads->sdk()->CloseVideo();
    EXPECT_EQ(hearts, expected[0]);
    EXPECT_EQ(continues, expected[1]);
    EXPECT_EQ(Data::PlayerBet - gold, expected[2]);
  }
}

TEST_F(AdMostTest, ImpressionReportCountsItsParameters) {
  // A missing currency is left out of the event and lowers the count from 4 to 3, while the debug
  // line still names it as "none".
  ads->OnVideoImpression({"Vungle", "", 0.004});
  ads->OnVideoImpression({"AdMob", "USD", 0.0095});
  std::vector<std::string> impressions;
  for (const std::string& e : Events())
    if (e.rfind("ad_impression", 0) == 0) impressions.push_back(e);
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_EQ(impressions[0], "ad_impression[ad_platform=android,ad_format=rewarded,value=0.004]");
  EXPECT_EQ(impressions[1], "ad_impression[ad_platform=android,ad_format=rewarded,currency=USD,value=0.0095]");
  EXPECT_TRUE(engine::Log::Contains("currency:none value:0.004 paramCount:3"));
  EXPECT_TRUE(engine::Log::Contains("currency:USD value:0.0095 paramCount:4"));
}

TEST_F(AdMostTest, ShowingWithNothingReadyReportsAFailureToShow) {
  ads->ShowRewardedVideo("gold");  // nothing loaded: nothing happens
  EXPECT_TRUE(AdEvents().empty());
  // The failure callback is called directly, since the request above never reached a video that
  // could fail.
  ads->OnVideoFailToShow();
  world->Tick(menu_testing::Frame);
  EXPECT_EQ(Warning(), AdMost::NotAvailableText);
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Does_not_show_ads_of_reworded_ad"}));
}

// Leaving the foreground holds the video, also for the AdMost of a scene
// opened while the app is away.
TEST_F(AdMostTest, TheAppAwayHoldsTheVideoOfEveryAdMost) {
  world->SetApplicationPaused(true);
  EXPECT_TRUE(ads->sdk()->IsPaused());
  world->SetApplicationPaused(false);
  EXPECT_FALSE(ads->sdk()->IsPaused());

  world->SetApplicationPaused(true);
  // The old AdMost goes while the app is away, and its successor is created with no new pause to
  // tell it so. It has to find the paused state by itself, or its videos would run in the
  // background.
  world->Destroy(ads->gameObject());
  world->Tick(menu_testing::Frame);
  auto* next = world->CreateObject("AdMost")->AddComponent<AdMost>();
  world->Tick(menu_testing::Frame);
  ASSERT_EQ(AdMost::Instance, next);
  EXPECT_TRUE(next->sdk()->IsPaused());
  world->SetApplicationPaused(false);
  EXPECT_FALSE(next->sdk()->IsPaused());
}

TEST_F(AdMostTest, ASecondAdMostRemovesItself) {
  engine::GameObject* second = world->CreateObject("AdMost2");
  second->AddComponent<AdMost>();
  world->Tick(menu_testing::Frame);
  EXPECT_EQ(AdMost::Instance, ads);
  // The whole second object goes, not just its component, and the first stays the instance.
  EXPECT_FALSE(world->IsAlive(second));
}

}  // namespace
