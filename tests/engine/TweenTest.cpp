#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;

class TweenTest : public testing::Test {
 protected:
  std::unique_ptr<World> world = testing_support::MakeWorld();
  Transform* card = world->CreateObject("card")->transform();
};

Routine AwaitThenMark(Tween tween, bool* resumed) {
  co_await tween;
  *resumed = true;
}

Routine AwaitAllThenRecord(std::vector<Tween> tweens, World* world, double* resumedAt) {
  std::vector<Completion> all;
  for (auto& t : tweens) all.push_back(t.done());
  co_await WhenAll(all);
  *resumedAt = world->time().unscaledTime();
}

Routine WaitRealThenMark(float seconds, bool* resumed) {
  co_await WaitRealSeconds{seconds};
  *resumed = true;
}

Routine MoveThenRecord(Transform* t, World* world, double* startedAt, double* endedAt) {
  co_await WaitSeconds{0.125f};
  *startedAt = world->time().time();
  co_await DoLocalMove(t, {1, 0, 0}, 0.25f);
  *endedAt = world->time().time();
}

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  struct Case {
    Ease ease;
    float atHalf;  // a point on the curve, to catch a wrong formula
  };
  const Case cases[] = {
      {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},   {Ease::OutQuad, 0.75f},    {Ease::InOutQuad, 0.5f},
      {Ease::OutSine, 0.7071f}, {Ease::InOutSine, 0.5f}, {Ease::InQuart, 0.0625f},  {Ease::InBack, -0.0877f},
      {Ease::OutBack, 1.0877f}, {Ease::InOutBack, 0.5f}, {Ease::OutExpo, 0.96875f}, {Ease::OutBounce, 0.7656f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EaseName(c.ease));
    EXPECT_EQ(EaseValue(c.ease, 0), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1), 1.0f);
    EXPECT_NEAR(EaseValue(c.ease, 1e-4f), 0.0f, 1e-2f);      // no jump just after the start
    EXPECT_NEAR(EaseValue(c.ease, 1 - 1e-4f), 1.0f, 2e-3f);  // nor just before the end
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-3f);
  }
  EXPECT_GT(EaseValue(Ease::InOutBack, 0.9f, 1.70158f), 1.0f);  // overshoots
  EXPECT_LT(EaseValue(Ease::InOutBack, 0.9f, 0.0f), 1.0f);      // overshoot 0 does not
}

