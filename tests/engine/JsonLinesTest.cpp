// The JSON-lines files the engine appends to (analytics events, review steps):
// each line is stamped in UTC and kept after the ones before it, and a file
// that cannot be written costs its writer one log line, never the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "engine/Analytics.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Review.h"
#include "support/TestSupport.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(JsonLines, LinesAreAppendedInOrderAndStampedInUtcToTheMillisecond) {
  const std::filesystem::path file = testing_support::FreshDirectory("jsonlines") / "steps.jsonl";
  EXPECT_TRUE(engine::AppendJsonLine(file, "{\"step\":1}\n"));
  EXPECT_TRUE(engine::AppendJsonLine(file, "{\"step\":2}\n"));
  EXPECT_EQ(ReadAll(file), "{\"step\":1}\n{\"step\":2}\n");
  EXPECT_TRUE(std::regex_match(engine::JsonTimestamp(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
      << engine::JsonTimestamp();
}

TEST(JsonLines, AnUnwritableFileCostsItsWriterOneLogLine) {
  struct Case {
    const char* writer;
    std::function<std::filesystem::path()> file;
    std::function<void()> write;
    engine::LogLevel level;
    std::string message;  // followed by the file's path
  };
  const Case cases[] = {
      {"Analytics", engine::Analytics::LogFile, [] { engine::Analytics::LogEvent("round_end"); },
       engine::LogLevel::Error, "Analytics: cannot write to "},
      {"Review", engine::Review::LogFile, [] { engine::Review::RequestReviewFlow(); }, engine::LogLevel::Warning,
       "Review: cannot write "},
  };
  const std::filesystem::path saved = engine::Paths::DataDirectory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writer);
    engine::Paths::SetDataDirectory(testing_support::FreshDirectory(std::string("unwritable-") + c.writer));
    const std::filesystem::path file = c.file();
    std::filesystem::create_directories(file);  // a folder where the file should be
    engine::Log::ClearMemory();
    c.write();
    auto lines = engine::Log::Lines(c.level);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.message + file.string());
  }
  engine::Paths::SetDataDirectory(saved);
}

// The events file keeps to its size as the log does: past the cap it becomes
// "analytics.jsonl.1" (replacing the one before), and every line of both is a whole event.
TEST(JsonLines, TheAnalyticsFileIsRotatedKeepingOnePreviousFile) {
  const std::filesystem::path saved = engine::Paths::DataDirectory();
  engine::Paths::SetDataDirectory(testing_support::FreshDirectory("analytics-rotation"));
  const uint64_t cap = 4096;
  engine::Analytics::SetMaxFileBytes(cap);
  for (int i = 0; i < 300; ++i) engine::Analytics::LogEvent("complete_round", "round", i);

  const std::filesystem::path current = engine::Analytics::LogFile();
  const std::filesystem::path previous = current.string() + ".1";
  ASSERT_TRUE(std::filesystem::exists(previous));
  EXPECT_FALSE(std::filesystem::exists(current.string() + ".2"));
  EXPECT_LE(std::filesystem::file_size(current), cap);
  EXPECT_LE(std::filesystem::file_size(previous), cap);
  auto rounds = [](const std::filesystem::path& file) {
    std::vector<double> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      auto event = engine::ParseJson(line);
      EXPECT_TRUE(event && event->Member("params")) << line;
      if (event && event->Member("params") && !event->Member("params")->items.empty())
        out.push_back(event->Member("params")->items[0].Member("value")->number);
    }
    return out;
  };
  auto older = rounds(previous), newer = rounds(current);
  ASSERT_FALSE(older.empty());
  ASSERT_FALSE(newer.empty());
  EXPECT_EQ(newer.back(), 299);
  EXPECT_EQ(older.back() + 1, newer.front());  // nothing lost at the turn
  engine::Paths::SetDataDirectory(saved);
}

}  // namespace
