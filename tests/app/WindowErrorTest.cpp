// What the person sees when the window cannot do its job: one clear line on
// stderr and a non-zero exit for a failure that stops it, a warning on stderr
// and on screen when progress cannot be saved.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/VirtualDisplay.h"
#include "engine/Graphic.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "menu/CanvasController.h"
#include "profile/Data.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int code = 0;
  std::string stderrText;
};

// Runs the app as the command line would, catching what it prints on stderr.
Outcome RunVask(std::vector<std::string> args, const app::FrameHook& afterFrame = {}) {
  auto options = app::ParseOptions(args);
  EXPECT_TRUE(options.error.empty()) << options.error;
  testing::internal::CaptureStderr();
  Outcome o;
  o.code = app::RunApp(options, afterFrame);
  o.stderrText = testing::internal::GetCapturedStderr();
  return o;
}

// The colour of the screenshot at canvas point (x, y); the canvas is drawn at half size.
std::array<int, 3> ShotPixel(const fs::path& shot, int x, int y) {
  SDL_Surface* png = IMG_Load(shot.c_str());
  if (!png) return {-1, -1, -1};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(png);
  if (!rgba) return {-1, -1, -1};
  const uint8_t* px = static_cast<const uint8_t*>(rgba->pixels) + (y / 2) * rgba->pitch + (x / 2) * 4;
  std::array<int, 3> rgb{px[0], px[1], px[2]};
  SDL_FreeSurface(rgba);
  return rgb;
}

// A saved game of the current format: a name, gold and experience.
void WriteSavedGame(const fs::path& file) {
  engine::KeyValueStore store(file);
  store.SetString("p3.5.2.0", "updated");
  store.SetString("playerName", "Ana");
  store.SetFloat("playerBet", 2500);
  store.SetInt("level", 7);
  ASSERT_TRUE(store.Flush());
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the menu showed of the record after a few frames.
struct MenuShown {
  std::string name, gold;
};
app::FrameHook WatchMenu(MenuShown& shown) {
  return [&shown](engine::World&, int frame) {
    if (frame == 3 && CanvasController::Instance) {
      shown.name = CanvasController::Instance->playerName->text;
      shown.gold = CanvasController::Instance->playerBet->text;
    }
    return false;
  };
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

// A saved game that cannot be read is moved aside, and the player is told where it
// went, on stderr and on screen, as the new game starts.
TEST_F(WindowErrors, ASaveThatCannotBeReadIsMovedAsideAndTheMoveIsTold) {
  const fs::path data = dir / "data";
  fs::create_directories(data);
  std::string junk;
  for (int i = 0; i < 200; ++i) junk += "not a saved game ";
  { std::ofstream(data / "store.db", std::ios::binary) << junk; }
  const fs::path shot = dir / "moved.png";
  Outcome o = RunVask({"--data-dir", data.string(), "--screenshot", shot.string(), "--frames", "5"});
  EXPECT_EQ(o.code, 0) << o.stderrText;

  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename().string().rfind("store.db.corrupt-", 0) == 0) moved.push_back(entry.path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), junk);
  EXPECT_EQ(LineCount(o.stderrText), 1) << o.stderrText;
  EXPECT_EQ(o.stderrText.rfind("vask: ", 0), 0u) << o.stderrText;
  EXPECT_NE(o.stderrText.find(moved[0].string()), std::string::npos) << o.stderrText;
  // On screen: the notice's amber panel, 300 canvas pixels above the middle.
  auto px = ShotPixel(shot, 60, 960 - 300);
  EXPECT_GT(px[0], px[2] + 80) << px[0] << "," << px[1] << "," << px[2];
  EXPECT_GT(px[1], px[2] + 30) << px[0] << "," << px[1] << "," << px[2];
}

