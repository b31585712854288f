// What a world tells a window that wants to sleep while nothing moves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Activity.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;

Routine WaitThenStop(float seconds) { co_await WaitSeconds{seconds}; }
Routine EveryFrameFor(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
}

}  // namespace

TEST(Activity, MovingWorkAndTimers) {
  auto world = testing_support::MakeWorld();
  world->Tick(Frame);
  EXPECT_FALSE(MeasureActivity(*world).animating);
  EXPECT_TRUE(std::isinf(MeasureActivity(*world).secondsUntilDue));

  // A tween moves until it completes.
  Transform* card = world->CreateObject("card")->transform();
  DoLocalMove(card, {5, 0, 0}, 0.2f);
  EXPECT_TRUE(MeasureActivity(*world).animating);
  world->Run(0.3f);
  EXPECT_FALSE(MeasureActivity(*world).animating);

  // Delayed calls and timed waits give the time left, in real seconds through the time scale.
  world->scheduler().Invoke(3.0f, [] {});
  world->scheduler().InvokeRealtime(5.0f, [] {});
  EXPECT_NEAR(MeasureActivity(*world).secondsUntilDue, 3.0, 1e-6);
  world->time().SetTimeScale(2);
  EXPECT_NEAR(MeasureActivity(*world).secondsUntilDue, 1.5, 1e-6);
  world->time().SetTimeScale(0);  // game time stands still: only the real-time call is ahead
  EXPECT_NEAR(MeasureActivity(*world).secondsUntilDue, 5.0, 1e-6);
  world->time().SetTimeScale(1);
  world->scheduler().Start(WaitThenStop(0.5f));
  EXPECT_NEAR(MeasureActivity(*world).secondsUntilDue, 0.5, 1e-6);
  EXPECT_FALSE(MeasureActivity(*world).animating);

  // Per-frame work moves on every frame.
  world->scheduler().Start(EveryFrameFor(3));
  EXPECT_TRUE(MeasureActivity(*world).animating);
  world->Run(0.1f);
  EXPECT_FALSE(MeasureActivity(*world).animating);
  uint64_t call = world->scheduler().EveryFrame([] {});
  EXPECT_TRUE(MeasureActivity(*world).animating);
  world->scheduler().Cancel(call);

  // A finger held on the screen.
  world->input().BeginTouch(0, {100, 100});
  world->Tick(Frame);
  EXPECT_TRUE(MeasureActivity(*world).animating);
  world->input().EndTouch(0);
  world->Tick(Frame);
  world->Tick(Frame);
  EXPECT_FALSE(MeasureActivity(*world).animating);
}
