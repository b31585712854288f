// vask-icons OUT_DIR NAME SIZE...: draws the game's icon at each size and
// writes OUT_DIR/<SIZE>x<SIZE>/apps/NAME.png, the icon theme's layout. Run by
// the build; one "vask-icons: ..." line and exit code 1 when a file cannot be
// written, 2 for a command line it cannot read.

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "AppIcon.h"

namespace {

constexpr int LargestSize = 4096;

std::string WritePng(const engine::Image& image, const std::filesystem::path& file) {
  // The image's pixels are straight-alpha R, G, B, A bytes: SDL's ABGR8888.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width, image.height, 32,
                                         image.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return SDL_GetError();
  std::string error;
  if (IMG_SavePNG(surface, file.c_str()) != 0) error = IMG_GetError();
  SDL_FreeSurface(surface);
  return error;
}

bool ReadSize(std::string_view text, int& size) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
  return ec == std::errc() && end == text.data() + text.size() && size >= 1 && size <= LargestSize;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: vask-icons OUT_DIR NAME SIZE...\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argv[2];
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i) {
    int size = 0;
    if (!ReadSize(argv[i], size)) {
      std::fprintf(stderr, "vask-icons: %s is not a size from 1 to %d\n", argv[i], LargestSize);
      return 2;
    }
    sizes.push_back(size);
  }
  IMG_Init(IMG_INIT_PNG);
  int status = 0;
  for (int size : sizes) {
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = out / square / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / (name + ".png");
    std::string error = ec ? ec.message() : WritePng(AppIcon::Draw(size), file);
    if (!error.empty()) {
      std::fprintf(stderr, "vask-icons: cannot write %s: %s\n", file.c_str(), error.c_str());
      status = 1;
    }
  }
  IMG_Quit();
  return status;
}