// A save the player may not write is still their save: the menu shows it (the run
// keeps its changes in memory), the warning says progress will not be saved, and
// the file is left exactly as it was.
TEST_F(WindowErrors, AReadOnlySaveIsPlayedFromWhatItHolds) {
  struct Case {
    const char* what;
    fs::path data;
    std::function<void(const fs::path&)> lock, unlock;
  };
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read;
  const Case cases[] = {
      {"read-only file", dir / "locked-file", [&](const fs::path& d) { fs::permissions(d / "store.db", readOnly); },
       [](const fs::path& d) { fs::permissions(d / "store.db", fs::perms::owner_read | fs::perms::owner_write); }},
      {"read-only folder", dir / "locked-folder",
       [](const fs::path& d) { fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec); },
       [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(c.data);
    WriteSavedGame(c.data / "store.db");
    const std::string before = ReadBytes(c.data / "store.db");
    c.lock(c.data);
    MenuShown shown;
    Outcome o = RunVask({"--data-dir", c.data.string(), "--frames", "5"}, WatchMenu(shown));
    c.unlock(c.data);
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.stderrText.rfind("vask: progress will not be saved: ", 0), 0u) << o.stderrText;
    EXPECT_EQ(shown.name, "Ana");
    EXPECT_EQ(shown.gold, "2,500");
    EXPECT_TRUE(ReadBytes(c.data / "store.db") == before) << "the save was written to";
  }
}

// A disk with no room, at start or during the run: the save is still played from,
// the player is told on stderr and on screen, and nothing already saved is lost.
TEST_F(WindowErrors, AFullDiskIsToldAtStartAndWhenASaveFails) {
  const fs::path data = dir / "full";
  fs::create_directories(data);
  WriteSavedGame(data / "store.db");
  const fs::path shot = dir / "full.png";
  engine::KeyValueStore::SimulateFullDisk(true);
  MenuShown shown;
  Outcome o = RunVask({"--data-dir", data.string(), "--screenshot", shot.string(), "--frames", "5"}, WatchMenu(shown));
  engine::KeyValueStore::SimulateFullDisk(false);
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(LineCount(o.stderrText), 1) << o.stderrText;
  EXPECT_EQ(o.stderrText.rfind("vask: progress will not be saved: ", 0), 0u) << o.stderrText;
  EXPECT_EQ(shown.name, "Ana");
  EXPECT_EQ(shown.gold, "2,500");
  auto px = ShotPixel(shot, 60, 960 - 560);  // the red warning banner
  EXPECT_GT(px[0], px[1] + 50) << px[0] << "," << px[1] << "," << px[2];
  EXPECT_GT(px[0], px[2] + 50) << px[0] << "," << px[1] << "," << px[2];
  EXPECT_EQ(engine::KeyValueStore(data / "store.db").GetFloat("playerBet"), 2500.0f);

  // Room at start, none when the game saves: told once on stderr, the save kept.
  o = RunVask({"--data-dir", data.string(), "--frames", "6"}, [](engine::World&, int frame) {
    if (frame == 3) {
      engine::KeyValueStore::SimulateFullDisk(true);
      Data::PlayerBet += 200;
      Data::SetDB();
    }
    return false;
  });
  engine::KeyValueStore::SimulateFullDisk(false);
  EXPECT_EQ(LineCount(o.stderrText), 1) << o.stderrText;
  EXPECT_EQ(o.stderrText.rfind("vask: progress will not be saved: ", 0), 0u) << o.stderrText;
  EXPECT_EQ(engine::KeyValueStore(data / "store.db").GetFloat("playerBet"), 2500.0f);
}

// A data folder found full at start (its write probe meets "no space left") is not
// given up for the run: the warning says so, and a save once there is room lands.
TEST_F(WindowErrors, AFolderFoundFullAtStartStillTakesTheSavesOnceThereIsRoom) {
  const fs::path data = dir / "full-at-start";
  fs::create_directories(data);
  WriteSavedGame(data / "store.db");
  // The start-up write probe lands on a device that is always full.
  fs::create_symlink("/dev/full", data / (".write-test-" + std::to_string(::getpid())));
  Outcome o = RunVask({"--data-dir", data.string(), "--frames", "5"}, [](engine::World&, int frame) {
    if (frame == 3) {
      Data::PlayerBet += 200;
      Data::SetDB();
    }
    return false;
  });
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.stderrText.rfind("vask: progress will not be saved: ", 0), 0u) << o.stderrText;
  EXPECT_NE(o.stderrText.find("the disk is full"), std::string::npos) << o.stderrText;
  EXPECT_EQ(engine::KeyValueStore(data / "store.db").GetFloat("playerBet"), 2700.0f);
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
    if (*chosen)
      setenv("SDL_VIDEODRIVER", chosen, 1);
    else
      unsetenv("SDL_VIDEODRIVER");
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
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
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
      {{"--frames", "2", "--size", "800x600"},
       1,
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
