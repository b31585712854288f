#pragma once
// Where the player's data lives: $VASK_DATA_DIR, else $XDG_DATA_HOME/vask,
// else ~/.local/share/vask. The directory is created on first use.

#include <filesystem>

namespace engine {

class Paths {
 public:
  static std::filesystem::path DataDirectory();
  // Overrides the directory for this process (the app's --data-dir flag, tests).
  static void SetDataDirectory(const std::filesystem::path& dir);
  static void ClearOverride();
};

}  // namespace engine
