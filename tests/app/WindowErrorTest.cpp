// What the person sees when the window cannot do its job: one clear line on
// stderr and a non-zero exit for a failure that stops it, a warning on stderr
// and on screen when progress cannot be saved.
#include <gtest/gtest.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/VirtualDisplay.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int code = 0;
  std::string stderrText;
};

// Runs the app as the command line would, catching what it prints on stderr.
Outcome RunVask(std::vector<std::string> args) {
  auto options = app::ParseOptions(args);
  EXPECT_TRUE(options.error.empty()) << options.error;
  testing::internal::CaptureStderr();
  Outcome o;
  o.code = app::RunApp(options);
  o.stderrText = testing::internal::GetCapturedStderr();
  return o;
}

int LineCount(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// Puts the suite's data directory and log back after a test that pointed them elsewhere.
class WindowErrors : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    previous = engine::Paths::DataDirectory();
    dir = testing_support::FreshDirectory("window-errors");
  }
  void TearDown() override {
    engine::Paths::SetDataDirectory(previous);
    engine::Log::SetFile(previous / "log.txt");
  }
  fs::path previous, dir;
};

}  // namespace

TEST_F(WindowErrors, AScreenshotThatCannotBeWrittenStopsWithOneLine) {
  fs::create_directories(dir / "folder");
  { std::ofstream(dir / "locked.png") << "old"; }
  fs::permissions(dir / "locked.png", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  struct Case {
    fs::path file;
    const char* reason;
  };
  const Case cases[] = {
      {dir / "missing" / "shot.png", "there is no folder"},
      {dir / "folder", "is a folder"},
      {dir / "locked.png", "is read-only"},
  };
  for (const Case& c : cases) {
    Outcome o = RunVask({"--data-dir", (dir / "data").string(), "--screenshot", c.file.string(), "--frames", "2"});
    EXPECT_EQ(o.code, 1) << c.file;
    EXPECT_EQ(LineCount(o.stderrText), 1) << o.stderrText;
    EXPECT_EQ(o.stderrText.rfind("vask: cannot write the screenshot: ", 0), 0u) << o.stderrText;
    EXPECT_NE(o.stderrText.find(c.reason), std::string::npos) << o.stderrText;
  }
  EXPECT_FALSE(fs::exists(dir / "missing"));
  std::ifstream in(dir / "locked.png");
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "old");
}

TEST_F(WindowErrors, AnUnusableDataDirectoryIsToldAndNoProgressIsWritten) {
  { std::ofstream(dir / "a-file") << "not a folder"; }
  fs::create_directories(dir / "readonly-store");
  {
    engine::KeyValueStore store(dir / "readonly-store" / "store.db");
    store.SetInt("Coins", 500);
    ASSERT_TRUE(store.Flush());
  }
  fs::permissions(dir / "readonly-store" / "store.db", fs::perms::owner_read | fs::perms::group_read);
  fs::create_directories(dir / "locked-folder");
  fs::permissions(dir / "locked-folder", fs::perms::owner_read | fs::perms::owner_exec);
  struct Case {
    fs::path data;
    const char* reason;
  };
  const Case cases[] = {
      {dir / "a-file", "is not a directory"},
      {dir / "readonly-store", "store.db is read-only"},
      {dir / "locked-folder", "is not writable"},
  };
  for (const Case& c : cases) {
    auto shot = dir / "shot.png";
    Outcome o = RunVask({"--data-dir", c.data.string(), "--screenshot", shot.string(), "--frames", "5"});
    EXPECT_EQ(o.code, 0) << c.data;
    EXPECT_EQ(o.stderrText.rfind("vask: progress will not be saved: ", 0), 0u) << o.stderrText;
    EXPECT_NE(o.stderrText.find(c.reason), std::string::npos) << o.stderrText;
    // The player sees it too: the warning banner's red panel near the top of the screen.
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    ASSERT_TRUE(rgba);
    // Canvas 1080x1920 drawn at half size; the panel is centred 560 canvas pixels above the middle.
    const uint8_t* px = static_cast<const uint8_t*>(rgba->pixels) + (480 - 280 + 40) * rgba->pitch + 40 * 4;
    EXPECT_GT(px[0], px[1] + 50) << c.data;
    EXPECT_GT(px[0], px[2] + 50) << c.data;
    SDL_FreeSurface(rgba);
  }
  EXPECT_TRUE(fs::is_regular_file(dir / "a-file"));
  EXPECT_FALSE(fs::exists(dir / "locked-folder" / "store.db"));
  fs::permissions(dir / "locked-folder", fs::perms::owner_all);
  fs::permissions(dir / "readonly-store" / "store.db", fs::perms::owner_read | fs::perms::owner_write);
  engine::KeyValueStore store(dir / "readonly-store" / "store.db");
  EXPECT_EQ(store.GetInt("Coins"), 500);
}

