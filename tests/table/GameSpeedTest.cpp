// The game speed: Fast deals, moves and pauses the table in half the time,
// and leaves the menu at the normal speed.
#include <gtest/gtest.h>

#include "engine/KeyValueStore.h"
#include "engine/World.h"
#include "flow/GameScenes.h"
#include "profile/GameSpeed.h"
#include "table/MainController.h"
#include "table/PlayScene.h"
#include "table/TableTestSupport.h"

using namespace table_testing;

TEST(GameSpeed, FastDealsInHalfTheTimeAndTheMenuRunsAtTheNormalSpeed) {
  const struct {
    bool fast;
    float scale;
  } speeds[] = {{false, 1.0f}, {true, 2.0f}};
  double dealSeconds[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    auto world = MakeTableWorld();
    GameSpeed::SetFast(world->store(), speeds[i].fast);
    StartGame(*world, GameSetup{});
    EXPECT_EQ(world->time().timeScale(), speeds[i].scale);
    const double start = world->time().unscaledTime();
    for (int frame = 0; frame < 2000 && MainController::Instance->index < MainController::DealtIndex; ++frame)
      world->Tick(0.01f);
    dealSeconds[i] = world->time().unscaledTime() - start;
    world->LoadSceneNow(MainSceneName);
    EXPECT_EQ(world->time().timeScale(), 1.0f) << "the menu";
  }
  // 0.5 s before the first card and 16 more at 0.2 s each (the last the discard).
  EXPECT_NEAR(dealSeconds[0], 0.5 + 15 * 0.2, 0.05);
  EXPECT_NEAR(dealSeconds[1], dealSeconds[0] / 2, 0.05);
}

TEST(GameSpeed, TheSettingReadsAndStoresNormalOrFast) {
  auto world = MakeTableWorld();
  EXPECT_FALSE(GameSpeed::IsFast(world->store()));
  EXPECT_EQ(GameSpeed::Label(false), "Game speed: Normal");
  GameSpeed::SetFast(world->store(), true);
  EXPECT_EQ(world->store().GetInt("gameSpeed", 0), 1);
  EXPECT_EQ(GameSpeed::Label(true), "Game speed: Fast");
  EXPECT_EQ(GameSpeed::TimeScaleOf(world->store(), false), 1.0f);
  EXPECT_EQ(GameSpeed::TimeScaleOf(world->store(), true), 2.0f);
}
