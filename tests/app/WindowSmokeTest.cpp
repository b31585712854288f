// The real window, under SDL's dummy video driver: a few frames, then a PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/App.h"
#include "app/WindowTesting.h"
#include "cards/Card.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Paths.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "league/LeagueStatusPopupController.h"
#include "support/TestSupport.h"
#include "table/HandController.h"
#include "table/MainController.h"

namespace {

// Runs the real application in-process through app::ParseOptions and app::RunApp, then judges it
// by what it leaves behind: PNG bytes, pixels, log text, and the touches that reach the world. The
// environment is set before RunApp because SDL reads its driver choices when it initialises. Tests
// that need to act during a run pass a hook, which gets the world and a frame number; it can queue
// SDL events, and returning true ends the run early. Output goes into fresh directories, while the
// data directory and the league popup flag are process-wide state that tests put back or reset.
SDL_Surface* LoadRgba(const std::filesystem::path& file) {
  SDL_Surface* png = IMG_Load(file.c_str());
  if (!png) return nullptr;
  // RGBA32 fixes the byte order in memory as R, G, B, A whatever format the PNG decoded to, which
  // is what lets IsBlack step four bytes a pixel. The caller owns the returned surface and must
  // free it.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(png);
  return rgba;
}

// The point must lie inside the surface, as nothing is clamped here. Rows are stepped by pitch
// because a row may be padded beyond w * 4 bytes. Channels up to 7 still count as black, and alpha
// is ignored.
bool IsBlack(SDL_Surface* s, int x, int y) {
  const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return p[0] < 8 && p[1] < 8 && p[2] < 8;
}

// Only queues the event; the app sees it when it next drains SDL's queue. A motion carries the
// left button as held, so it describes a drag rather than a hover.
void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  SDL_PushEvent(&e);
}

}  // namespace

TEST(Window, ScreenshotWritesANonEmptyPng) {
  // The final 0 keeps a value that is already set, so a driver chosen in the environment wins over
  // the dummy one.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  auto dir = testing_support::FreshDirectory("window");
  auto png = dir / "shot.png";
  auto options =
      app::ParseOptions({"--data-dir", (dir / "data").string(), "--screenshot", png.string(), "--frames", "5"});
  ASSERT_TRUE(options.error.empty()) << options.error;
  ASSERT_EQ(app::RunApp(options), 0);

  std::ifstream in(png, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 1000u);
  // A PNG's first signature byte is not a letter; the name follows it at offset 1.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST(Window, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  const Case cases[] = {
      {{"--help"}, true},
      {{"--version"}, true},
      {{"--screenshot", "a.png", "--frames", "3"}, true},
      {{"--frames", "0"}, false},
      {{"--frames"}, false},
      {{"--size", "100"}, false},
      {{"--bogus"}, false},
      {{"--size", "9000x9000"}, false},
      {{"--size", "720x1280"}, true},
      {{"--seed", "42"}, true},
      {{"--seed", "-3"}, false},
      {{"--seed"}, false},
      {{"--autoplay", "--fps", "--log-stderr"}, true},
  };
  for (const auto& c : cases) {
    auto o = app::ParseOptions(c.args);
    // The first argument labels a failure, so a row needs at least one.
    EXPECT_EQ(o.error.empty(), c.ok) << c.args[0];
  }
  EXPECT_EQ(app::ParseOptions({"--screenshot", "a.png"}).frames, 60);
  EXPECT_EQ(app::ParseOptions({"--frames", "5"}).frames, 5);  // alone: run five frames, then quit
  EXPECT_EQ(app::ParseOptions({"--seed", "42"}).seed, 42u);
  EXPECT_FALSE(app::ParseOptions({}).seed.has_value());  // unseeded unless asked
  EXPECT_TRUE(app::ParseOptions({"--autoplay"}).autoplay);
}

