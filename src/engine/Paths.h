#pragma once
// Where the player's data lives: $VASK_DATA_DIR, else $XDG_DATA_HOME/vask,
// else ~/.local/share/vask. The directory is created on first use.

#include <filesystem>
#include <string>

namespace engine {

class Paths {
 public:
  static std::filesystem::path DataDirectory();
  // Overrides the directory for this process (the app's --data-dir flag, tests).
  static void SetDataDirectory(const std::filesystem::path& dir);
  static void ClearOverride();

  // Why the data directory cannot keep the player's progress, or empty when it
  // can: it is not a directory, cannot be created, is not writable (a write
  // probe fails or no one has write permission on it), its disk is full (the
  // probe finds no space left; `diskFull` is then set, as writing may work
  // again once there is room), or the named store file in it exists and is
  // marked read-only (no write permission for anyone).
  static std::string DataDirectoryProblem(const std::string& storeFileName = "store.db", bool* diskFull = nullptr);
};

}  // namespace engine
