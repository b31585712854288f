// Gold the menu hands out by itself: the bronze room's top-up at its door and
// the 100 gold of a video. The counter shows it and the disk holds it at once.
// And a damaged purse never turns the bet into a gift.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Analytics.h"
#include "engine/KeyValueStore.h"
#include "engine/RewardedVideo.h"
#include "engine/World.h"
#include "menu/CanvasController.h"
#include "menu/MenuTestSupport.h"
#include "services/AdMost.h"
#include "support/TestSupport.h"

using namespace menu_testing;

namespace {

// The gold a new run would find: the file as the last flush left it.
int64_t GoldOnDisk(const std::filesystem::path& file) {
  return static_cast<int64_t>(engine::KeyValueStore(file).GetFloat("playerBet", -1));
}

std::string GoldShown() { return CanvasController::Instance->playerBet->text; }

// The menu's free-gold panel, its WATCH button, the whole video and its close.
void WatchAGoldVideo(engine::World& world) {
  engine::RewardedVideo::Configure({.loadSeconds = 1.0f, .failureRate = 0.0f, .videoSeconds = 5.0f, .seed = 5});
  Press(world, "FreeGold");
  Press(world, "Watch");
  world.Run(6.2f);
  ASSERT_NE(AdMost::Instance->sdk()->Panel(), nullptr) << "the video is still showing";
  AdMost::Instance->sdk()->CloseVideo();
  world.Tick(Frame);
}

}  // namespace

TEST(MenuGold, TheBronzeTopUpShowsOnTheCounterAndReachesTheDisk) {
  const auto file = testing_support::FreshDirectory("bronze-top-up") / "store.db";
  auto world = GameWorld(file);
  OpenMenu(*world, 30, 1);
  ASSERT_EQ(GoldShown(), "30");
  Press(*world, "PlayRoom");
  ASSERT_TRUE(Shown(*world, "Play"));
  EXPECT_EQ(Data::PlayerBet, 50);
  EXPECT_EQ(GoldShown(), "50");
  EXPECT_EQ(GoldOnDisk(file), 50);

  // A video's gold then counts up from what the counter shows to what the record holds.
  WatchAGoldVideo(*world);
  ASSERT_TRUE(RunRewardShow(*world));
  EXPECT_EQ(Data::PlayerBet, 150);
  EXPECT_EQ(GoldShown(), "150");
}

TEST(MenuGold, AVideosGoldIsOnDiskTheMomentItIsPaid) {
  const auto file = testing_support::FreshDirectory("video-gold") / "store.db";
  auto world = GameWorld(file);
  OpenMenu(*world, 1000, 1);
  WatchAGoldVideo(*world);
  EXPECT_EQ(Data::PlayerBet, 1100);
  EXPECT_EQ(GoldOnDisk(file), 1100);
  ASSERT_TRUE(RunRewardShow(*world));
  EXPECT_EQ(GoldShown(), "1,100");
}

// A negative gold in the store (only damage makes one) gives no negative bet:
// the next game starts from 50 gold and takes the smallest bet from it.
TEST(MenuGold, ANegativeStoredGoldNeverMakesTheBetAGift) {
  const auto file = testing_support::FreshDirectory("negative-gold") / "store.db";
  {
    engine::KeyValueStore store(file);
    store.SetString(Data::AppVersionKey, "updated");
    store.SetFloat("playerBet", -500);
    store.SetFloat("bet", 50);
    store.Flush();
  }
  auto world = GameWorld(file);
  EXPECT_EQ(Data::PlayerBet, -500);
  EXPECT_EQ(Data::Bet, 50);
  world->LoadSceneNow(MainSceneName);
  world->Run(0.3f);
  ButtonController::Instance->PlayScene();
  EXPECT_EQ(Data::TotalBet, 150);
  EXPECT_EQ(Data::PlayerBet, 0);
  EXPECT_EQ(GoldOnDisk(file), 0);
}