TEST_F(TweenTest, SequenceFiresCallbacksAtTheirTimesInOrderEvenWhenAFrameSkipsPastThem) {
  std::vector<std::string> events;
  Sequence s = MakeSequence(*world);
  s.Append(DoLocalMove(card, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
     events.push_back("move:x=" + std::to_string(static_cast<int>(card->localPosition().x * 10)));
   }))
      .Join(DoScale(card, 2.0f, 0.5f))
      .AppendCallback([&] { events.push_back("after-move"); })
      .AppendInterval(0.2f)
      .InsertCallback(
          0.25f,
          [&] { events.push_back("quarter:x=" + std::to_string(static_cast<int>(card->localPosition().x * 10))); })
      .AppendCallback([&] { events.push_back("end"); })
      .OnComplete([&] { events.push_back("complete"); });
  EXPECT_FLOAT_EQ(s.Duration(), 0.7f);

  world->Tick(0.1f);  // starts
  world->Tick(0.1f);
  EXPECT_TRUE(events.empty());
  world->Tick(0.1f);  // passes 0.25: the move is half way at that moment
  EXPECT_EQ(events, (std::vector<std::string>{"quarter:x=5"}));
  world->Tick(1.0f);  // one long frame passes everything else, in time order
  EXPECT_EQ(events, (std::vector<std::string>{"quarter:x=5", "move:x=10", "after-move", "end", "complete"}));
  EXPECT_TRUE(Approximately(card->localScale(), {2, 2, 2}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, YoyoLoopsComeBackAndRestartLoopsRepeat) {
  card->SetLocalScale({1, 1, 1});
  Tween pulse = DoScale(card, 0.95f, 0.1f).SetLoops(2, LoopType::Yoyo);
  world->Tick(0);
  world->Tick(0.1f);
  EXPECT_TRUE(Approximately(card->localScale(), {0.95f, 0.95f, 0.95f}));
  world->Tick(0.1f);
  EXPECT_TRUE(Approximately(card->localScale(), {1, 1, 1}));
  EXPECT_FALSE(pulse.IsActive());

  // A looping sequence (wait, grow, shrink) keeps its captured values from loop to loop.
  int cycles = 0;
  Sequence logo = MakeSequence(*world);
  logo.AppendInterval(0.1f)
      .Append(DoScale(card, 1.1f, 0.3f))
      .Append(DoScale(card, 1.0f, 0.3f))
      .AppendCallback([&] { ++cycles; })
      .SetLoops(-1);
  world->Run(0.7f * 3 + 0.4f, 0.05f);
  EXPECT_EQ(cycles, 3);
  EXPECT_NEAR(card->localScale().x, 1.1f, 1e-3f);  // at the top of the fourth cycle
  logo.Pause();
  world->Run(1.0f);
  EXPECT_NEAR(card->localScale().x, 1.1f, 1e-3f);
  logo.Kill();

  // A tween after a callback starts from what the callback left; a restarted
  // loop puts every tween back to its start, even those it has not reached yet.
  card->SetLocalPosition({0, 0, 0});
  card->SetLocalScale({1, 1, 1});
  Sequence hop = MakeSequence(*world);
  hop.Append(DoLocalMove(card, {1, 0, 0}, 0.25f).SetEase(Ease::Linear))
      .AppendCallback([&] {
        card->SetLocalPosition({1, 5, 0});
      })
      .Append(DoLocalMove(card, {1, 0, 0}, 0.25f).SetEase(Ease::Linear).SetRelative())
      .Join(DoScale(card, 2.0f, 0.25f).SetEase(Ease::Linear))
      .SetLoops(2);
  world->Run(0.375f, 0.125f);
  EXPECT_EQ(card->localPosition(), Vector3(1.5f, 5, 0));
  EXPECT_EQ(card->localScale().x, 1.5f);
  world->Run(0.125f, 0.125f);  // the second loop begins from the very start
  EXPECT_EQ(card->localPosition(), Vector3(0, 0, 0));
  world->Run(0.125f, 0.125f);
  EXPECT_EQ(card->localPosition(), Vector3(0.5f, 0, 0));
  EXPECT_EQ(card->localScale().x, 1.0f);
  world->Run(0.5f, 0.125f);
  EXPECT_EQ(card->localPosition(), Vector3(2, 5, 0));
  EXPECT_FALSE(hop.IsActive());
}

TEST_F(TweenTest, UnscaledTweensAndRealTimeWaitsRunWhileGameTimeIsPaused) {
  Transform* other = world->CreateObject("other")->transform();
  bool waited = false;
  world->scheduler().Start(WaitRealThenMark(0.5f, &waited));
  Tween scaled = DoLocalMove(card, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
  Tween unscaled = DoLocalMove(other, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetUnscaled();
  world->time().SetTimeScale(0);
  world->Run(0.25f);
  EXPECT_NEAR(other->localPosition().x, 0.5f, 1e-3f);
  EXPECT_EQ(card->localPosition().x, 0.0f);
  world->Run(0.3f);
  EXPECT_TRUE(waited);
  EXPECT_TRUE(unscaled.IsComplete());
  EXPECT_TRUE(scaled.IsPlaying());
  world->time().SetTimeScale(1);
  world->Run(0.6f);
  EXPECT_EQ(card->localPosition().x, 1.0f);
}

TEST_F(TweenTest, ATweenMadeInARoutineLastsItsDurationAndResumesTheRoutine) {
  double startedAt = -1, endedAt = -1;
  world->scheduler().Start(MoveThenRecord(card, world.get(), &startedAt, &endedAt));
  world->Run(1.0f, 0.0625f);
  ASSERT_EQ(startedAt, 0.125);
  // The move takes its full time from the frame it was made in; the routine
  // resumes on the next frame.
  EXPECT_EQ(endedAt - startedAt, 0.25 + 0.0625);
  EXPECT_EQ(card->localPosition(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, AwaitingSeveralTweensResumesAfterTheLast) {
  Transform* other = world->CreateObject("other")->transform();
  double resumedAt = -1;
  Tween a = DoLocalMove(card, {1, 0, 0}, 0.25f);
  Tween b = DoLocalMove(other, {1, 0, 0}, 0.75f);
  world->scheduler().Start(AwaitAllThenRecord({a, b}, world.get(), &resumedAt));
  world->Run(0.5f, 0.125f);
  EXPECT_FALSE(a.IsActive());
  EXPECT_EQ(resumedAt, -1);
  world->Run(0.5f, 0.125f);
  EXPECT_EQ(resumedAt, 0.875);  // the frame after b ended
}

TEST_F(TweenTest, KillingTheTweensOfATargetStopsThemAndResumesTheirAwaiters) {
  bool resumed = false, completed = false;
  Sequence deal = MakeSequence(*world);
  deal.Append(DoLocalMove(card, {2, 0, 0}, 1.0f).SetEase(Ease::Linear)).Join(DoScale(card, 3.0f, 1.0f));
  deal.OnComplete([&] { completed = true; });
  world->scheduler().Start(AwaitThenMark(deal, &resumed));
  world->Run(0.5f, 0.1f);
  EXPECT_TRUE(world->tweens().IsTweening(card));
  float xMidway = card->localPosition().x;
  EXPECT_GT(xMidway, 0.5f);

  EXPECT_EQ(world->tweens().KillTweensOf(card), 1);  // the sequence holding the card's tweens
  world->Run(0.5f, 0.1f);
  EXPECT_EQ(card->localPosition().x, xMidway);
  EXPECT_TRUE(resumed);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(world->tweens().IsTweening(card));
  EXPECT_EQ(world->tweens().ActiveCount(), 0);

  // Killing with complete = true lands on the end and reports completion.
  Tween slide = DoLocalMove(card, {5, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
  world->Tick(0.1f);
  world->tweens().KillTweensOf(card, true);
  EXPECT_EQ(card->localPosition().x, 5.0f);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(slide.IsActive());
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensAndSequences) {
  GameObject* coin = world->CreateObject("coin");
  bool resumed = false, calledBack = false;
  Sequence fly = MakeSequence(*world);
  fly.Append(DoMove(coin->transform(), {10, 0, 0}, 1.0f)).AppendCallback([&] {
    calledBack = coin->name.empty();
  });  // would read freed memory
  Tween spin = DoLocalRotate(coin->transform(), {0, 0, 1800}, 1.0f);
  float value = 0;
  Tween fill = DoFloat(
      coin, &value, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
  world->scheduler().Start(AwaitThenMark(fly, &resumed));
  world->Run(0.3f, 0.1f);
  world->Destroy(coin);
  world->Run(2.0f, 0.1f);
  EXPECT_TRUE(resumed);
  EXPECT_FALSE(calledBack);
  EXPECT_FALSE(fly.IsActive());
  EXPECT_FALSE(spin.IsActive());
  EXPECT_FALSE(fill.IsActive());
  EXPECT_EQ(world->tweens().ActiveCount(), 0);
  spin.Restart();  // a stale handle is inert
  fly.Append(DoFloat(
      nullptr, &value, [&] { return value; }, [&](float v) { value = v; }, 9.0f, 0.1f));
  world->Run(0.5f, 0.1f);
  EXPECT_LT(value, 1.0f);  // the tween handed to the dead sequence did not run on its own
}

TEST_F(TweenTest, TransformTweensLandWhereTheyShould) {
  // Relative moves add to wherever the value is when the tween starts.
  card->SetLocalPosition({1, 2, 0});
  DoLocalMove(card, {0, 80, 0}, 0.5f).SetRelative();
  DoLocalMoveX(card, 3, 0.5f).SetRelative();
  world->Run(0.6f);
  EXPECT_TRUE(Approximately(card->localPosition(), {4, 82, 0}));

  // Rotations beyond a full turn spin through every angle on the way.
  card->SetLocalEulerAngles({0, 0, 0});
  Tween spin = DoLocalRotate(card, {0, 0, 720}, 1.0f).SetEase(Ease::Linear);
  world->Run(0.25f, 0.0625f);
  EXPECT_NEAR(card->localEulerAngles().z, 180.0f, 1e-3f);
  world->Run(0.5f, 0.0625f);
  EXPECT_NEAR(card->localEulerAngles().z, 540.0f, 1e-3f);
  world->Run(0.5f, 0.05f);
  EXPECT_EQ(card->localEulerAngles().z, 720.0f);

  // A card leaning back by 10 degrees reads as 350; going to -5 is a small turn, not a lap.
  Transform* holder = world->CreateObject("holder")->transform();
  Transform* leaning = world->CreateObject("leaning", holder)->transform();
  leaning->SetLocalEulerAngles({0, 0, -10});
  DoRotate(leaning, {0, 0, -5}, 1.0f).SetEase(Ease::Linear);
  world->Run(0.5f);
  EXPECT_NEAR(leaning->eulerAngles().z - 360, -7.5f, 1e-2f);

  // A punch swings about the start and comes back to it.
  card->SetLocalScale({1, 1, 1});
  float largest = 1;
  DoPunchScale(card, {0.2f, 0.2f, 0.2f}, 0.3f, 1, 1).OnUpdate([&] {
    largest = std::max(largest, card->localScale().x);
  });
  world->Run(0.4f);
  EXPECT_GT(largest, 1.1f);
  EXPECT_EQ(card->localScale(), Vector3(1, 1, 1));

  // A shake ends where it began.
  Random::Seed(7);
  card->SetLocalPosition({3, 3, 0});
  DoShakePosition(card, 0.5f, {5, 5, 5}, 20, 10, true, true);
  world->Run(0.2f);
  EXPECT_NE(card->localPosition(), Vector3(3, 3, 0));
  world->Run(0.4f);
  EXPECT_EQ(card->localPosition(), Vector3(3, 3, 0));

  // A path swings out and ends on its last point.
  card->SetLocalPosition({0, 0, 0});
  Tween path = DoPath(card, {{300, 0, 0}, {300, 100, 0}, {0, 100, 0}}, 1.5f).SetEase(Ease::InQuart);
  world->Run(1.2f, 0.1f);
  EXPECT_GT(card->position().x, 10.0f);
  world->Run(0.5f, 0.1f);
  EXPECT_EQ(card->position(), Vector3(0, 100, 0));
  EXPECT_FALSE(path.IsActive());
}

TEST_F(TweenTest, AKeptTweenCanBeRestartedAndCompletingJumpsToTheEnd) {
  int completions = 0;
  card->SetLocalEulerAngles({0, 0, 0});
  Tween shake = DoShakeRotation(card, 0.6f, {0, 0, 10}, 30, 20).SetAutoKill(false).OnComplete([&] { ++completions; });
  world->Run(0.7f);
  EXPECT_TRUE(shake.IsActive());
  EXPECT_TRUE(shake.IsComplete());
  EXPECT_EQ(card->localEulerAngles(), Vector3(0, 0, 0));
  shake.Restart();
  world->Run(0.3f);
  EXPECT_TRUE(shake.IsPlaying());
  shake.Complete();
  EXPECT_EQ(card->localEulerAngles(), Vector3(0, 0, 0));
  EXPECT_EQ(completions, 2);

  bool resumed = false;
  Tween move = DoLocalMove(card, {4, 0, 0}, 2.0f).SetDelay(0.5f);
  world->scheduler().Start(AwaitThenMark(move, &resumed));
  world->Run(0.3f);
  EXPECT_EQ(card->localPosition().x, 0.0f);  // still in its delay
  move.Complete();
  EXPECT_EQ(card->localPosition().x, 4.0f);
  world->Tick(Frame);
  EXPECT_TRUE(resumed);
}

namespace {

Routine RecordOutcome(Completion awaited, CompletionOutcome* outcome) { *outcome = co_await awaited; }

Routine WaitAWhile() { co_await WaitSeconds{0.5f}; }

}  // namespace

// An awaiter can tell a tween or routine that ran to its end from one cut short
// (killed, stopped, its object destroyed), so it never goes on with a dead object.
TEST_F(TweenTest, AwaitersReadWhetherWhatTheyAwaitedCompletedOrWasKilled) {
  GameObject* doomed = world->CreateObject("doomed");
  Transform* other = world->CreateObject("other")->transform();
  Tween finishes = DoLocalMove(card, {1, 0, 0}, 0.2f);
  Tween objectDies = DoLocalMove(doomed->transform(), {1, 0, 0}, 1.0f);
  Tween killed = DoScale(card, 2.0f, 1.0f);
  Tween killedToEnd = DoLocalRotate(other, {0, 0, 90}, 1.0f);
  RoutineHandle stopped = world->scheduler().Start(WaitAWhile());
  RoutineHandle ends = world->scheduler().Start(WaitAWhile());
  struct Case {
    const char* what;
    Completion awaited;
    CompletionOutcome expected;
  };
  const Case cases[] = {
      {"finished move", finishes.done(), CompletionOutcome::Completed},
      {"move of a destroyed object", objectDies.done(), CompletionOutcome::Killed},
      {"killed tween", killed.done(), CompletionOutcome::Killed},
      {"tween killed to its end", killedToEnd.done(), CompletionOutcome::Completed},
      {"stopped routine", stopped.done, CompletionOutcome::Killed},
      {"finished routine", ends.done, CompletionOutcome::Completed},
      {"all, one killed", WhenAll({finishes.done(), killed.done()}), CompletionOutcome::Killed},
      {"all completed", WhenAll({finishes.done(), ends.done}), CompletionOutcome::Completed},
  };
  std::vector<CompletionOutcome> seen(std::size(cases), CompletionOutcome::Pending);
  for (size_t i = 0; i < std::size(cases); ++i) world->scheduler().Start(RecordOutcome(cases[i].awaited, &seen[i]));

  world->Run(0.3f, 0.1f);
  world->Destroy(doomed);
  killed.Kill();
  killedToEnd.Kill(true);
  world->scheduler().Stop(stopped.id);
  world->Run(0.5f, 0.1f);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(seen[i], cases[i].expected) << cases[i].what;
    EXPECT_EQ(cases[i].awaited.outcome(), cases[i].expected) << cases[i].what;
  }

  // A tween refused for an object that is going reads as killed too.
  GameObject* going = world->CreateObject("going");
  world->Destroy(going);
  EXPECT_EQ(DoScale(going->transform(), 2.0f, 1.0f).done().outcome(), CompletionOutcome::Killed);
  EXPECT_EQ(Completion().outcome(), CompletionOutcome::Completed);
  EXPECT_EQ(Completion::Pending().outcome(), CompletionOutcome::Pending);
}
