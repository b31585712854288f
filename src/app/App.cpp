#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <iostream>
#include <limits>
#include <memory>
#include <thread>

#include "app/FrameCanvas.h"
#include "app/FramePacer.h"
#include "app/FrameRateLog.h"
#include "app/ReminderBanner.h"
#include "app/Screenshot.h"
#include "app/SdlAudio.h"
#include "app/SdlInput.h"
#include "app/SdlRenderer.h"
#include "app/SdlSession.h"
#include "engine/Activity.h"
#include "engine/Audio.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Rendering.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "flow/ButtonController.h"
#include "flow/GameScenes.h"
#include "table/TablePlayer.h"

namespace app {

std::string UsageText() {
  return "Usage: vask [options]\n"
         "  --help                 show this help and quit\n"
         "  --version              show the version and quit\n"
         "  --data-dir DIR         keep saves and logs in DIR instead of the user's data directory\n"
         "  --screenshot FILE      run N frames (see --frames), write the last one to FILE (PNG), quit;\n"
         "                         needs no display\n"
         "  --frames N             frames to run on a fixed 1/60 s step, then quit (default 60 with\n"
         "                         --screenshot); needs no display\n"
         "  --size WxH             window size in pixels (default 540x960, smaller when the display is)\n"
         "  --fullscreen           open full screen (F11 turns full screen on and off)\n"
         "  --autoplay             a demo: the menu starts games and the player's seat plays itself\n"
         "                         with the hints\n"
         "  --seed N               fix the random source (repeatable deals for screenshots and tests)\n"
         "  --log-stderr           echo the developer log to stderr\n"
         "  --fps                  log the frame rate every few seconds\n";
}

namespace {

bool ParseInt(const std::string& text, int& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Reads `text` as the whole number `option` needs, from `low` to `high`; returns why not, or empty.
template <class Number>
std::string ParseWholeNumber(const std::string& option, const std::string& text, Number low, Number high, Number& out) {
  const size_t sign = text.starts_with('-') ? 1 : 0;
  const bool digitsOnly =
      text.size() > sign && std::all_of(text.begin() + sign, text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digitsOnly) return option + " needs a whole number, not \"" + text + "\"";
  Number value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || value < low || value > high)
    return option + " " + text + " is out of range (" + std::to_string(low) + " to " + std::to_string(high) + ")";
  out = value;
  return {};
}

}  // namespace

AppOptions ParseOptions(const std::vector<std::string>& args) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An empty value is never meant: an empty --data-dir, say, would be the current folder.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        o.error = a + " needs " + what;
        return nullptr;
      }
      if (args[i + 1].empty()) {
        o.error = a + " needs " + what + ", not an empty value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--log-stderr")
      o.logStderr = true;
    else if (a == "--fps")
      o.showFps = true;
    else if (a == "--autoplay")
      o.autoplay = true;
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--data-dir") {
      if (auto v = value("a directory")) o.dataDir = *v;
    } else if (a == "--screenshot") {
      if (auto v = value("a file name")) o.screenshot = *v;
    } else if (a == "--frames") {
      if (auto v = value("a number")) o.error = ParseWholeNumber(a, *v, 1, std::numeric_limits<int>::max(), o.frames);
    } else if (a == "--seed") {
      if (auto v = value("a number")) {
        uint64_t seed = 0;
        o.error = ParseWholeNumber(a, *v, uint64_t{0}, std::numeric_limits<uint64_t>::max(), seed);
        if (o.error.empty()) o.seed = seed;
      }
    } else if (a == "--size") {
      auto v = value("WxH");
      size_t x = v ? v->find_first_of("xX") : std::string::npos;
      if (v &&
          (x == std::string::npos || !ParseInt(v->substr(0, x), o.width) || !ParseInt(v->substr(x + 1), o.height) ||
           o.width < 90 || o.height < 160 || o.width > MaxWindowSide || o.height > MaxWindowSide))
        o.error = "--size needs WxH, from 90x160 up to " + std::to_string(MaxWindowSide) + "x" +
                  std::to_string(MaxWindowSide);
      o.sizeGiven = true;
    } else {
      o.error = "unknown option " + a;
    }
    if (!o.error.empty()) break;
  }
  if (o.screenshot && o.frames == 0) o.frames = 60;
  return o;
}

