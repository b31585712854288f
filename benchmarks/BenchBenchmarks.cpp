// The self-play bench's speed: games per second of the bench as it runs from
// the command line (knock mode, LaunchCount 6, the scene loaded again for
// every game, the text log written), in one process and split over worker
// processes, the text log's write path on its own, the memory a long run
// holds, and the level-against-level table of the game's own bots.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/BenchCommand.h"
#include "bench/BenchRun.h"
#include "bench/BenchWorkers.h"
#include "bench/LevelTable.h"

namespace {

namespace fs = std::filesystem;

// A folder of this run's own, removed when the benchmarks end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "vask-bench-benchmark-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!_path.empty()) fs::remove_all(_path, ec);
  }
  const fs::path& path() const { return _path; }

 private:
  fs::path _path;
};

fs::path Scratch() {
  static const ScratchFolder folder;
  return folder.path().empty() ? fs::temp_directory_path() : folder.path();
}

AI::BenchOptions KnockRun(long long games, uint64_t seed) {
  AI::BenchOptions o;
  o.games = games;
  o.seed = seed;
  o.mode = GameType::Knock;
  o.launchCount = 6;
  o.folder = Scratch();
  o.logName = "Benchmark";
  return o;
}

// Resident memory now, in kB (Linux).
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// One process: games per second (items per second).
void Bench_GamesOneProcess(benchmark::State& state) {
  uint64_t seed = 1;
  long long games = 0;
  for (auto _ : state) {
    const AI::BenchTotals totals = AI::BenchRun::Play(KnockRun(state.range(0), seed++));
    games += totals.games;
  }
  state.SetItemsProcessed(games);
  fs::remove_all(Scratch() / "Logs");
}
BENCHMARK(Bench_GamesOneProcess)->Arg(20000)->Unit(benchmark::kMillisecond);

// The command with N worker processes, wall time: compare items per second
// with the single worker for the speed-up.
void Bench_GamesWorkers(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  const long long games = 40000LL * jobs;
  uint64_t seed = 1;
  for (auto _ : state) {
    std::ostringstream out, err;
    const std::vector<std::string> args = {
        "--games", std::to_string(games),  "--jobs",         std::to_string(jobs),
        "--seed",  std::to_string(seed++), "--launch-count", "6",
        "--out",   Scratch().string(),     "--data-dir",     (Scratch() / "record").string()};
    if (AI::BenchCommand::Run(args, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
  state.SetItemsProcessed(state.iterations() * games);
  fs::remove_all(Scratch() / "Logs");
}
BENCHMARK(Bench_GamesWorkers)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The text log's write path alone, with N workers: a million games' worth of
// lines (the six lines of a game each time) handed over with no game played
// and written in place, block after block (bytes per second). With no games
// to play every worker writes at the same moment, the worst case; in a run
// the writes spread out over the games.
void Bench_TextLogInPlace(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  const long long games = 1'000'000;
  const std::string game =
      "game123456_start    \nBot1 AgentType Easy  \nBot2 AgentType Hard  \nBot3 AgentType Expert  \n"
      "Bot1 Easy win  \ngame_end    \n";
  const fs::path log = Scratch() / "InPlace.txt";
  for (auto _ : state) {
    fs::remove(log);
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT, 0644);
    AI::BenchWorkers::Options o;
    o.games = games;
    o.jobs = jobs;
    o.blockGames = AI::BenchWorkers::BlockGames(games, jobs, 8192);
    o.textLog = fd;
    o.textLogName = log.string();
    const auto result = AI::BenchWorkers::Run(
        o,
        [&](const AI::GameBlock& block, std::string* text, const std::function<void(long long)>& progress) {
          for (long long g = 0; g < block.count; ++g) text->append(game);
          progress(block.count);
        },
        [] { return std::string(); }, nullptr);
    close(fd);
    if (result.outcome != AI::BenchWorkers::Outcome::Done) state.SkipWithError("the workers did not finish");
  }
  state.SetBytesProcessed(state.iterations() * games * static_cast<long long>(game.size()));
  fs::remove(log);
}
BENCHMARK(Bench_TextLogInPlace)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// A long run in one process: resident memory after the first 20,000 games and
// after all of them (counters in kB), so growth per game shows.
void Bench_MemoryOverALongRun(benchmark::State& state) {
  long before = 0, after = 0;
  for (auto _ : state) {
    AI::BenchRun::Play(KnockRun(20000, 7));
    before = ResidentKiB();
    AI::BenchRun::Play(KnockRun(state.range(0), 8));
    after = ResidentKiB();
  }
  state.counters["rss_kB_after_20k"] = static_cast<double>(before);
  state.counters["rss_kB_after_run"] = static_cast<double>(after);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  fs::remove_all(Scratch() / "Logs");
}
BENCHMARK(Bench_MemoryOverALongRun)->Arg(500000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The game's own bots at one table (Medium, Hard, Expert), experience count 6.
void Bench_LevelTableGames(benchmark::State& state) {
  AI::LevelTableOptions o;
  o.levels = {AgentType::Medium, AgentType::Hard, AgentType::Expert};
  o.games = state.range(0);
  long long games = 0;
  for (auto _ : state) {
    games += AI::LevelTable::Play(o).games;
    ++o.seed;
  }
  state.SetItemsProcessed(games);
}
BENCHMARK(Bench_LevelTableGames)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
