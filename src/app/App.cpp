#include "app/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>

#include "app/SdlAudio.h"
#include "app/SdlInput.h"
#include "app/ReminderBanner.h"
#include "app/SdlRenderer.h"
#include "engine/Audio.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Rendering.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "menu/GameScenes.h"
#include "profile/ButtonController.h"

namespace app {

std::string UsageText() {
  return "Usage: vask [options]\n"
         "  --help                 show this help and quit\n"
         "  --version              show the version and quit\n"
         "  --data-dir DIR         keep saves and logs in DIR instead of the user's data directory\n"
         "  --screenshot FILE      run headless-sized frames, write the last one to FILE (PNG), quit\n"
         "  --frames N             frames to run before the screenshot (default 60)\n"
         "  --size WxH             window size in pixels (default 540x960)\n"
         "  --log-stderr           echo the developer log to stderr\n";
}

namespace {
bool ParseInt(const std::string& text, int& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}
bool g_logStderr = false;
}  // namespace

AppOptions ParseOptions(const std::vector<std::string>& args) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        o.error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--log-stderr") g_logStderr = true;
    else if (a == "--data-dir") {
      if (auto v = value("a directory")) o.dataDir = *v;
    } else if (a == "--screenshot") {
      if (auto v = value("a file name")) o.screenshot = *v;
    } else if (a == "--frames") {
      if (auto v = value("a number"); v && (!ParseInt(*v, o.frames) || o.frames < 1))
        o.error = "--frames needs a positive number";
    } else if (a == "--size") {
      auto v = value("WxH");
      size_t x = v ? v->find('x') : std::string::npos;
      if (v && (x == std::string::npos || !ParseInt(v->substr(0, x), o.width) ||
                !ParseInt(v->substr(x + 1), o.height) || o.width < 90 || o.height < 160))
        o.error = "--size needs WxH, at least 90x160";
    } else {
      o.error = "unknown option " + a;
    }
    if (!o.error.empty()) break;
  }
  if (o.screenshot && o.frames == 0) o.frames = 60;
  return o;
}

namespace {

bool WriteScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) == 0 &&
            IMG_SavePNG(surface, file.c_str()) == 0;
  if (!ok) engine::Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

struct SdlSession {
  bool video = false, ttf = false, image = false;
  ~SdlSession() {
    if (image) IMG_Quit();
    if (ttf) TTF_Quit();
    if (video) SDL_Quit();
  }
};

}  // namespace

int RunApp(const AppOptions& options) {
  if (options.dataDir) engine::Paths::SetDataDirectory(*options.dataDir);
  engine::Log::SetEchoToStderr(g_logStderr);
  engine::Log::SetFile(engine::Paths::DataDirectory() / "vask.log");
  engine::Log::Info("Vask " VASK_VERSION " starting; data in " + engine::Paths::DataDirectory().string());

  SdlSession sdl;
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
    return 1;
  }
  sdl.video = true;
  if (TTF_Init() != 0) {
    engine::Log::Error(std::string("Cannot start the font system: ") + TTF_GetError());
    return 1;
  }
  sdl.ttf = true;
  sdl.image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

  SDL_Window* window = SDL_CreateWindow("Vask - Offline Card Game", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    engine::Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    engine::Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return 1;
  }

  int exitCode = 0;
  {
    engine::World world;
    auto audio = SdlAudio::Open();
    if (audio) world.audio().SetBackend(audio);
    SdlRenderer drawer(renderer);
    SdlInput input(world, drawer);
    UpdateScreenFacts(window, renderer);

    RegisterGameScenes(world);
    world.LoadSceneNow(MainSceneName);
    ShowDueReminders(world);

    bool running = true;
    int frame = 0;
    auto last = std::chrono::steady_clock::now();
    while (running) {
      running = input.Poll(window, renderer);
      float dt = 1.0f / 60.0f;
      if (!options.screenshot) {
        auto now = std::chrono::steady_clock::now();
        dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.1f);
        last = now;
      }
      world.Tick(dt);
      drawer.Draw(engine::BuildDrawList(world));
      ++frame;
      if (options.screenshot && frame >= options.frames) {
        exitCode = WriteScreenshot(renderer, *options.screenshot) ? 0 : 1;
        running = false;
      }
      SDL_RenderPresent(renderer);
    }
    ButtonController::QuitDuringGame(world);
    world.store().Flush();
    world.audio().SetBackend(nullptr);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  engine::Log::Info("Vask closed");
  return exitCode;
}

}  // namespace app
