/*
 * Chooses the data directory and tests whether it can really be written to. An override set for
 * the process wins over the environment, which is read again on each lookup without one. The mutex
 * guards only the override, and file system work runs after it is released.
 */
#include "engine/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
  // Taken as given, even when relative, unlike the two variables below.
  if (const char* dir = std::getenv("VASK_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); absolute(xdg)) return std::filesystem::path(xdg) / "vask";
  if (const char* home = std::getenv("HOME"); absolute(home))
    return std::filesystem::path(home) / ".local" / "share" / "vask";
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);  // may be gone
  // The last resort is a folder under the working directory, or under the temporary directory if
  // the working one cannot be read.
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
  // With an error code a failure does not throw, and the path is returned either way;
  // DataDirectoryProblem reports the reason.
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

namespace {
bool NoOneMayWrite(std::filesystem::perms p) {
  using std::filesystem::perms;
  // True for mode 0444, false for 0644. The bits are tested as well as real access because root
  // can write despite them.
  return (p & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}
}  // namespace

std::string Paths::DataDirectoryProblem(const std::string& storeFileName, bool* diskFull) {
  if (diskFull) *diskFull = false;
  namespace fs = std::filesystem;
  fs::path dir;
  {
    std::lock_guard lock(g_mutex);
    // Resolved here rather than through DataDirectory, which would create the folder and drop the
    // error.
    dir = g_override ? *g_override : FromEnvironment();
  }
  std::error_code ec;
  fs::file_status status = fs::status(dir, ec);
  if (fs::exists(status) && !fs::is_directory(status)) return dir.string() + " is not a directory";
  if (!fs::exists(status)) {
    fs::create_directories(dir, ec);
    if (ec) return "cannot create " + dir.string() + ": " + ec.message();
  }
  status = fs::status(dir, ec);
  if (ec || NoOneMayWrite(status.permissions())) return dir.string() + " is not writable";
  // The process id keeps two running processes from sharing a probe file.
  fs::path probe = dir / (".write-test-" + std::to_string(::getpid()));
  {
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int why = fd < 0 ? errno : 0;
    if (fd >= 0) {
      // A short write need not set errno, so it is cleared first and EIO stands in.
      errno = 0;
      if (::write(fd, "ok", 2) != 2) why = errno ? errno : EIO;
      ::close(fd);
    }
    fs::remove(probe, ec);
    if (why == ENOSPC || why == EDQUOT) {
      if (diskFull) *diskFull = true;
      return dir.string() + " has no room left (the disk is full)";
    }
    if (why != 0) return dir.string() + " is not writable";
  }
  if (!storeFileName.empty()) {
    fs::path store = dir / storeFileName;
    fs::file_status s = fs::status(store, ec);
    // A store that does not exist yet is no problem.
    if (fs::exists(s)) {
      if (!fs::is_regular_file(s)) return store.string() + " is not a file";
      if (NoOneMayWrite(s.permissions()) || ::access(store.c_str(), W_OK) != 0) return store.string() + " is read-only";
    }
  }
  return {};
}

}  // namespace engine
