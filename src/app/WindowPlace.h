#pragma once
// Where the window was: its size and position as the game last left it,
// kept in a small text file of our own in the data directory ("window.txt",
// one line "x y width height" in screen pixels). The next run opens the
// window there when it still fits one of the displays; a file that cannot be
// read is ignored with a log line, and the window opens at its default place.
// Full screen is a state of the run (F11, --fullscreen), not of the file: the
// place kept is the window's last one outside full screen.

#include <filesystem>
#include <optional>
#include <vector>

struct SDL_Window;

namespace app {

struct WindowPlace {
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool operator==(const WindowPlace&) const = default;
};

// A display's usable area, in the same screen pixels.
struct DisplayArea {
  int x = 0, y = 0, width = 0, height = 0;
};

inline constexpr const char* WindowPlaceFileName = "window.txt";

// The file in the data directory.
std::filesystem::path WindowPlaceFile();
// The place in `file`; none when there is no file, or (with a warning in the
// log) when it is damaged.
std::optional<WindowPlace> ReadWindowPlace(const std::filesystem::path& file);
// Replaces the file whole; false (with a warning) when it cannot be written.
bool WriteWindowPlace(const std::filesystem::path& file, const WindowPlace& place);
// The whole window lies inside one of the areas.
bool FitsOneOf(const WindowPlace& place, const std::vector<DisplayArea>& areas);
// The usable areas of the displays SDL knows.
std::vector<DisplayArea> UsableDisplayAreas();
// The window's place now (its position and size in screen pixels).
WindowPlace PlaceOf(SDL_Window* window);
// Turns full screen (on the desktop's resolution) on or off; false when the window system refused.
bool SetFullScreen(SDL_Window* window, bool on);
bool IsFullScreen(SDL_Window* window);

}  // namespace app
