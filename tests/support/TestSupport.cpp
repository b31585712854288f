/*
 * Gives the suites unique scratch folders, worlds that do not use the data directory store, and
 * case names built from free text.
 */
#include "support/TestSupport.h"

#include <atomic>
#include <string>

#include "engine/Paths.h"

namespace testing_support {

std::filesystem::path FreshDirectory(const std::string& label) {
  static std::atomic<int> counter{0};
  // The counter keeps folders apart even when a label repeats within the run.
  auto dir = engine::Paths::DataDirectory() / ("t-" + label + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::unique_ptr<engine::World> MakeWorld() {
  engine::WorldOptions options;
  options.useDataDirectoryStore = false;
  return std::make_unique<engine::World>(options);
}

std::string CaseName(std::string_view words) {
  std::string name;
  bool wordStart = true;
  for (char c : words) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9')) {
      wordStart = true;
      continue;
    }
    // Only a lower-case first letter changes: "2nd place" becomes "2ndPlace".
    name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    wordStart = false;
  }
  return name;
}

}  // namespace testing_support
