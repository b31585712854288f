// The app leaving the foreground, as the window hears it: going to the
// background, being minimised or losing the focus holds a rewarded video
// (its time on screen stops, so nothing pays while the player is away), and
// coming back lets it play on and pay.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/RewardedVideo.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "services/AdMost.h"
#include "support/TestSupport.h"

namespace {

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

SDL_Event AppEvent(SDL_EventType type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// SDL_PushEvent copies each event into SDL's queue, so the vector may go when this returns.
void Push(std::vector<SDL_Event> events) {
  for (SDL_Event& e : events) SDL_PushEvent(&e);
}

}  // namespace

// Runs the whole app once for each way of leaving it. The frame callback works as a small state
// machine: shownAt, awayAt and backAt start at -1 and are set in that order, each branch waiting
// for the one before. It only collects values; the checks come after the run.
TEST(AppPause, AVideoHoldsWhileTheAppIsAwayAndPaysWhenItIsBack) {
  // The last argument, 0, leaves a driver already chosen in the environment as it is.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  const struct {
    const char* name;
    std::vector<SDL_Event> away, back;
  } cases[] = {
      {"background",
       {AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERBACKGROUND)},
       {AppEvent(SDL_APP_WILLENTERFOREGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)}},
      {"minimised", {WindowEvent(SDL_WINDOWEVENT_MINIMIZED)}, {WindowEvent(SDL_WINDOWEVENT_RESTORED)}},
      {"focus lost", {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
      {"minimised, then the focus lost",
       {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
       {WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No failures and a fixed seed make each case load its video the same way. The 5 s video is
    // far from over when the payment is checked, about 1.25 s after the return.
    engine::RewardedVideo::Configure({.loadSeconds = 0.1f, .failureRate = 0.0f, .videoSeconds = 5.0f, .seed = 9});
    auto dir = testing_support::FreshDirectory("pause");
    // The 600 frames are a limit for a run whose callback never returns true; a marker still at -1
    // then tells which stage was not reached.
    auto options = app::ParseOptions({"--data-dir", (dir / "data").string(), "--frames", "600", "--size", "180x320"});
    int shownAt = -1, awayAt = -1, backAt = -1;
    int64_t goldBefore = 0, goldWhileAway = 0;
    float onScreenWhenAway = 0, onScreenWhenBack = 0;
    // Starting at -1 keeps a run that never took the reading from passing the check for 0.
    int impressionsBefore = 0, impressionsWhileAway = -1;
    bool paid = false;
    int code = app::RunApp(options, [&](engine::World&, int frame) {
      engine::RewardedVideo* video = AdMost::Instance ? AdMost::Instance->sdk() : nullptr;
      if (!video) return false;
      if (frame == 5) {
        goldBefore = Data::PlayerBet;
        impressionsBefore = engine::RewardedVideo::TotalImpressions();
        AdMost::Instance->What("gold");
        AdMost::Instance->LoadRewardedVideo();
      }
      if (shownAt < 0 && video->state() == engine::RewardedVideo::State::Showing) {
        shownAt = frame;
        Push(c.away);  // at once: the player has not seen a second of it
      } else if (shownAt >= 0 && awayAt < 0) {
        awayAt = frame;  // the frame that handled the events
        // Read one frame after the events were pushed, so the little time shown before they were
        // handled is already counted.
        onScreenWhenAway = video->SecondsOnScreen();
      } else if (awayAt >= 0 && backAt < 0 && frame == awayAt + 120) {  // two seconds away
        // Counted from impressionsBefore, so no case needs the total to start at zero. All three
        // readings are taken before the return events are pushed and so belong to the time away.
        impressionsWhileAway = engine::RewardedVideo::TotalImpressions() - impressionsBefore;
        goldWhileAway = Data::PlayerBet;
        onScreenWhenBack = video->SecondsOnScreen();
        backAt = frame;
        Push(c.back);
      } else if (backAt >= 0 && frame == backAt + 75) {  // a second and a quarter back
        paid = engine::RewardedVideo::TotalImpressions() == impressionsBefore + 1 &&
               Data::PlayerBet == goldBefore + AdMost::GoldReward;
        return true;
      }
      return false;
    });
    ASSERT_EQ(code, 0);
    ASSERT_GE(shownAt, 0) << "the video never showed";
    ASSERT_GE(backAt, 0) << "the run ended before the app came back";
    EXPECT_LT(onScreenWhenAway, 0.1f);
    // Exact equality is meant: not even one frame's time may be added during the 120 frames away.
    EXPECT_EQ(onScreenWhenBack, onScreenWhenAway) << "the video went on while the app was away";
    EXPECT_EQ(impressionsWhileAway, 0);
    EXPECT_EQ(goldWhileAway, goldBefore);
    EXPECT_TRUE(paid) << "back in the foreground, the video plays on and pays";
  }
}
