/*
 * Carries the window's rectangle from one run to the next and tells where it can be shown. The
 * place travels as four integers on one text line; trouble in reading or writing it is logged and
 * returned, not thrown, so the caller can go on without a stored place. The other functions ask
 * SDL for window and display geometry or switch full screen, and need its video system running.
 */
#include "app/WindowPlace.h"

#include <SDL.h>

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "app/App.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace app {

namespace fs = std::filesystem;

fs::path WindowPlaceFile() { return engine::Paths::DataDirectory() / WindowPlaceFileName; }

std::optional<WindowPlace> ReadWindowPlace(const fs::path& file) {
  std::error_code ec;
  // A missing file gives no warning, since a first run has none; the error code form keeps the
  // check from throwing.
  if (!fs::exists(file, ec)) return std::nullopt;
  std::ifstream in(file);
  std::string line, rest;
  WindowPlace place;
  if (in && std::getline(in, line)) {
    std::istringstream fields(line);
    // Four integers and nothing more: the first `rest` catches a fifth word on the line, the
    // second any word on a later line. "-800 40 90 160" passes, as a display may lie left of the
    // main one, while a width of 89 does not.
    if (fields >> place.x >> place.y >> place.width >> place.height && !(fields >> rest) && !(in >> rest) &&
        place.width >= 90 && place.height >= 160 && place.width <= MaxWindowSide && place.height <= MaxWindowSide)
      return place;
  }
  engine::Log::Warning("Window: " + file.string() +
                       " could not be read as \"x y width height\"; the window opens at "
                       "its default place");
  return std::nullopt;
}

bool WriteWindowPlace(const fs::path& file, const WindowPlace& place) {
  // Written beside the file and moved over it, so a cut write leaves the old place whole.
  const fs::path part = file.string() + ".part";
  {
    std::ofstream out(part, std::ios::trunc);
    out << place.x << ' ' << place.y << ' ' << place.width << ' ' << place.height << '\n';
    out.flush();
    // The flush comes before this test because a full disk may show only when the buffer is
    // written out.
    if (!out) {
      engine::Log::Warning("Window: could not write " + part.string() + "; the window's place is not kept");
      std::error_code ec;
      fs::remove(part, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(part, file, ec);
  if (ec) {
    engine::Log::Warning("Window: could not write " + file.string() + " (" + ec.message() +
                         "); the window's place is not kept");
    fs::remove(part, ec);
    return false;
  }
  return true;
}

bool FitsOneOf(const WindowPlace& place, const std::vector<DisplayArea>& areas) {
  // Edges may touch: x 1000 with width 920 fits an area from 0 to 1920. A window spread over two
  // displays fits neither.
  for (const DisplayArea& a : areas)
    if (place.x >= a.x && place.y >= a.y && place.x + place.width <= a.x + a.width &&
        place.y + place.height <= a.y + a.height)
      return true;
  return false;
}

std::vector<DisplayArea> UsableDisplayAreas() {
  std::vector<DisplayArea> areas;
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect r{};
    // A display that cannot be queried is skipped; a negative count from SDL leaves the list
    // empty.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) areas.push_back({r.x, r.y, r.w, r.h});
  }
  return areas;
}

WindowPlace PlaceOf(SDL_Window* window) {
  WindowPlace place;
  SDL_GetWindowPosition(window, &place.x, &place.y);
  SDL_GetWindowSize(window, &place.width, &place.height);
  return place;
}

// The desktop kind of full screen includes this bit, so the test covers both kinds.
bool IsFullScreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

bool SetFullScreen(SDL_Window* window, bool on) {
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::Log::Warning(std::string("Window: full screen could not be turned ") + (on ? "on" : "off") + ": " +
                         SDL_GetError());
    return false;
  }
  engine::Log::Info(std::string("Window: full screen ") + (on ? "on" : "off"));
  return true;
}

}  // namespace app
