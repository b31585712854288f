// The vask-bench command as a user meets it: options that would do nothing
// are refused.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchCommand.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Result {
  int code = 0;
  std::string out, err;
};

Result RunBench(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = AI::BenchCommand::Run(args, out, err);
  return {code, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(BenchCommand, RefusesOptionsThatWouldHaveNoEffect) {
  const fs::path out = testing_support::FreshDirectory("no-effect");
  const struct {
    std::vector<std::string> args;
    const char* named;  // the option the message names
  } cases[] = {
      {{"--levels", "1,3,4"}, "--levels"},
      {{"--level-count", "3"}, "--level-count"},
      {{"--table", "--log", "Run"}, "--log"},
      {{"--table", "--launch-count", "6"}, "--launch-count"},
      {{"--table", "--data-dir", (out / "record").string()}, "--data-dir"},
      {{"--table", "--out", (out / "table").string()}, "--out"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--games", "5"});
    if (args[0] != "--table") args.insert(args.end(), {"--out", (out / "bench").string(), "--data-dir", (out / "record").string()});
    const Result r = RunBench(args);
    EXPECT_EQ(r.code, 2) << c.named;
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  for (const char* unmade : {"bench", "record", "table"}) EXPECT_FALSE(fs::exists(out / unmade)) << unmade;

  const Result version = RunBench({"--version"});
  EXPECT_EQ(version.code, 0);
  ASSERT_EQ(Lines(version.out).size(), 1u) << version.out;
  EXPECT_EQ(version.out.rfind("vask-bench ", 0), 0u) << version.out;
  EXPECT_GT(version.out.size(), std::string("vask-bench \n").size());
}

}  // namespace