// A seed makes a run repeatable: the same deal, the same pixels.
TEST(Window, TheSameSeedDealsTheSameCards) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  auto dir = testing_support::FreshDirectory("seed");
  auto shoot = [&](const std::string& name, const std::string& seed) {
    // Each shot also gets its own data folder, so nothing saved by one run can alter the next
    // one's deal.
    auto png = dir / name;
    auto options = app::ParseOptions({"--data-dir", (dir / ("data" + name)).string(), "--screenshot", png.string(),
                                      "--frames", "1800", "--seed", seed});
    // Each shot is an app run of its own: the league's rank popup shows in each.
    LeagueStatusPopupController::hasBeenShownThisSession = false;
    // Into a game with the mouse; the picture once the deal is over.
    window_testing::Mouse mouse;
    window_testing::MenuWay menu;
    EXPECT_EQ(
        app::RunApp(options,
                    [&](engine::World& world, int frame) {
                      // Releases the click from the frame before, and so must come before the
                      // menu's turn: the other way round, a new press would be let go in the same
                      // frame.
                      mouse.Frame();
                      menu.Frame(world, mouse, frame);
                      MainController* main = MainController::Instance;
                      if (world.activeSceneName() != PlaySceneName || !main || main->index < 16 || !main->handCont)
                        return false;
                      const auto& hand = main->handCont->cardsInHand;
                      // Waits until all five cards have stopped moving, so the picture does not
                      // catch one in mid-flight.
                      return hand.size() == 5 && std::none_of(hand.begin(), hand.end(), [&](Card* c) {
                               return world.tweens().IsTweening(c->transform());
                             });
                    }),
        0);
    std::ifstream in(png, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // The declarators are initialised in order, so the three runs follow one another and never
  // overlap.
  std::string a = shoot("a.png", "7"), b = shoot("b.png", "7"), c = shoot("c.png", "8");
  ASSERT_GT(a.size(), 1000u);
  EXPECT_TRUE(a == b) << "the same seed drew different frames";
  EXPECT_TRUE(a != c) << "another seed drew the same frame";
}

TEST(Window, ADueReminderIsShownOnceAtStart) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto dir = testing_support::FreshDirectory("reminder");
  auto data = dir / "data";
  auto previous = engine::Paths::DataDirectory();
  // The reminder must be scheduled in the same folder that --data-dir names below, so that the app
  // starts with it already pending.
  engine::Paths::SetDataDirectory(data);
  engine::Clock clock;
  // An hour in the past makes it due as soon as the app starts.
  engine::Notifications::Shared().Schedule("Come back", "Your bonus waits", "vask_channel",
                                           clock.Now() - engine::TimeSpan::FromHours(1));
  auto options =
      app::ParseOptions({"--data-dir", data.string(), "--screenshot", (dir / "s.png").string(), "--frames", "2"});
  EXPECT_EQ(app::RunApp(options), 0);
  EXPECT_TRUE(engine::Log::Contains("Reminder due: Come back - Your bonus waits"));
  EXPECT_TRUE(engine::Notifications::Shared().Pending().empty());
  // The checks above are EXPECTs, which carry on after a failure, so the folder and log are still
  // put back for later tests.
  engine::Paths::SetDataDirectory(previous);
  engine::Log::SetFile(previous / "log.txt");
}

// The portrait canvas keeps its shape in any window: bars at the sides of a
// wide window, above and below in a tall one, and the canvas fills the rest.
TEST(Window, TheCanvasIsLetterboxedInAnyWindowSize) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  auto dir = testing_support::FreshDirectory("letterbox");
  struct Case {
    int w, h;
    bool sideBars;
  };
  for (const Case& c : {Case{800, 600, true}, Case{400, 1000, false}, Case{540, 960, false}}) {
    // Named by width alone, so the cases need different widths to keep their pictures apart.
    auto png = dir / ("shot" + std::to_string(c.w) + ".png");
    std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
    auto options = app::ParseOptions(
        {"--data-dir", (dir / "data").string(), "--screenshot", png.string(), "--frames", "3", "--size", size});
    ASSERT_EQ(app::RunApp(options), 0);
    SDL_Surface* shot = LoadRgba(png);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, c.w);
    EXPECT_EQ(shot->h, c.h);
    // The tighter side sets the scale. 800x600 gives min(0.741, 0.3125) = 0.3125, a 337x600 canvas
    // and left = 231; 400x1000 gives 0.370, a height of 711 and top = 144; 540x960 fits exactly,
    // with no bars.
    float scale = std::min(c.w / 1080.0f, c.h / 1920.0f);
    int canvasW = static_cast<int>(1080 * scale), canvasH = static_cast<int>(1920 * scale);
    int left = (c.w - canvasW) / 2, top = (c.h - canvasH) / 2;
    EXPECT_FALSE(IsBlack(shot, c.w / 2, c.h / 2)) << size;
    // The bars beside the canvas take the colours of the scene's backdrop, never black.
    if (c.sideBars) {
      EXPECT_FALSE(IsBlack(shot, left / 2, c.h / 2)) << size;
      EXPECT_FALSE(IsBlack(shot, c.w - left / 2, c.h / 2)) << size;
      // A quarter of the way into the canvas, x = 231 + 84 = 315 at 800x600, to show that the
      // picture itself starts beyond the bar.
      EXPECT_FALSE(IsBlack(shot, left + canvasW / 4, c.h / 2)) << size;
    } else if (top > 4) {
      // An exact fit has top = 0 and skips this, since there is no bar to sample.
      EXPECT_FALSE(IsBlack(shot, c.w / 2, top / 2)) << size;
      EXPECT_FALSE(IsBlack(shot, c.w / 2, c.h - top / 2)) << size;
    }
    SDL_FreeSurface(shot);
  }
}

