// The worker processes of the command: the blocks of a run land in the text
// log in game order whatever order the workers finish them in, after what the
// log held before, and a failed write stops the run with its reason once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/BenchWorkers.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every game writes its number; a block takes a few milliseconds more or less
// and the first one longer, so the workers finish their blocks out of order
// and some play far ahead of the first block's place.
void PlayNumbers(const AI::GameBlock& block, std::string* text, const std::function<void(long long)>& progress) {
  std::this_thread::sleep_for(std::chrono::milliseconds(block.first == 0 ? 40 : block.first * 7919 % 5));
  for (long long game = block.first; game < block.first + block.count; ++game) {
    if (text) *text += "game " + std::to_string(game) + "\n";
    progress(game - block.first + 1);
  }
}

TEST(BenchWorkers, BlocksLandInGameOrderAfterWhatTheLogHeld) {
  const struct {
    long long games;
    int jobs;
    long long blockGames;
  } cases[] = {
      {1, 1, 1}, {100, 1, 7}, {100, 3, 7}, {1000, 4, 13}, {64, 8, 8}, {10, 8, 2},
  };
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.games) + " games, " + std::to_string(c.jobs) + " workers, blocks of " +
                              std::to_string(c.blockGames);
    const fs::path log = testing_support::FreshDirectory("workers") / "Run.txt";
    std::ofstream(log) << "before\n";
    const int fd = open(log.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    AI::BenchWorkers::Options o;
    o.games = c.games;
    o.jobs = c.jobs;
    o.blockGames = c.blockGames;
    o.textLog = fd;
    o.textLogBase = 7;
    o.textLogName = log.string();
    long long played = 0;
    const AI::BenchWorkers::Result r = AI::BenchWorkers::Run(
        o, PlayNumbers, [] { return std::string("handed back"); }, [&](long long done) { played = done; });
    close(fd);
    EXPECT_EQ(r.outcome, AI::BenchWorkers::Outcome::Done) << label;
    const long long blocks = (c.games + c.blockGames - 1) / c.blockGames;
    EXPECT_EQ(static_cast<long long>(r.totals.size()), std::min<long long>(c.jobs, blocks)) << label;
    for (const std::string& t : r.totals) EXPECT_EQ(t, "handed back") << label;
    EXPECT_EQ(played, c.games) << label;
    std::string expected = "before\n";
    for (long long game = 0; game < c.games; ++game) expected += "game " + std::to_string(game) + "\n";
    EXPECT_TRUE(ReadText(log) == expected) << label;
  }
}

TEST(BenchWorkers, AFailedWriteEndsTheRunWithItsReasonOnce) {
  const int fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  AI::BenchWorkers::Options o;
  o.games = 60;
  o.jobs = 4;
  o.blockGames = 5;
  o.textLog = fd;
  o.textLogName = "the-log";
  const AI::BenchWorkers::Result r = AI::BenchWorkers::Run(
      o, PlayNumbers, [] { return std::string(); }, nullptr);
  close(fd);
  EXPECT_EQ(r.outcome, AI::BenchWorkers::Outcome::Failed);
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_EQ(r.problems[0], "cannot write the text log the-log: No space left on device");
}

TEST(BenchWorkers, BlocksShareTheGamesOutEvenly) {
  const struct {
    long long games;
    int jobs;
    long long maxBlockGames;
    long long blockGames;
  } cases[] = {
      {1'000'000, 8, 8192, 3907},             // 32 blocks a worker
      {1'000'000'000'000, 1024, 8192, 8192},  // never more than the most
      {10'000, 8, 8192, 64},                  // never fewer than 64 games...
      {100, 3, 8192, 34},                     // ... unless a worker has fewer
      {5, 8, 8192, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AI::BenchWorkers::BlockGames(c.games, c.jobs, c.maxBlockGames), c.blockGames)
        << c.games << " games over " << c.jobs;
}

}  // namespace
