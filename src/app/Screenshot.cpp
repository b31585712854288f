/*
 * Checks a target path from the file up to its folder, and separately copies the renderer's pixels
 * through a surface into a PNG. Both public functions answer with a message, and an empty one
 * means success.
 */
#include "app/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

namespace app {

namespace {

bool NoOneMayWrite(std::filesystem::perms p) {
  using std::filesystem::perms;
  // Looks at the permission bits themselves, because access() lets a privileged user write even
  // where no write bit is set.
  return (p & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

}  // namespace

std::string ScreenshotProblem(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A bare name such as shot.png has no parent path and belongs to the current directory.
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
  // The same format as the read below asks for, so the pixels arrive in the layout the surface
  // declares.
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

}  // namespace app
