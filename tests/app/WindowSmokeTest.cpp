// The real window, under SDL's dummy video driver: a few frames, then a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/App.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Paths.h"
#include "support/TestSupport.h"

TEST(Window, ScreenshotWritesANonEmptyPng) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  auto dir = testing_support::FreshDirectory("window");
  auto png = dir / "shot.png";
  auto options = app::ParseOptions({"--data-dir", (dir / "data").string(), "--screenshot", png.string(), "--frames", "5"});
  ASSERT_TRUE(options.error.empty()) << options.error;
  ASSERT_EQ(app::RunApp(options), 0);

  std::ifstream in(png, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 1000u);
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
  };
  for (const auto& c : cases) {
    auto o = app::ParseOptions(c.args);
    EXPECT_EQ(o.error.empty(), c.ok) << c.args[0];
  }
  EXPECT_EQ(app::ParseOptions({"--screenshot", "a.png"}).frames, 60);
}

TEST(Window, ADueReminderIsShownOnceAtStart) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto dir = testing_support::FreshDirectory("reminder");
  auto data = dir / "data";
  auto previous = engine::Paths::DataDirectory();
  engine::Paths::SetDataDirectory(data);
  engine::Clock clock;
  engine::Notifications::Shared().Schedule("Come back", "Your bonus waits", "vask_channel",
                                           clock.Now() - engine::TimeSpan::FromHours(1));
  auto options = app::ParseOptions({"--data-dir", data.string(), "--screenshot", (dir / "s.png").string(), "--frames", "2"});
  EXPECT_EQ(app::RunApp(options), 0);
  EXPECT_TRUE(engine::Log::Contains("Reminder due: Come back - Your bonus waits"));
  EXPECT_TRUE(engine::Notifications::Shared().Pending().empty());
  engine::Paths::SetDataDirectory(previous);
  engine::Log::SetFile(previous / "log.txt");
}
