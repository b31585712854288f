#include "app/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <thread>

#include "app/FrameCanvas.h"
#include "app/FramePacer.h"
#include "app/ReminderBanner.h"
#include "app/SdlAudio.h"
#include "app/SdlInput.h"
#include "app/SdlRenderer.h"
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
std::string ParseWholeNumber(const std::string& option, const std::string& text, Number low, Number high,
                             Number& out) {
  const size_t sign = text.starts_with('-') ? 1 : 0;
  const bool digitsOnly = text.size() > sign && std::all_of(text.begin() + sign, text.end(), [](char c) {
                            return c >= '0' && c <= '9';
                          });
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
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--log-stderr") o.logStderr = true;
    else if (a == "--fps") o.showFps = true;
    else if (a == "--autoplay") o.autoplay = true;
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
      if (v && (x == std::string::npos || !ParseInt(v->substr(0, x), o.width) ||
                !ParseInt(v->substr(x + 1), o.height) || o.width < 90 || o.height < 160 ||
                o.width > MaxWindowSide || o.height > MaxWindowSide))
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

// One clear line for the person, the same in the developer log.
int Fail(const AppOptions& options, const std::string& message) {
  engine::Log::Error(message);
  if (!options.logStderr) std::cerr << "vask: " << message << "\n";
  return 1;
}

// The person learns that progress is not reaching the disk, and why.
void TellSavesFail(const AppOptions& options, const std::string& why) {
  engine::Log::Warning("Progress will not be saved: " + why);
  if (!options.logStderr) std::cerr << "vask: progress will not be saved: " << why << "\n";
}

bool NoOneMayWrite(std::filesystem::perms p) {
  using std::filesystem::perms;
  return (p & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

// Why a screenshot cannot be written to `file`, or empty. Checked before the
// window opens, so a run does not end with nothing to show for it.
std::string ScreenshotProblem(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  fs::file_status f = fs::status(file, ec);
  if (fs::is_directory(f)) return file.string() + " is a folder";
  fs::file_status d = fs::status(folder, ec);
  if (!fs::exists(d)) return "there is no folder " + folder.string();
  if (!fs::is_directory(d)) return folder.string() + " is not a folder";
  if (fs::exists(f) && (NoOneMayWrite(f.permissions()) || ::access(file.c_str(), W_OK) != 0))
    return file.string() + " is read-only";
  if (!fs::exists(f) && (NoOneMayWrite(d.permissions()) || ::access(folder.c_str(), W_OK) != 0))
    return "the folder " + folder.string() + " is not writable";
  return {};
}

std::string WriteScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return SDL_GetError();
  std::string error;
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) != 0)
    error = std::string("cannot read the frame: ") + SDL_GetError();
  else if (IMG_SavePNG(surface, file.c_str()) != 0)
    error = IMG_GetError();
  SDL_FreeSurface(surface);
  return error;
}

struct SdlSession {
  bool video = false, ttf = false, image = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~SdlSession() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (image) IMG_Quit();
    if (ttf) TTF_Quit();
    if (video) SDL_Quit();
  }
};

bool InvisibleDriver(const char* driver) {
  std::string d = driver ? driver : "";
  return d.empty() || d == "dummy" || d == "offscreen" || d == "evdev";
}

// The renderer is OpenGL on a software rasterizer (Mesa's llvmpipe and the
// like), unless the person picked the renderer through SDL_RENDER_DRIVER.
bool RasterizesOnTheCpu(SDL_Renderer* renderer) {
  if (const char* chosen = std::getenv("SDL_RENDER_DRIVER"); chosen && *chosen) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0)
    return false;
  if (!SDL_GL_GetCurrentContext()) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const unsigned char* name = getString(0x1F01);  // GL_RENDERER
  std::string gl = name ? reinterpret_cast<const char*>(name) : "";
  engine::Log::Info("Window: OpenGL renderer " + gl);
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (gl.find(soft) != std::string::npos) return true;
  return false;
}

// On Linux a machine without a graphics device (no DRM render node: a server,
// a container, a virtual display) draws OpenGL on the processor too; it goes
// straight to the software renderer without loading OpenGL at all.
bool NoGraphicsDevice() {
#ifdef __linux__
  if (const char* chosen = std::getenv("SDL_RENDER_DRIVER"); chosen && *chosen) return false;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
  return true;
#else
  return false;
#endif
}

