// The knock animation: where it starts, when the knock lands, where it ends,
// and that it stops whatever else was moving.
#include <gtest/gtest.h>

#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "services/SoundManager.h"
#include "support/TestSupport.h"
#include "table/WinAnims.h"

using engine::Vector3;

namespace {

// Each test gets a fresh world with a sound manager and a knock animation, and one frame has run
// before its body. The raw pointers refer to objects living in that world, so they must not be
// used after it is gone.
class WinAnimsTest : public testing::Test {
 protected:
  void SetUp() override {
    world = testing_support::MakeWorld();
    sound = world->CreateObject("Sound")->AddComponent<SoundManager>();
    anims = WinAnims::Build(*world);
    world->Tick(1.0f / 60);
  }
  // Looks through all the players, since any may hold the clip, and asks for isPlaying because a
  // clip alone does not prove sound.
  bool WoodPlayed() const {
    for (auto* p : sound->Players())
      if (p->clip == sound->sounds[12] && p->isPlaying()) return true;
    return false;
  }
  std::unique_ptr<engine::World> world;
  SoundManager* sound = nullptr;
  WinAnims* anims = nullptr;
};

TEST_F(WinAnimsTest, TheKnockLandsAtZeroPointFourEightSecondsAndAllIsOverAtTwoPointTwoFive) {
  ASSERT_EQ(WinAnims::Instance, anims);
  EXPECT_TRUE(engine::Approximately(Vector3(anims->initialKnockerPosition), WinAnims::KnockerRest));
  EXPECT_TRUE(engine::Approximately(Vector3(anims->initialDrumPosition), WinAnims::DrumRest));
  anims->_knockershape->SetPosition({0, 0, 0});  // left somewhere by an earlier knock

  anims->KnockAnim();
  EXPECT_TRUE(engine::Approximately(anims->_knockershape->position(), WinAnims::KnockerRest));
  EXPECT_NEAR(anims->_knockershape->eulerAngles().z, 263, 0.01f);

  // The two runs bracket the knock at 0.48 s: silent at 0.46, sounding at 0.50.
  world->Run(0.46f);
  EXPECT_FALSE(WoodPlayed());
  world->Run(0.04f);
  EXPECT_TRUE(WoodPlayed());

  world->Run(1.05f - 0.5f);  // the swing is over: knocker on the drum
  EXPECT_TRUE(engine::Approximately(anims->_knockershape->position(), {1, 1, 0}, 0.05f));
  EXPECT_TRUE(engine::Approximately(anims->_drumshape->position(), {-0.6f, 0.5f, 0}, 0.05f));
  EXPECT_NEAR(anims->_knockershape->eulerAngles().z, 345, 1.0f);

  // The clock goes from 1.05 to 2.20 s, just before the end at 2.25, and the next run takes it to
  // 2.30, just past it.
  world->Run(1.15f);
  EXPECT_TRUE(anims->sequence().IsPlaying());
  world->Run(0.1f);
  EXPECT_FALSE(anims->sequence().IsPlaying());
  EXPECT_TRUE(engine::Approximately(anims->_knockershape->position(), {5, 1.2f, 0}, 1e-3f));
  EXPECT_TRUE(engine::Approximately(anims->_drumshape->position(), {-5, 1, 0}, 1e-3f));
}

TEST_F(WinAnimsTest, TheSwingTurnsEightyTwoDegreesNeverAFullTurn) {
  anims->KnockAnim();
  float lowest = 360, highest = 0;
  // 63 frames at 60 per second cover the 1.05 s swing. Turning from 263 to 345 the long way round
  // would pass through angles far below 263 and break the lower bound.
  for (int i = 0; i < 63; ++i) {
    world->Tick(1.0f / 60);
    float z = anims->_knockershape->eulerAngles().z;
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
  }
  EXPECT_GE(lowest, 262.9f);
  EXPECT_LE(highest, 360.0f);  // the out-back ease overshoots past 345 a little
}

TEST_F(WinAnimsTest, EveryRunningAnimationStopsWhenTheKnockStarts) {
  engine::GameObject* card = world->CreateObject("Card");
  engine::Tween flight = engine::DoMove(card->transform(), {3, 3, 0}, 1);
  world->Run(0.2f);
  // The flight lasts 1 s and only 0.2 has passed, so it cannot have ended by itself. The last
  // check shows that the knock's own sequence is spared.
  ASSERT_TRUE(flight.IsPlaying());
  anims->KnockAnim();
  EXPECT_FALSE(flight.IsActive());
  world->Run(0.5f);
  EXPECT_TRUE(anims->sequence().IsPlaying());
}

TEST_F(WinAnimsTest, ASecondKnockAnimationRemovesItself) {
  WinAnims* second = WinAnims::Build(*world);
  world->Tick(1.0f / 60);
  // Build hands back the animation already standing, and it is still the Instance a frame later.
  EXPECT_EQ(second, anims);
  EXPECT_EQ(WinAnims::Instance, anims);
}

}  // namespace
