#pragma once
// The screenshot of a run's last frame (--screenshot FILE): checked before
// the window opens, so a run does not end with nothing to show for it, and
// written as a PNG of the renderer's pixels.

#include <filesystem>
#include <string>

struct SDL_Renderer;

namespace app {

// Why a screenshot cannot be written to `file`, or empty.
std::string ScreenshotProblem(const std::filesystem::path& file);
// Writes what the renderer shows to `file`; returns why it could not, or empty.
std::string WriteScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace app
