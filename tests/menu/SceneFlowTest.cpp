// The intermediate scene every change passes through, the pointing hand and
// the attention pulse.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/World.h"
#include "flow/GameScenes.h"
#include "profile/LoadNextScene.h"
#include "support/TestSupport.h"
#include "ui/FingerAnimation.h"
#include "ui/LogoAnimation.h"

// An empty name and a name with no registered scene both fall back to Main, so a bad stored value
// still ends in a scene the player can use.
TEST(SceneFlow, TheEmptySceneOpensTheStoredScene) {
  const struct {
    const char* stored;
    const char* opened;
  } cases[] = {{"Play", "Play"}, {"Main", "Main"}, {"", "Main"}, {"NoSuchScene", "Main"}};
  for (const auto& c : cases) {
    auto world = testing_support::MakeWorld();
    RegisterGameScenes(*world);
    // The name has to be in the store before the empty scene loads, because that scene picks its
    // successor from it.
    world->store().SetString(LoadNextScene::NextSceneKey, c.stored);
    world->LoadSceneNow(EmptySceneName);
    world->Tick(0.05f);
    EXPECT_EQ(world->activeSceneName(), c.opened) << "stored '" << c.stored << "'";
  }
}

TEST(FingerAnimation, TapsSidewaysFromHomeAndStopsAtHome) {
  auto world = testing_support::MakeWorld();
  for (const char* tag : {"Untagged", "LeftHand"}) {
    engine::GameObject* hand = world->CreateObject("Finger");
    hand->tag = tag;
    hand->transform()->SetLocalPosition({1, 2, 0});
    auto* finger = hand->AddComponent<FingerAnimation>();
    finger->SetAnimation();
    world->Tick(0.1f);
    EXPECT_FLOAT_EQ(hand->transform()->localPosition().x, 1.0f) << "made stopped";
    // Fifteen ticks of 0.025 s make 0.375 s, the wait plus one full swing. A LeftHand finger then
    // stands 0.1 to the right of home (1.1), an untagged one 0.1 to the left (0.9).
    finger->StartFingerAnimation();
    // 0.075 s wait, then 0.3 s to the turning point.
    for (int i = 0; i < 15; ++i) world->Tick(0.025f);
    const float expected = std::string(tag) == "LeftHand" ? 1.1f : 0.9f;
    EXPECT_NEAR(hand->transform()->localPosition().x, expected, 0.01f) << tag;
    // Stopping in mid-swing must put the hand back exactly on its home x, with no leftover offset.
    finger->StopFingerAnimation();
    world->Tick(0.1f);
    EXPECT_FLOAT_EQ(hand->transform()->localPosition().x, 1.0f);
    EXPECT_FALSE(finger->IsRunning());
  }
}

TEST(LogoAnimation, PulsesAndStopsAtScaleOne) {
  auto world = testing_support::MakeWorld();
  engine::GameObject* logo = world->CreateObject("Logo");
  auto* pulse = logo->AddComponent<LogoAnimation>();
  pulse->StopLoop();  // before any pulse: only the scale is reset
  EXPECT_FLOAT_EQ(logo->transform()->localScale().x, 1.0f);
  pulse->StartLoop();
  // 0.1 s wait, then 0.3 s up to 1.1.
  for (int i = 0; i < 16; ++i) world->Tick(0.025f);
  EXPECT_NEAR(logo->transform()->localScale().x, 1.1f, 0.01f);
  pulse->StopLoop();
  EXPECT_FLOAT_EQ(logo->transform()->localScale().x, 1.0f);
  // A pulse still running would have passed its 0.1 s wait by now and changed the scale, so this
  // tick proves that the loop really ended.
  world->Tick(0.2f);
  EXPECT_FLOAT_EQ(logo->transform()->localScale().x, 1.0f);
  pulse->StartLoop();
  EXPECT_TRUE(pulse->IsRunning());
}
