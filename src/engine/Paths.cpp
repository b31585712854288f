#include "engine/Paths.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace engine {

namespace {
std::mutex g_mutex;
std::optional<std::filesystem::path> g_override;

// Relative XDG or HOME values are ignored (they would move with the working folder).
std::filesystem::path FromEnvironment() {
  auto absolute = [](const char* value) { return value && *value && std::filesystem::path(value).is_absolute(); };
  if (const char* dir = std::getenv("VASK_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); absolute(xdg)) return std::filesystem::path(xdg) / "vask";
  if (const char* home = std::getenv("HOME"); absolute(home))
    return std::filesystem::path(home) / ".local" / "share" / "vask";
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);  // may be gone
  return (ec ? std::filesystem::temp_directory_path(ec) : cwd) / "vask-data";
}
}  // namespace

std::filesystem::path Paths::DataDirectory() {
  std::filesystem::path dir;
  {
    std::lock_guard lock(g_mutex);
    dir = g_override ? *g_override : FromEnvironment();
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

void Paths::SetDataDirectory(const std::filesystem::path& dir) {
  std::lock_guard lock(g_mutex);
  g_override = dir;
}

void Paths::ClearOverride() {
  std::lock_guard lock(g_mutex);
  g_override.reset();
}

}  // namespace engine