// A Linux desktop names its display in the environment; without either name
// (and without a video driver picked by hand) there is no screen to show a
// window on, and asking SDL would only add the display libraries' own noise.
bool NoDisplaySet() {
#if defined(__linux__) && !defined(__ANDROID__)
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return !set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY");
#else
  return false;
#endif
}

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Counts drawn frames and ticks and logs the rate every few seconds (--fps):
// frames a second while things move at full speed, and while only slow
// drifts go on (drawn at the slow rate).
class FrameRateLog {
 public:
  // Where a frame's time went: world tick, draw list, drawing, present.
  void Frame(bool drawn, const FramePacer::Plan& plan, double now, const double (&parts)[4]) {
    if (_start == 0) _start = now;
    if (_last > 0 && !_lastPlan.rest) {
      int k = _lastPlan.slow ? 1 : 0;
      _seconds[k] += now - _last;
      ++_frames[k];
    }
    _last = now;
    _lastPlan = plan;
    ++_ticks;
    if (drawn) ++_drawn;
    if (plan.rest) ++_rests;
    for (int i = 0; i < 4; ++i) _parts[i] += parts[i];
    double span = now - _start;
    if (span < 3.0) return;
    char line[320];
    double per = 1000.0 / std::max(1, _ticks);
    auto rate = [&](int k) { return _seconds[k] > 0 ? _frames[k] / _seconds[k] : 0.0; };
    std::snprintf(line, sizeof line,
                  "Frame rate: %.1f a second while moving (%.1f s of %.1f s), %.1f while drifting (%.1f s); "
                  "%d frames drawn, %d ticks, %d rests; per tick %.2f ms world, %.2f ms draw list, %.2f ms "
                  "drawing, %.2f ms present",
                  rate(0), _seconds[0], span, rate(1), _seconds[1], _drawn, _ticks, _rests, _parts[0] * per,
                  _parts[1] * per, _parts[2] * per, _parts[3] * per);
    engine::Log::Info(line);
    FramePacer::Plan keep = _lastPlan;
    *this = {};
    _start = _last = now;
    _lastPlan = keep;
  }

 private:
  double _start = 0, _last = 0;
  double _seconds[2] = {0, 0};
  int _frames[2] = {0, 0};
  FramePacer::Plan _lastPlan;
  int _ticks = 0, _drawn = 0, _rests = 0;
  double _parts[4] = {0, 0, 0, 0};
};

}  // namespace

