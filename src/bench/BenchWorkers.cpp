#include "bench/BenchWorkers.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <thread>

namespace AI {

namespace {

// --- signals

volatile sig_atomic_t caughtSignal = 0;
constexpr int StopSignalNumbers[] = {SIGINT, SIGTERM};
struct sigaction previousActions[2];

void Catch(int signal) { caughtSignal = signal; }

// --- what a worker shares with the command

struct WorkerSlot {
  std::atomic<long long> played{0};  // games of this worker played so far
  std::atomic<int> state{0};         // Running, then Finished or Failed
  char totals[4096] = {};
  char problem[512] = {};
};
constexpr int Running = 0, Finished = 1, Failed = 2;

// Where a block ends in the text log. Block b's end is kept in entry
// b mod workers until block b + workers replaces it, by which time block b + 1
// has long read it: a block publishes its end only after its predecessor has.
struct BlockEnd {
  std::atomic<long long> block{-1};
  std::atomic<long long> end{0};
};

struct SharedRun {
  SharedRun(int workers) : _size(workers * (sizeof(WorkerSlot) + sizeof(BlockEnd))), _workers(workers) {
    _memory = mmap(nullptr, _size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (_memory == MAP_FAILED) return;
    slots = static_cast<WorkerSlot*>(_memory);
    ends = reinterpret_cast<BlockEnd*>(slots + workers);
    for (int k = 0; k < workers; ++k) {
      new (&slots[k]) WorkerSlot();
      new (&ends[k]) BlockEnd();
    }
  }
  ~SharedRun() {
    if (_memory != MAP_FAILED) munmap(_memory, _size);
  }
  SharedRun(const SharedRun&) = delete;
  SharedRun& operator=(const SharedRun&) = delete;
  bool Ok() const { return _memory != MAP_FAILED; }

  WorkerSlot* slots = nullptr;
  BlockEnd* ends = nullptr;

 private:
  size_t _size;
  int _workers;
  void* _memory = MAP_FAILED;
};

void Keep(char* room, size_t size, const std::string& text) {
  const size_t n = std::min(size - 1, text.size());
  std::memcpy(room, text.data(), n);
  room[n] = '\0';
}

[[noreturn]] void Fail(WorkerSlot& slot, const std::string& problem) {
  Keep(slot.problem, sizeof slot.problem, problem);
  slot.state.store(Failed, std::memory_order_release);
  _exit(1);
}

struct WorkerPlan {
  const BenchWorkers::Options& options;
  long long blocks;
  int workers;
};

// The start of block `b` in the text log, once the block before it is played.
long long StartOf(long long b, const WorkerPlan& plan, BlockEnd* ends) {
  if (b == 0) return plan.options.textLogBase;
  const BlockEnd& previous = ends[(b - 1) % plan.workers];
  while (previous.block.load(std::memory_order_acquire) != b - 1)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  return previous.end.load(std::memory_order_relaxed);
}

[[noreturn]] void Work(int k, const WorkerPlan& plan, SharedRun& shared, const BenchWorkers::PlayFn& play,
                       const BenchWorkers::TotalsFn& totals) {
  const BenchWorkers::Options& o = plan.options;
  WorkerSlot& slot = shared.slots[k];
  const bool keepsText = o.textLog >= 0;
  std::string text;
  long long before = 0;
  try {
    for (long long b = k; b < plan.blocks; b += plan.workers) {
      const GameBlock block{b * o.blockGames, std::min(o.blockGames, o.games - b * o.blockGames)};
      text.clear();
      play(block, keepsText ? &text : nullptr,
           [&](long long done) { slot.played.store(before + done, std::memory_order_relaxed); });
      before += block.count;
      slot.played.store(before, std::memory_order_relaxed);
      if (!keepsText) continue;
      const long long start = StartOf(b, plan, shared.ends);
      BlockEnd& mine = shared.ends[b % plan.workers];
      mine.end.store(start + static_cast<long long>(text.size()), std::memory_order_relaxed);
      mine.block.store(b, std::memory_order_release);
      const std::string problem = BenchWorkers::WriteAt(o.textLog, text, start);
      if (!problem.empty()) Fail(slot, "cannot write the text log " + o.textLogName + ": " + problem);
    }
    const std::string handBack = totals();
    if (handBack.size() >= sizeof slot.totals) Fail(slot, "a worker's totals do not fit their place");
    Keep(slot.totals, sizeof slot.totals, handBack);
  } catch (const std::exception& e) {
    Fail(slot, std::string("a worker failed: ") + e.what());
  }
  slot.state.store(Finished, std::memory_order_release);
  _exit(0);
}

std::string Reason(int k, int status) {
  const std::string worker = "worker " + std::to_string(k);
  if (WIFSIGNALED(status)) return worker + " was ended by " + BenchWorkers::SignalName(WTERMSIG(status));
  return worker + " failed";
}

}  // namespace

// --- StopSignals

StopSignals::StopSignals() {
  caughtSignal = 0;
  struct sigaction catching {};
  catching.sa_handler = Catch;
  sigemptyset(&catching.sa_mask);
  for (int i = 0; i < 2; ++i) {
    sigaction(StopSignalNumbers[i], nullptr, &previousActions[i]);
    // A command started with the signal ignored (a background job) keeps ignoring it.
    if (previousActions[i].sa_handler != SIG_IGN) sigaction(StopSignalNumbers[i], &catching, nullptr);
  }
}

StopSignals::~StopSignals() { Restore(); }

int StopSignals::Caught() { return caughtSignal; }

void StopSignals::Restore() {
  for (int i = 0; i < 2; ++i) sigaction(StopSignalNumbers[i], &previousActions[i], nullptr);
}

// --- BenchWorkers

std::string BenchWorkers::SignalName(int signal) {
  const char* name = sigabbrev_np(signal);
  return name ? std::string("SIG") + name : "signal " + std::to_string(signal);
}

long long BenchWorkers::BlockGames(long long games, int jobs, long long maxBlockGames) {
  if (games <= 0 || jobs <= 0) return 1;
  const long long perRound = static_cast<long long>(jobs) * std::max(1LL, maxBlockGames);
  const long long blocks = (games + perRound - 1) / perRound * jobs;
  return std::max(1LL, (games + blocks - 1) / blocks);
}

std::string BenchWorkers::WriteAt(int fd, const std::string& data, long long at) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = pwrite(fd, data.data() + done, data.size() - done, static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    if (n == 0) return "nothing more could be written";
    done += static_cast<size_t>(n);
  }
  return "";
}

BenchWorkers::Result BenchWorkers::Run(const Options& o, const PlayFn& play, const TotalsFn& totals,
                                       const std::function<void(long long)>& progress) {
  Result result;
  const long long blockGames = std::max(1LL, o.blockGames);
  Options options = o;
  options.blockGames = blockGames;
  const long long blocks = (o.games + blockGames - 1) / blockGames;
  const int workers = static_cast<int>(std::clamp<long long>(std::min<long long>(o.jobs, blocks), 1, 1 << 20));
  const WorkerPlan plan{options, blocks, workers};
  if (StopSignals::Caught()) {
    result.outcome = Outcome::Stopped;
    result.signal = StopSignals::Caught();
    return result;
  }
  SharedRun shared(workers);
  if (!shared.Ok()) {
    result.outcome = Outcome::Failed;
    result.problems.push_back(std::string("cannot share memory with the workers: ") + std::strerror(errno));
    return result;
  }

  std::vector<pid_t> children;
  std::vector<bool> running;
  auto stopAll = [&] {
    for (size_t k = 0; k < children.size(); ++k)
      if (running[k]) kill(children[k], SIGKILL);
    for (size_t k = 0; k < children.size(); ++k)
      if (running[k]) {
        waitpid(children[k], nullptr, 0);
        running[k] = false;
      }
  };
  auto fail = [&](const std::string& problem) {
    result.outcome = Outcome::Failed;
    if (std::find(result.problems.begin(), result.problems.end(), problem) == result.problems.end())
      result.problems.push_back(problem);
  };

  const pid_t command = getpid();
  for (int k = 0; k < workers; ++k) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
      fail(std::string("cannot start a worker: ") + std::strerror(errno));
      break;
    }
    if (pid == 0) {
      StopSignals::Restore();
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != command) _exit(1);  // the command ended before the line above
      Work(k, plan, shared, play, totals);
    }
    children.push_back(pid);
    running.push_back(true);
  }
  result.workers = static_cast<int>(children.size());

  size_t left = result.outcome == Outcome::Failed ? 0 : children.size();
  while (left > 0) {
    if (StopSignals::Caught()) break;
    for (size_t k = 0; k < children.size(); ++k) {
      int status = 0;
      if (!running[k] || waitpid(children[k], &status, WNOHANG) != children[k]) continue;
      running[k] = false;
      --left;
      const WorkerSlot& slot = shared.slots[k];
      const int state = slot.state.load(std::memory_order_acquire);
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && state == Finished) continue;
      fail(state == Failed ? std::string(slot.problem) : Reason(static_cast<int>(k), status));
    }
    if (result.outcome == Outcome::Failed) break;
    long long played = 0;
    for (int k = 0; k < workers; ++k) played += shared.slots[k].played.load(std::memory_order_relaxed);
    if (progress) progress(played);
    if (left > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (StopSignals::Caught()) {
    // Also when a worker died first: Ctrl-C reaches the whole process group at once.
    result.outcome = Outcome::Stopped;
    result.signal = StopSignals::Caught();
  }
  stopAll();
  if (result.outcome == Outcome::Done)
    for (int k = 0; k < workers; ++k) result.totals.emplace_back(shared.slots[k].totals);
  return result;
}

}  // namespace AI