namespace {

// One line for the developer log and the same for the person on stderr (after "vask: ", its first
// letter small), unless the log is echoed there already.
void Tell(const AppOptions& options, void (*log)(const std::string&), const std::string& message) {
  log(message);
  if (options.logStderr) return;
  std::string line = message;
  if (!line.empty()) line[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[0])));
  std::cerr << "vask: " << line << "\n";
}

// One clear line for the person, the same in the developer log.
int Fail(const AppOptions& options, const std::string& message) {
  Tell(options, engine::Log::Error, message);
  return 1;
}

// The person learns that progress is not reaching the disk, and why.
void TellSavesFail(const AppOptions& options, const std::string& why) {
  Tell(options, engine::Log::Warning, "Progress will not be saved: " + why);
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Points the saves and the log at the data directory and opens the log;
// returns why progress cannot be saved there, or empty.
// What the data folder allowed at start: empty when saves can be written; a
// full disk is told apart (it may have room again later).
struct DataFolderState {
  std::string saveProblem;
  bool diskFull = false;
};

DataFolderState OpenDataAndLog(const AppOptions& options) {
  if (options.dataDir) engine::Paths::SetDataDirectory(*options.dataDir);
  engine::Log::SetEchoToStderr(options.logStderr);
  DataFolderState state;
  state.saveProblem = engine::Paths::DataDirectoryProblem("store.db", &state.diskFull);
  engine::Log::SetFile(engine::Paths::DataDirectory() / "vask.log");
  engine::Log::Info("Vask " VASK_VERSION " starting; data in " + engine::Paths::DataDirectory().string());
  if (!state.saveProblem.empty()) TellSavesFail(options, state.saveProblem);
  return state;
}

// The game world in the window: its scenes, the frame loop until the window
// closes (or the frames are run), then the game given up and saved.
int RunWorld(const AppOptions& options, const FrameHook& afterFrame, SdlSession& sdl, const DataFolderState& folder,
             bool headless, double started) {
  const std::string& saveProblem = folder.saveProblem;
  SDL_Window* window = sdl.window;
  SDL_Renderer* renderer = sdl.renderer;
  int exitCode = 0;
  {
    engine::WorldOptions worldOptions;
    // A folder the player may not write: the saved game is read and played from, never written.
    // A full disk may have room again later: the store reads what it can and tries at every save.
    worldOptions.storeReadOnly = !saveProblem.empty() && !folder.diskFull;
    engine::World world(worldOptions);
    if (const auto& movedTo = world.store().MovedAsideTo())
      Tell(options, engine::Log::Warning,
           "The saved game could not be read; it was moved to " + movedTo->string() + " and a new game starts");
    // Frames and screenshots are silent (and need no sound device). The sound card opens just
    // after the first frame is shown (it can take tens of milliseconds); what is playing by
    // then is picked up by the next frame's mix.
    std::shared_ptr<SdlAudio> audio;
    bool audioToOpen = !headless;
    SdlRenderer drawer(renderer);
    FrameCanvas picture(window, renderer);
    SdlInput input(world, drawer);
    UpdateScreenFacts(window, renderer);
    // A window seen on a display opens where it was next time; frames drawn off screen keep no place.
    input.keepWindowPlace = !headless;
    input.NoteWindowPlace(window);

    // The demo: the menu starts a game by itself and the table puts a TablePlayer on the player's seat.
    TablePlayer::Autoplay = options.autoplay;
    RegisterGameScenes(world);
    world.LoadSceneNow(MainSceneName);
    ShowDueReminders(world);
    if (const auto& movedTo = world.store().MovedAsideTo()) ShowMovedAsideNotice(world, movedTo->string());
    // The store itself may have found it cannot write (a full disk), at opening or at the first save.
    std::string startProblem = saveProblem;
    if (startProblem.empty() && !world.store().SaveProblem().empty()) {
      startProblem = world.store().SaveProblem();
      TellSavesFail(options, startProblem);
    }
    if (!startProblem.empty()) ShowSaveWarning(world, startProblem);
    bool savesFailing = !world.store().SaveProblem().empty();

    FramePacer pacer;
    FramePacer::Plan plan;
    FrameRateLog rate;
    engine::DrawList shown;
    bool haveShown = false;
    int frame = 0;
    while (true) {
      SdlInput::PollResult polled;
      if (headless || !plan.rest) {
        if (plan.seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(plan.seconds));
        polled = input.Poll(window, renderer);
      } else {
        polled = input.Poll(window, renderer, plan.seconds);
      }
      if (polled.quit) break;
      // A phone may end an app in the background without a word: what is pending is saved first.
      if (polled.background && !world.store().Flush()) engine::Log::Warning("Progress could not be saved");
      double t0 = Now();
      float dt = headless ? static_cast<float>(FramePacer::FramePeriod) : pacer.BeginFrame(t0);
      world.Tick(dt);
      // Saves that start failing are told here too (the game shows it on its warning line).
      if (!world.store().SaveProblem().empty() && !savesFailing) TellSavesFail(options, world.store().SaveProblem());
      savesFailing = !world.store().SaveProblem().empty();
      double t1 = Now();
      engine::DrawList list = engine::BuildDrawList(world);
      FrameChange change;  // everything, unless the last frame is there to compare with
      if (haveShown && !polled.redraw) change = CompareFrames(shown, list);
      const bool changed = change.kind != FrameChange::Kind::None;
      double t2 = Now();
      if (changed) {
        picture.Draw(drawer, list, change);
        shown = std::move(list);
        haveShown = true;
      }
      double t3 = Now();
      ++frame;
      const bool stop = afterFrame && afterFrame(world, frame);
      if (stop || (headless && frame >= options.frames)) {
        if (options.screenshot) {
          picture.Draw(drawer, shown, FrameChange{FrameChange::Kind::None, {}});  // the last frame, whole
          if (std::string why = WriteScreenshot(renderer, *options.screenshot); !why.empty())
            exitCode = Fail(options, "cannot write the screenshot " + options.screenshot->string() + ": " + why);
        }
        picture.Present();
        break;
      }
      if (changed) picture.Present();
      if (frame == 1)
        engine::Log::Info("First frame shown " + std::to_string(static_cast<int>((Now() - started) * 1000)) +
                          " ms after start");
      if (audioToOpen) {
        audioToOpen = false;
        audio = SdlAudio::Open();
        if (audio) world.audio().SetBackend(audio);
      }
      if (!headless) {
        double t4 = Now();
        plan = pacer.AfterFrame(engine::MeasureActivity(world), changed, polled.events > 0, t4, change.SlowOnly());
        if (options.showFps) rate.Frame(changed, plan, t4, {t1 - t0, t2 - t1, t3 - t2, t4 - t3});
      }
    }
    // Closing the window mid-game gives the game up as leaving the table does (a round already
    // over keeps its settlement), then saves.
    ButtonController::QuitDuringGame(world);
    if (!world.store().Flush()) engine::Log::Warning("Progress could not be saved at quit");
    world.audio().SetBackend(nullptr);
  }
  return exitCode;
}

}  // namespace

int RunApp(const AppOptions& options, const FrameHook& afterFrame) {
  const double started = Now();
  const DataFolderState folder = OpenDataAndLog(options);
  if (options.screenshot) {
    if (std::string why = ScreenshotProblem(*options.screenshot); !why.empty())
      return Fail(options, "cannot write the screenshot: " + why);
  }
  const bool headless = options.frames > 0;  // a fixed number of frames (and maybe a screenshot)

  SdlSession sdl;
  if (std::string why = sdl.Open(options, headless); !why.empty()) return Fail(options, why);
  if (options.seed) {
    engine::Random::Seed(*options.seed);
    engine::Log::Info("Random source seeded with " + std::to_string(*options.seed));
  }
  const int exitCode = RunWorld(options, afterFrame, sdl, folder, headless, started);
  TablePlayer::Autoplay = false;
  engine::Log::Info("Vask closed");
  return exitCode;
}

}  // namespace app