int RunApp(const AppOptions& options, const FrameHook& afterFrame) {
  const double started = Now();
  if (options.dataDir) engine::Paths::SetDataDirectory(*options.dataDir);
  engine::Log::SetEchoToStderr(options.logStderr);
  bool diskFull = false;
  const std::string saveProblem = engine::Paths::DataDirectoryProblem("store.db", &diskFull);
  engine::Log::SetFile(engine::Paths::DataDirectory() / "vask.log");
  engine::Log::Info("Vask " VASK_VERSION " starting; data in " + engine::Paths::DataDirectory().string());
  if (!saveProblem.empty()) TellSavesFail(options, saveProblem);
  if (options.screenshot) {
    if (std::string why = ScreenshotProblem(*options.screenshot); !why.empty())
      return Fail(options, "cannot write the screenshot: " + why);
  }
  const bool headless = options.frames > 0;  // a fixed number of frames (and maybe a screenshot)

  SdlSession sdl;
  // With the software renderer, the window's pixels go straight to the display (not through an
  // OpenGL texture), so a frame that redrew a small part sends only that part.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");  // nothing here draws around the renderer's back
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (NoDisplaySet()) {
    if (!headless)
      return Fail(options,
                  "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a "
                  "desktop session, or pass --screenshot FILE to render without one");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);  // frames need no display
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::string why = SDL_GetError();
    if (!headless)
      return Fail(options, "no display to open the window on (" + why +
                               "); start it from a desktop session, or pass --screenshot FILE to render without one");
    // Frames and screenshots need no display: draw them off screen.
    engine::Log::Info("No display (" + why + "); drawing off screen");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      return Fail(options, std::string("cannot start the video system: ") + SDL_GetError());
  }
  sdl.video = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!headless && InvisibleDriver(driver))
    return Fail(options, std::string("no display: the video driver is '") + (driver ? driver : "none") +
                             "', so the window could not be seen; pass --screenshot FILE or --frames N to run "
                             "without one");
  if (TTF_Init() != 0) return Fail(options, std::string("cannot start the font system: ") + TTF_GetError());
  sdl.ttf = true;
  sdl.image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

  // A window that is seen must fit its display, also when it runs a fixed number of frames;
  // drawn off screen it has no display to fit.
  int width = options.width, height = options.height;
  SDL_Rect usable{};
  if (!InvisibleDriver(driver) && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    if (options.sizeGiven && (width > usable.w || height > usable.h))
      return Fail(options, "the window " + std::to_string(width) + "x" + std::to_string(height) +
                               " is larger than the display (" + std::to_string(usable.w) + "x" +
                               std::to_string(usable.h) + "); pick a smaller --size");
    if (!options.sizeGiven && (width > usable.w || height > usable.h)) {
      // The default portrait window shrinks to fit, keeping its shape.
      float k = std::min(static_cast<float>(usable.w) / width, static_cast<float>(usable.h) / height);
      width = std::max(90, static_cast<int>(width * k));
      height = std::max(160, static_cast<int>(height * k));
    }
  }
  sdl.window = SDL_CreateWindow("Vask - Offline Card Game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window)
    return Fail(options, "cannot open a " + std::to_string(width) + "x" + std::to_string(height) +
                             " window: " + SDL_GetError());
  if (NoGraphicsDevice()) {
    engine::Log::Info("Window: no graphics device; using the software renderer");
  } else {
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (sdl.renderer && RasterizesOnTheCpu(sdl.renderer)) {
    // OpenGL drawn by the processor does SDL's software renderer's work at a higher cost, and
    // cannot show just the part of a frame that changed: use the software renderer instead.
    engine::Log::Info("Window: OpenGL is drawn by the processor here; using the software renderer");
    SDL_DestroyRenderer(sdl.renderer);
    sdl.renderer = nullptr;
  }
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl.renderer) return Fail(options, std::string("cannot draw into the window: ") + SDL_GetError());
  SDL_Window* window = sdl.window;
  SDL_Renderer* renderer = sdl.renderer;
  {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    engine::Log::Info(std::string("Window: ") + std::to_string(width) + "x" + std::to_string(height) + ", drawn at " +
                      std::to_string(ow) + "x" + std::to_string(oh) + " by the " + (info.name ? info.name : "?") +
                      " renderer on " + (driver ? driver : "?") +
                      ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync on" : ", vsync off") +
                      "; frames capped at 60 a second");
  }
  if (options.seed) {
    engine::Random::Seed(*options.seed);
    engine::Log::Info("Random source seeded with " + std::to_string(*options.seed));
  }

  int exitCode = 0;
  {
    engine::WorldOptions worldOptions;
    // A folder the player may not write: the saved game is read and played from, never written.
    // A full disk may have room again later: the store reads what it can and tries at every save.
    worldOptions.storeReadOnly = !saveProblem.empty() && !diskFull;
    engine::World world(worldOptions);
    if (const auto& movedTo = world.store().MovedAsideTo()) {
      engine::Log::Warning("The saved game could not be read; it was moved to " + movedTo->string() +
                           " and a new game starts");
      if (!options.logStderr)
        std::cerr << "vask: the saved game could not be read; it was moved to " << movedTo->string()
                  << " and a new game starts\n";
    }
    // Frames and screenshots are silent (and need no sound device). The sound card opens just
    // after the first frame is shown (it can take tens of milliseconds); what is playing by
    // then is picked up by the next frame's mix.
    std::shared_ptr<SdlAudio> audio;
    bool audioToOpen = !headless;
    SdlRenderer drawer(renderer);
    FrameCanvas picture(window, renderer);
    SdlInput input(world, drawer);
    UpdateScreenFacts(window, renderer);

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
  TablePlayer::Autoplay = false;
  engine::Log::Info("Vask closed");
  return exitCode;
}

}  // namespace app
