// The frame loop's pacing: full rate while something moves, asleep otherwise,
// and timers on time either way.
#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"
#include "engine/Activity.h"
#include "engine/World.h"
#include "support/TestSupport.h"

using app::FramePacer;
using engine::WorldActivity;

TEST(FramePacer, PlansFramesOrRest) {
  struct Case {
    const char* what;
    WorldActivity activity;
    bool changed, events;
    bool rest;
    double seconds;  // from a frame that began at 0 and ended at 0.004
  };
  // Stands for no timer waiting.
  const double inf = std::numeric_limits<double>::infinity();
  // What is left of the frame period after the 4 ms the frame took.
  const double next = FramePacer::FramePeriod - 0.004;
  // A tween, a changed frame, an input event or a timer due within the frame is each enough to
  // keep the full rate. Otherwise the pacer rests until the next timer or for RestCheckSeconds,
  // whichever is shorter: a timer in 0.1 s gives 0.1, one in 3 s gives RestCheckSeconds.
  const Case cases[] = {
      {"a tween plays", {true, inf}, false, false, false, next},
      {"the frame changed", {false, inf}, true, false, false, next},
      {"input came", {false, inf}, false, true, false, next},
      {"a timer is due within the frame", {false, 0.01}, false, false, false, next},
      {"nothing at all", {false, inf}, false, false, true, FramePacer::RestCheckSeconds},
      {"a timer in a tenth", {false, 0.1}, false, false, true, 0.1},
      {"a timer in three seconds", {false, 3.0}, false, false, true, FramePacer::RestCheckSeconds},
  };
  for (const Case& c : cases) {
    FramePacer pacer;
    pacer.BeginFrame(0);
    FramePacer::Plan plan = pacer.AfterFrame(c.activity, c.changed, c.events, 0.004);
    EXPECT_EQ(plan.rest, c.rest) << c.what;
    EXPECT_NEAR(plan.seconds, c.seconds, 1e-9) << c.what;
  }
}

TEST(FramePacer, StepsFollowRealTimeButAStallWhileMovingIsCut) {
  FramePacer pacer;
  pacer.BeginFrame(10.0);
  pacer.AfterFrame({true, 0}, true, false, 10.001);
  EXPECT_NEAR(pacer.BeginFrame(10.0 + 1 / 60.0), 1 / 60.0, 1e-6);
  pacer.AfterFrame({true, 0}, true, false, 10.02);
  EXPECT_FLOAT_EQ(pacer.BeginFrame(12.0), FramePacer::MaxMovingStep);  // a two second stall mid-animation
  pacer.AfterFrame({false, 0.2}, false, false, 12.001);
  EXPECT_TRUE(pacer.resting());
  EXPECT_NEAR(pacer.BeginFrame(12.2), 0.2, 1e-6);  // the whole rest counts
}

// The loop as the window runs it, on a virtual clock: sleeping while nothing
// moves, the world's timers still fire when they are due and not later.
TEST(FramePacer, TimersFireOnTimeWhileResting) {
  auto world = testing_support::MakeWorld();
  std::vector<double> fired;  // real time when each call ran
  double now = 0;
  world->Tick(0);
  world->scheduler().Invoke(3.0f, [&] { fired.push_back(now); });
  world->scheduler().Invoke(3.4f, [&] { fired.push_back(now); });
  FramePacer pacer;
  pacer.BeginFrame(now);
  FramePacer::Plan plan = pacer.AfterFrame(engine::MeasureActivity(*world), false, false, now);
  int ticks = 0;
  while (now < 5.0) {
    // At least a millisecond passes each round, so the loop ends even if a plan asks for no wait.
    now += std::max(plan.seconds, 0.001);
    world->Tick(pacer.BeginFrame(now));
    ++ticks;
    // Each tick is taken to cost 1 ms. The activity is measured afresh, so the last rest before a
    // timer shrinks to the time that timer has left.
    plan = pacer.AfterFrame(engine::MeasureActivity(*world), false, false, now + 0.001);
  }
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_NEAR(fired[0], 3.0, FramePacer::FramePeriod);
  EXPECT_NEAR(fired[1], 3.4, FramePacer::FramePeriod);
  // One tick for each rest check in five seconds, with ten to spare for those around the timers;
  // sixty a second would make 300.
  EXPECT_LT(ticks, 5.0 / FramePacer::RestCheckSeconds + 10);  // about four ticks a second, not sixty
}

TEST(FramePacer, SameFrameSeesAnyVisibleChange) {
  engine::DrawList a;
  engine::DrawItem card;
  card.center = {100, 200};
  card.size = {240, 336};
  engine::DrawItem label;
  label.kind = engine::DrawItem::Kind::Text;
  label.text = "Knock";
  a.items = {card, label};
  // The unchanged list must compare equal, or a SameFrame that always said no would pass all the
  // checks below.
  EXPECT_TRUE(app::SameFrame(a, a));
  // Edits a copy of the list and tells whether SameFrame noticed, so each check below starts from
  // the same frame and differs in one thing.
  auto changed = [&](auto edit) {
    engine::DrawList b = a;
    edit(b);
    return !app::SameFrame(a, b);
  };
  EXPECT_TRUE(changed([](engine::DrawList& b) { b.items[0].center.x += 0.5f; }));
  EXPECT_TRUE(changed([](engine::DrawList& b) { b.items[0].color.a = 0.5f; }));
  EXPECT_TRUE(changed([](engine::DrawList& b) { b.items[0].rotationDegrees = 3; }));
  // The card in the first list has no sprite, so even an empty one counts as a change.
  EXPECT_TRUE(changed([](engine::DrawList& b) { b.items[0].sprite = std::make_shared<engine::Sprite>(); }));
  EXPECT_TRUE(changed([](engine::DrawList& b) { b.items[1].text = "Spread"; }));
  EXPECT_TRUE(changed([](engine::DrawList& b) { b.items[1].clip = engine::ClipRect{0, 0, 10, 10}; }));
  EXPECT_TRUE(changed([](engine::DrawList& b) { b.items.pop_back(); }));
  EXPECT_TRUE(changed([](engine::DrawList& b) { b.background = engine::Color::Black(); }));
}
