#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

Routine RecordFrameAfter(float seconds, bool realTime, World* world, uint64_t* frame) {
  if (realTime)
    co_await WaitRealSeconds{seconds};
  else
    co_await WaitSeconds{seconds};
  *frame = world->time().frameCount();
}

}  // namespace

// A wait of a whole number of frames ends on that frame, whichever way it waits,
// although float frame times summed up miss the float duration by a hair.
TEST(Scheduler, TimedWaitsEndOnTheFrameTheyAreDue) {
  for (int fps : {10, 30, 60}) {
    auto world = testing_support::MakeWorld();
    const float step = 1.0f / static_cast<float>(fps);
    const int longest = 3 * fps;  // up to 3 s
    enum Way { Wait, WaitReal, Invoke, InvokeRealtime, Move, UnscaledMove, TimelineCallback, Ways };
    std::vector<std::vector<uint64_t>> ended(Ways, std::vector<uint64_t>(static_cast<size_t>(longest) + 1, 0));
    Transform* card = world->CreateObject("card")->transform();
    Sequence timeline = MakeSequence(*world);
    timeline.AppendInterval(4.0f);
    for (int frames = 1; frames <= longest; ++frames) {
      float seconds = static_cast<float>(frames) * step;
      if (fps == 10) seconds = static_cast<float>(frames) / 10.0f;  // 0.3f, not 3 * 0.1f
      auto at = [&](Way way) { return &ended[way][static_cast<size_t>(frames)]; };
      World* w = world.get();
      world->scheduler().Start(RecordFrameAfter(seconds, false, w, at(Wait)));
      world->scheduler().Start(RecordFrameAfter(seconds, true, w, at(WaitReal)));
      world->scheduler().Invoke(seconds, [w, p = at(Invoke)] { *p = w->time().frameCount(); });
      world->scheduler().InvokeRealtime(seconds, [w, p = at(InvokeRealtime)] { *p = w->time().frameCount(); });
      DoLocalMoveX(card, 1, seconds).OnComplete([w, p = at(Move)] { *p = w->time().frameCount(); });
      DoLocalMoveY(card, 1, seconds).SetUnscaled().OnComplete([w, p = at(UnscaledMove)] {
        *p = w->time().frameCount();
      });
      timeline.InsertCallback(seconds, [w, p = at(TimelineCallback)] { *p = w->time().frameCount(); });
    }
    for (int i = 0; i < longest + 2; ++i) world->Tick(step);
    const char* names[] = {"WaitSeconds", "WaitRealSeconds", "Invoke",           "InvokeRealtime",
                           "tween",       "unscaled tween",  "sequence callback"};
    for (int way = 0; way < Ways; ++way)
      for (int frames = 1; frames <= longest; ++frames)
        EXPECT_EQ(ended[way][static_cast<size_t>(frames)], static_cast<uint64_t>(frames))
            << names[way] << " of " << frames << " frames at " << fps << " fps";
  }
}

namespace {

struct Controller : Component {
  int delayed = 0, perFrame = 0;
  void Schedule() {
    Invoke(0.5f, [this] { ++delayed; });
    world()->scheduler().InvokeRealtime(
        0.5f, [this] { ++delayed; }, this);
    world()->scheduler().EveryFrame([this] { ++perFrame; }, this);
  }
};

}  // namespace