// Window pixels reach the game as canvas points (origin bottom-left): a press,
// a drag and a release are one finger, a quick second click a double tap; a
// touch screen's finger arrives the same way.
TEST(Window, TheMouseActsAsOneFinger) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  auto dir = testing_support::FreshDirectory("mouse");
  // 800x600: the canvas is drawn at 0.3125 from x = 231.25.
  auto toWindow = [](float cx, float cy) {
    return std::pair<int, int>{static_cast<int>(231.25f + cx * 0.3125f), static_cast<int>((1920 - cy) * 0.3125f)};
  };
  std::vector<engine::Touch> seen;
  std::vector<engine::Touch> fingers;
  auto options = app::ParseOptions({"--data-dir", (dir / "data").string(), "--frames", "16", "--size", "800x600"});
  int exit = app::RunApp(options, [&](engine::World& world, int frame) {
    // Touches are read before this frame's events are queued, so what is seen here comes from
    // earlier calls. Id 0 is the mouse; other ids go to the touch screen's list.
    for (const engine::Touch& t : world.input().touches()) (t.fingerId == 0 ? seen : fingers).push_back(t);
    auto [x, y] = toWindow(540, 960);
    auto [x2, y2] = toWindow(700, 480);
    switch (frame) {
      case 1: PushMouse(SDL_MOUSEBUTTONDOWN, x, y); break;
      case 2: PushMouse(SDL_MOUSEMOTION, x2, y2); break;
      case 3: PushMouse(SDL_MOUSEBUTTONUP, x2, y2); break;
      case 6:
        // Press and release land in one frame, yet both phases must still be reported, the last
        // with a tapCount of 2.
        PushMouse(SDL_MOUSEBUTTONDOWN, x2, y2);
        PushMouse(SDL_MOUSEBUTTONUP, x2, y2);
        break;
      case 11:
      case 12: {
        SDL_Event e{};
        e.type = frame == 11 ? SDL_FINGERDOWN : SDL_FINGERUP;
        e.tfinger.fingerId = 7;
        e.tfinger.x = 0.5f;  // the middle of the window
        e.tfinger.y = 0.25f;
        SDL_PushEvent(&e);
        break;
      }
      default: break;
    }
    // Never stops early, so the run lasts its 16 frames and leaves time for the release queued at
    // frame 12 to arrive.
    return false;
  });
  ASSERT_EQ(exit, 0);
  // Guards the fixed indexes below; extra touches are tolerated only between the second press and
  // its release.
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(seen[0].fingerId, 0);
  EXPECT_EQ(seen[0].phase, engine::TouchPhase::Began);
  EXPECT_NEAR(seen[0].position.x, 540, 4);
  EXPECT_NEAR(seen[0].position.y, 960, 4);
  EXPECT_EQ(seen[1].phase, engine::TouchPhase::Moved);
  EXPECT_NEAR(seen[1].position.x, 700, 4);
  EXPECT_NEAR(seen[1].position.y, 480, 4);
  EXPECT_EQ(seen[2].phase, engine::TouchPhase::Ended);
  EXPECT_EQ(seen[2].tapCount, 1);
  EXPECT_EQ(seen[3].phase, engine::TouchPhase::Began);
  EXPECT_EQ(seen.back().phase, engine::TouchPhase::Ended);
  EXPECT_EQ(seen.back().tapCount, 2);
  ASSERT_EQ(fingers.size(), 2u);
  // The id need not stay 7, but it must differ from the mouse's 0.
  EXPECT_NE(fingers[0].fingerId, 0);
  EXPECT_EQ(fingers[0].phase, engine::TouchPhase::Began);
  EXPECT_NEAR(fingers[0].position.x, 540, 4);
  // A quarter down the 600-pixel window is 150 pixels, or 480 canvas points from the top: 1920 -
  // 480 = 1440.
  EXPECT_NEAR(fingers[0].position.y, 1440, 4);
  EXPECT_EQ(fingers[1].phase, engine::TouchPhase::Ended);
}
