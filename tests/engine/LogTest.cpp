// The developer log file: one line per entry whatever the text holds, and a
// capped size with one previous file kept.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Points the log at a fresh file for one test and puts the suite's file back after.
class LogFileTest : public testing::Test {
 protected:
  void SetUp() override {
    file = testing_support::FreshDirectory("log") / "vask.log";
    engine::Log::SetFile(file);
  }
  void TearDown() override {
    engine::Log::SetMaxFileBytes(engine::Log::DefaultMaxFileBytes);
    engine::Log::SetFile(engine::Paths::DataDirectory() / "log.txt");
  }
  std::filesystem::path file;
};

}  // namespace

TEST(LogEscape, ControlsBreaksAndBadBytesAreEscaped) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"plain text, caf\xC3\xA9 \xE2\x99\xA5", "plain text, caf\xC3\xA9 \xE2\x99\xA5"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {"back\\slash", "back\\\\slash"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"\x1B[31mred\x7F", "\\x1B[31mred\\x7F"},
      {"c1 \xC2\x9B"
       "31m",
       "c1 \\u009B31m"},
      {"sep \xE2\x80\xA8 \xE2\x80\xA9", "sep \\u2028 \\u2029"},
      {"bad \xFF\xC3", "bad \\xFF\\xC3"},
      // Format characters would turn or hide the text around them in a viewer.
      {"Bob\xE2\x80\xAE"
       "evil",
       "Bob\\u202Eevil"},
      {"zero\xE2\x80\x8Bwidth\xEF\xBB\xBF", "zero\\u200Bwidth\\uFEFF"},
      {"soft\xC2\xAD"
       "hyphen \xE2\x81\xA6isolate",
       "soft\\u00ADhyphen \\u2066isolate"},
      {"tag \xF3\xA0\x80\x81", "tag \\U000E0001"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Log::Escape(c.in), c.out) << c.out;
}

TEST_F(LogFileTest, AValueCannotForgeALine) {
  engine::Log::Info("Player name: Bob\n2026-01-01 00:00:00 [ERROR] Store corrupt");
  engine::Log::Warning("second");
  auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("[INFO] Player name: Bob\\n2026-01-01 00:00:00 [ERROR] Store corrupt"), std::string::npos);
  EXPECT_NE(lines[1].find("[WARN] second"), std::string::npos);
  // The memory tail keeps the text as it was given.
  EXPECT_TRUE(engine::Log::Contains("Bob\n2026"));
}

TEST_F(LogFileTest, RotatesKeepingOnePreviousFile) {
  const uint64_t cap = 4096;
  engine::Log::SetMaxFileBytes(cap);
  const std::string filler(100, 'x');
  for (int i = 0; i < 200; ++i) engine::Log::Info("line " + std::to_string(i) + " " + filler);
  std::filesystem::path previous = file;
  previous += ".1";
  ASSERT_TRUE(std::filesystem::exists(previous));
  EXPECT_LE(std::filesystem::file_size(file), cap);
  EXPECT_LE(std::filesystem::file_size(previous), cap);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
  // The newest line is in the current file, and the previous file ends where it starts.
  auto current = ReadLines(file), older = ReadLines(previous);
  ASSERT_FALSE(current.empty());
  ASSERT_FALSE(older.empty());
  EXPECT_NE(current.back().find("line 199 "), std::string::npos);
  auto number = [](const std::string& line) { return std::stoi(line.substr(line.find("line ") + 5)); };
  EXPECT_EQ(number(older.back()) + 1, number(current.front()));

  // An oversized file from an earlier run is rotated when the log opens it.
  engine::Log::SetFile({});
  std::filesystem::remove(previous);
  { std::ofstream(file, std::ios::app) << std::string(cap, 'y') << "\n"; }
  engine::Log::SetFile(file);
  engine::Log::Info("fresh start");
  EXPECT_TRUE(std::filesystem::exists(previous));
  auto fresh = ReadLines(file);
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_NE(fresh[0].find("fresh start"), std::string::npos);
}

// A write the disk cuts short (here the file-size limit, as a full disk would) leaves no
// part of the line behind, and the lines after it are written whole once there is room.
TEST_F(LogFileTest, AWriteCutShortLeavesNoPartOfTheLine) {
  engine::Log::Info("before the disk filled");
  const auto sizeBefore = std::filesystem::file_size(file);
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    rlimit tight = limit;
    tight.rlim_cur = sizeBefore + 40;
    if (setrlimit(RLIMIT_FSIZE, &tight) != 0) _exit(3);
    engine::Log::Info("lost line " + std::string(200, 'x'));
    engine::Log::Info("lost too");
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
    engine::Log::Info("after the disk was freed");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

  auto lines = ReadLines(file);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines.front().find("[INFO] before the disk filled"), std::string::npos) << lines.front();
  EXPECT_NE(lines.back().find("[INFO] after the disk was freed"), std::string::npos) << lines.back();
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("lost"), std::string::npos) << line;
    EXPECT_EQ(line.find(" ["), 19u) << "not a whole line: " << line;
  }
  // The gap is owned up to.
  bool told = false;
  for (const std::string& line : lines) told = told || line.find("2 lines could not be written") != std::string::npos;
  EXPECT_TRUE(told);
}