// Everything a component schedules runs only while it is enabled and active:
// disabling it (or its object) drops its delayed and per-frame calls like its
// routines, and a disabled component schedules nothing.
TEST(Scheduler, ADisabledOwnersCallsAreDropped) {
  auto world = testing_support::MakeWorld();
  GameObject* object = world->CreateObject("controller");
  auto* controller = object->AddComponent<Controller>();
  controller->Schedule();
  world->Run(0.6f, 0.1f);
  EXPECT_EQ(controller->delayed, 2);  // an enabled owner's calls fire
  EXPECT_EQ(controller->perFrame, 6);

  struct Case {
    const char* how;
    std::function<void(bool)> setLive;
  };
  const Case cases[] = {
      {"component disabled", [&](bool live) { controller->SetEnabled(live); }},
      {"object deactivated", [&](bool live) { object->SetActive(live); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    world->scheduler().StopAllOf(controller);
    controller->delayed = controller->perFrame = 0;
    controller->Schedule();
    world->Run(0.2f, 0.1f);
    c.setLive(false);
    EXPECT_EQ(world->scheduler().CallCount(), 0u);
    controller->Schedule();  // refused while disabled
    world->Run(1.0f, 0.1f);
    EXPECT_EQ(controller->delayed, 0);
    EXPECT_EQ(controller->perFrame, 2);
    c.setLive(true);  // nothing comes back
    world->Run(1.0f, 0.1f);
    EXPECT_EQ(controller->delayed, 0);
    EXPECT_EQ(controller->perFrame, 2);
  }
}

namespace {

Routine AwaitForever(Completion awaited, int* resumed) {
  co_await awaited;
  ++*resumed;
}

}  // namespace

// A routine stopped while it awaits takes its wake-up call off what it awaited,
// so a completion that stays pending for long does not gather dead callbacks.
TEST(Scheduler, StoppedAwaitersLeaveNothingBehindOnWhatTheyAwaited) {
  auto world = testing_support::MakeWorld();
  Completion longPending = Completion::Pending();
  int resumed = 0;
  auto* owner = world->CreateObject("owner")->AddComponent<Component>();
  for (int round = 0; round < 100; ++round) {
    RoutineHandle stopped = world->scheduler().Start(AwaitForever(longPending, &resumed));
    owner->StartRoutine(AwaitForever(longPending, &resumed));
    world->Tick(0.016f);
    world->scheduler().Stop(stopped.id);
    owner->SetEnabled(false);  // stops the owner's routines
    owner->SetEnabled(true);
  }
  EXPECT_EQ(longPending.CallbackCount(), 0u);
  world->scheduler().Start(AwaitForever(longPending, &resumed));
  EXPECT_EQ(longPending.CallbackCount(), 1u);  // a live awaiter keeps its own
  longPending.Complete();
  world->Tick(0.016f);
  EXPECT_EQ(resumed, 1);
}

namespace {

Routine Endless() {
  for (;;) co_await NextFrame{};
}

// Awaits all of `inputs` together with a routine it starts itself, so that the
// routine it waits for comes after it in the scheduler.
Routine AwaitAllAndOwnHelper(std::vector<Completion> inputs, Scheduler* scheduler, int* resumed) {
  inputs.push_back(scheduler->Start(Endless()).done);
  co_await WhenAll(inputs);
  ++*resumed;
}

}  // namespace

// WhenAll's own callbacks on its inputs go with the routine that awaited it,
// however it went (stopped, its owner disabled or destroyed, nested in another
// WhenAll), so a looping tween or an endless routine gathers nothing.
TEST(Scheduler, StoppedAwaitersOfWhenAllLeaveNothingOnItsInputs) {
  auto world = testing_support::MakeWorld();
  Completion longPending = Completion::Pending();
  Tween looping = DoLocalMoveX(world->CreateObject("spinner")->transform(), 1, 0.5f).SetLoops(-1);
  RoutineHandle endless = world->scheduler().Start(Endless());
  const std::vector<Completion> inputs = {longPending, looping.done(), endless.done};
  int resumed = 0;
  auto* owner = world->CreateObject("owner")->AddComponent<Component>();
  for (int round = 0; round < 100; ++round) {
    RoutineHandle stopped = world->scheduler().Start(AwaitForever(WhenAll(inputs), &resumed));
    owner->StartRoutine(AwaitForever(WhenAll({WhenAll(inputs), longPending}), &resumed));
    GameObject* doomed = world->CreateObject("doomed");
    doomed->AddComponent<Component>()->StartRoutine(AwaitForever(WhenAll(inputs), &resumed));
    world->Tick(0.016f);
    world->scheduler().Stop(stopped.id);
    owner->SetEnabled(false);
    owner->SetEnabled(true);
    world->Destroy(doomed);
    world->Tick(0.016f);
  }
  for (const Completion& input : inputs) EXPECT_EQ(input.CallbackCount(), 0u);

  world->scheduler().Start(AwaitForever(WhenAll(inputs), &resumed));
  for (const Completion& input : inputs) EXPECT_EQ(input.CallbackCount(), 1u);  // a live awaiter keeps them
  longPending.Complete();
  looping.Kill();
  world->scheduler().Stop(endless.id);
  world->Tick(0.016f);
  EXPECT_EQ(resumed, 1);
}

// A WhenAll nobody holds or waits on lets go of its inputs at once; one with a
// callback on it still fires it though no handle is kept, and a kept handle
// still reads done.
TEST(Scheduler, WhenAllListensToItsInputsWhileItCanBeSeen) {
  Completion a = Completion::Pending(), b = Completion::Pending();
  WhenAll({a, b});
  EXPECT_EQ(a.CallbackCount(), 0u);

  Completion kept = WhenAll({a, b});
  Completion dropped = WhenAll({a});
  dropped.RemoveOnDone(dropped.OnDone([] {}));
  dropped = Completion();
  bool fired = false;
  WhenAll({WhenAll({a}), b}).OnDone([&fired] { fired = true; });
  EXPECT_EQ(a.CallbackCount(), 2u);  // kept and the nested one
  a.Complete();
  EXPECT_FALSE(fired);
  b.Kill();
  EXPECT_TRUE(fired);
  EXPECT_EQ(kept.outcome(), CompletionOutcome::Killed);

  // One let go by a callback that runs before its own on the same input.
  Completion c = Completion::Pending();
  std::optional<Completion> held;
  c.OnDone([&held] { held.reset(); });
  held = WhenAll({c});
  c.Complete();
  EXPECT_FALSE(held.has_value());
}

// The inputs of a WhenAll may finish, or go unfinished, long after the routine
// that awaited it and the WhenAll itself are gone, even after the whole world.
TEST(Scheduler, WhenAllInputsOutlivingTheirAwaiterTouchNothingFreed) {
  enum class Gone { Stopped, OwnerDestroyed, WorldDestroyed };
  enum class Then { Complete, Kill, Drop };
  for (Gone gone : {Gone::Stopped, Gone::OwnerDestroyed, Gone::WorldDestroyed})
    for (Then then : {Then::Complete, Then::Kill, Then::Drop}) {
      SCOPED_TRACE(testing::Message() << "gone " << static_cast<int>(gone) << ", then " << static_cast<int>(then));
      auto world = testing_support::MakeWorld();
      std::vector<Completion> inputs = {Completion::Pending(), Completion::Pending()};
      int resumed = 0;
      GameObject* owner = world->CreateObject("owner");
      auto* component = owner->AddComponent<Component>();
      RoutineHandle plain = component->StartRoutine(AwaitForever(WhenAll(inputs), &resumed));
      RoutineHandle nested = component->StartRoutine(AwaitForever(WhenAll({WhenAll(inputs), inputs[0]}), &resumed));
      world->scheduler().Start(AwaitAllAndOwnHelper(inputs, &world->scheduler(), &resumed), component);
      world->Tick(0.016f);
      if (gone == Gone::Stopped) {
        world->scheduler().Stop(plain.id);
        world->scheduler().Stop(nested.id);
        component->StopAllRoutines();
      } else if (gone == Gone::OwnerDestroyed) {
        world->Destroy(owner);
        world->Tick(0.016f);
      } else {
        world.reset();
      }
      for (const Completion& input : inputs) EXPECT_EQ(input.CallbackCount(), 0u);
      for (Completion& input : inputs) {
        if (then == Then::Complete)
          input.Complete();
        else if (then == Then::Kill)
          input.Kill();
        else
          input = Completion();
      }
      if (world) world->Tick(0.016f);
      EXPECT_EQ(resumed, 0);
    }
}

// A scheduler being torn down starts nothing new: the callbacks that run as it
// kills its routines' completions may try, and what they start would be left
// unfreed and never told it was killed.
TEST(Scheduler, ASchedulerBeingDestroyedStartsNothing) {
  auto world = testing_support::MakeWorld();
  Scheduler* scheduler = &world->scheduler();
  RoutineHandle started;
  uint64_t call = 1;
  world->scheduler().Start(Endless()).done.OnDone([&] {
    started = scheduler->Start(Endless());
    call = scheduler->Invoke(1.0f, [] {});
  });
  world.reset();
  EXPECT_EQ(started.done.outcome(), CompletionOutcome::Killed);
  EXPECT_EQ(call, 0u);
}
