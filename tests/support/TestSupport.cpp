#include "support/TestSupport.h"

#include <atomic>
#include <string>

#include "engine/Paths.h"

namespace testing_support {

std::filesystem::path FreshDirectory(const std::string& label) {
  static std::atomic<int> counter{0};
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

}  // namespace testing_support