TEST_F(WindowErrors, NoDisplay) {
  // The dummy driver shows nothing: a window run refuses instead of running unseen.
  Outcome o = RunVask({"--data-dir", (dir / "data").string()});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(LineCount(o.stderrText), 1) << o.stderrText;
  EXPECT_EQ(o.stderrText.rfind("vask: no display", 0), 0u) << o.stderrText;

  // No display at all, or an X server that is not there: a window run says so; frames and
  // screenshots draw off screen anyway.
  std::optional<std::string> driver, display, wayland;
  if (const char* v = std::getenv("SDL_VIDEODRIVER")) driver = v;
  if (const char* v = std::getenv("DISPLAY")) display = v;
  if (const char* v = std::getenv("WAYLAND_DISPLAY")) wayland = v;
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  for (const char* chosen : {"x11", ""}) {
    if (*chosen) setenv("SDL_VIDEODRIVER", chosen, 1);
    else unsetenv("SDL_VIDEODRIVER");
    o = RunVask({"--data-dir", (dir / "data").string()});
    EXPECT_EQ(o.code, 1) << chosen;
    EXPECT_EQ(LineCount(o.stderrText), 1) << o.stderrText;
    EXPECT_EQ(o.stderrText.rfind("vask: no display to open the window on", 0), 0u) << o.stderrText;
    auto shot = dir / (std::string("offscreen-") + chosen + ".png");
    o = RunVask({"--data-dir", (dir / "data").string(), "--screenshot", shot.string(), "--frames", "2"});
    EXPECT_EQ(o.code, 0) << o.stderrText;
    EXPECT_TRUE(fs::exists(shot)) << chosen;
  }
  auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  };
  restore("SDL_VIDEODRIVER", driver);
  restore("DISPLAY", display);
  restore("WAYLAND_DISPLAY", wayland);
}

TEST_F(WindowErrors, FramesAloneRunThatManyFramesAndQuit) {
  Outcome o = RunVask({"--data-dir", (dir / "data").string(), "--frames", "3"});
  EXPECT_EQ(o.code, 0) << o.stderrText;
  EXPECT_EQ(o.stderrText, "");
  EXPECT_TRUE(engine::Log::Contains("Vask closed"));
}

// On a real display a window must fit it, whether it runs until closed or for
// a fixed number of frames: a --size that does not fit is refused, the
// default window shrinks to fit, keeping its shape.
TEST_F(WindowErrors, AWindowOnADisplayMustFitItAlsoForAFixedNumberOfFrames) {
  window_testing::VirtualDisplay display(640, 480);
  if (!display.ok()) GTEST_SKIP() << "needs Xvfb (scripts/install-deps installs it)";
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* message;  // the start of stderr
  };
  const Case cases[] = {
      {{"--frames", "2", "--size", "800x600"}, 1,
       "vask: the window 800x600 is larger than the display (640x480); pick a smaller --size\n"},
      {{"--frames", "2", "--size", "400x480"}, 0, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--data-dir", (dir / "data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome o = RunVask(args);
    EXPECT_EQ(o.code, c.code) << c.args[3];
    EXPECT_EQ(o.stderrText, c.message) << c.args[3];
  }
  auto shot = dir / "shot.png";
  Outcome o = RunVask({"--data-dir", (dir / "data").string(), "--screenshot", shot.string(), "--frames", "2"});
  ASSERT_EQ(o.code, 0) << o.stderrText;
  SDL_Surface* png = IMG_Load(shot.c_str());
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->w, 270);
  EXPECT_EQ(png->h, 480);
  SDL_FreeSurface(png);
}
