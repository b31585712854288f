#include "app/SdlSession.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/WindowPlace.h"
#include "engine/Log.h"

namespace app {

namespace {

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

}  // namespace

SdlSession::~SdlSession() {
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (image) IMG_Quit();
  if (ttf) TTF_Quit();
  if (video) SDL_Quit();
}

std::string SdlSession::Open(const AppOptions& options, bool headless) {
  // With the software renderer, the window's pixels go straight to the display (not through an
  // OpenGL texture), so a frame that redrew a small part sends only that part.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");  // nothing here draws around the renderer's back
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // What a person without a display can do instead.
  const std::string noDisplayAdvice =
      "; start it from a desktop session, or pass --screenshot FILE to render without one";
  if (NoDisplaySet()) {
    if (!headless)
      return "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)" + noDisplayAdvice;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);  // frames need no display
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::string why = SDL_GetError();
    if (!headless) return "no display to open the window on (" + why + ")" + noDisplayAdvice;
    // Frames and screenshots need no display: draw them off screen.
    engine::Log::Info("No display (" + why + "); drawing off screen");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      return std::string("cannot start the video system: ") + SDL_GetError();
  }
  video = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!headless && InvisibleDriver(driver))
    return std::string("no display: the video driver is '") + (driver ? driver : "none") +
           "', so the window could not be seen; pass --screenshot FILE or --frames N to run without one";
  if (TTF_Init() != 0) return std::string("cannot start the font system: ") + TTF_GetError();
  ttf = true;
  image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

  // A window that is seen must fit its display, also when it runs a fixed number of frames;
  // drawn off screen it has no display to fit.
  int width = options.width, height = options.height;
  SDL_Rect usable{};
  if (!InvisibleDriver(driver) && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    if (options.sizeGiven && (width > usable.w || height > usable.h))
      return "the window " + std::to_string(width) + "x" + std::to_string(height) + " is larger than the display (" +
             std::to_string(usable.w) + "x" + std::to_string(usable.h) + "); pick a smaller --size";
    if (!options.sizeGiven && (width > usable.w || height > usable.h)) {
      // The default portrait window shrinks to fit, keeping its shape.
      float k = std::min(static_cast<float>(usable.w) / width, static_cast<float>(usable.h) / height);
      width = std::max(90, static_cast<int>(width * k));
      height = std::max(160, static_cast<int>(height * k));
    }
  }
  // A window seen on a display opens where it was last time, if that still fits a display
  // (a size asked for on the command line wins).
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (!headless && !options.sizeGiven && !InvisibleDriver(driver)) {
    if (auto place = ReadWindowPlace(WindowPlaceFile())) {
      if (FitsOneOf(*place, UsableDisplayAreas())) {
        x = place->x, y = place->y, width = place->width, height = place->height;
      } else {
        engine::Log::Info(
            "Window: the place kept from last time no longer fits a display; the window opens at its "
            "default place");
      }
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow("Vask - Offline Card Game", x, y, width, height, flags);
  if (!window)
    return "cannot open a " + std::to_string(width) + "x" + std::to_string(height) + " window: " + SDL_GetError();
  if (NoGraphicsDevice()) {
    engine::Log::Info("Window: no graphics device; using the software renderer");
  } else {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (renderer && RasterizesOnTheCpu(renderer)) {
    // OpenGL drawn by the processor does SDL's software renderer's work at a higher cost, and
    // cannot show just the part of a frame that changed: use the software renderer instead.
    engine::Log::Info("Window: OpenGL is drawn by the processor here; using the software renderer");
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return std::string("cannot draw into the window: ") + SDL_GetError();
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
  return {};
}

}  // namespace app
