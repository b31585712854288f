#pragma once
// Plays the games of one vask-bench command in worker processes. The run is
// cut into blocks of consecutive games, and each worker takes the next block
// nobody has taken, so a worker that gets less of the machine plays fewer.
// When the run keeps a text log, each block's lines go straight to their
// place in it: a block starts where the block before it ends, which is known
// as soon as that one has been played, so the workers write side by side and
// no line is copied a second time; a worker goes on playing while its blocks
// wait for their place. Nothing goes through a scratch folder: progress,
// totals and failures come back through shared memory.
//
// Workers die with the command (PR_SET_PDEATHSIG); a SIGINT or SIGTERM to the
// command (StopSignals) stops every worker and the run ends as Stopped.

#include <functional>
#include <string>
#include <vector>

namespace AI {

// Games [first, first + count) of a run.
struct GameBlock {
  long long first = 0;
  long long count = 0;
};

class BenchWorkers {
 public:
  enum class Outcome { Done, Failed, Stopped };
  struct Result {
    Outcome outcome = Outcome::Done;
    int workers = 0;                    // processes started
    std::vector<std::string> totals;    // Done: each worker's TotalsFn text
    std::vector<std::string> problems;  // Failed: each different failure once
    int signal = 0;                     // Stopped: the signal
  };

  // Plays a block, appending its text-log lines to `text` when the run keeps
  // one; `progress` hears the games of the block played so far.
  using PlayFn =
      std::function<void(const GameBlock& block, std::string* text, const std::function<void(long long)>& progress)>;
  // What a worker hands back once all its blocks are played.
  using TotalsFn = std::function<std::string()>;

  struct Options {
    long long games = 0;
    int jobs = 1;
    long long blockGames = 1;   // see BlockGames
    int textLog = -1;           // a descriptor open for writing, or -1 for a run without text
    long long textLogBase = 0;  // where the run's text starts in it
    std::string textLogName;    // for messages
  };

  // Plays the run; `progress` (in this process) hears the games played by
  // all workers so far.
  static Result Run(const Options& options, const PlayFn& play, const TotalsFn& totals,
                    const std::function<void(long long)>& progress);

  // Games per block: some BlocksPerWorker blocks for each of `jobs` workers,
  // so that they all end at nearly the same time, but no fewer than
  // MinBlockGames (when there are as many) and no more than `maxBlockGames`.
  static long long BlockGames(long long games, int jobs, long long maxBlockGames);
  static constexpr long long BlocksPerWorker = 32;
  static constexpr long long MinBlockGames = 64;

  // Writes all of `data` at byte `at` of `fd`: empty, or what went wrong.
  static std::string WriteAt(int fd, const std::string& data, long long at);
  // "SIGTERM" and the like.
  static std::string SignalName(int signal);
};

// While one lives, SIGINT and SIGTERM are caught instead of ending the
// process; the command's workers and its caller look at Caught().
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  // The signal caught, or 0.
  static int Caught();
  // The dispositions before this one, for a worker process.
  static void Restore();
};

}  // namespace AI
