// Test entry point: every run gets its own temporary data directory, and
// class-wide state is reset before each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/StaticState.h"

namespace {

class ResetStaticState : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    engine::StaticState::ResetAll();
    engine::Log::ClearMemory();
  }
};

std::filesystem::path MakeDataRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vask-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  auto root = MakeDataRoot();
  setenv("VASK_DATA_DIR", root.c_str(), 1);  // also seen by child processes
  engine::Paths::SetDataDirectory(root);
  engine::Log::SetFile(root / "log.txt");
  testing::UnitTest::GetInstance()->listeners().Append(new ResetStaticState);
  int rc = RUN_ALL_TESTS();
  engine::Log::SetFile({});
  if (!std::getenv("VASK_KEEP_TEST_DATA")) {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  return rc;
}
