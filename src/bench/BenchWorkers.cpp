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
#include <deque>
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

// A worker plays blocks ahead of the ones still waiting for their place,
// keeping at most this many blocks played but not yet written.
constexpr int MaxPendingBlocks = 16;

// Where a block ends in the text log: entry b mod the ring's size holds block
// b's end. At most MaxPendingBlocks + 1 blocks per worker are taken and not
// yet placed, and a block is placed only after the one before it, so by the
// time block b + size replaces the entry, block b + 1 has read it.
struct BlockEnd {
  std::atomic<long long> block{-1};
  std::atomic<long long> end{0};
};

struct SharedRun {
  explicit SharedRun(int workers)
      : ringSize(workers * (MaxPendingBlocks + 1) + 1),
        _size(sizeof(std::atomic<long long>) + workers * sizeof(WorkerSlot) + ringSize * sizeof(BlockEnd)) {
    _memory = mmap(nullptr, _size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (_memory == MAP_FAILED) return;
    nextBlock = new (_memory) std::atomic<long long>(0);
    slots = reinterpret_cast<WorkerSlot*>(nextBlock + 1);
    ends = reinterpret_cast<BlockEnd*>(slots + workers);
    for (int k = 0; k < workers; ++k) new (&slots[k]) WorkerSlot();
    for (long long e = 0; e < ringSize; ++e) new (&ends[e]) BlockEnd();
  }
  ~SharedRun() {
    if (_memory != MAP_FAILED) munmap(_memory, _size);
  }
  SharedRun(const SharedRun&) = delete;
  SharedRun& operator=(const SharedRun&) = delete;
  bool Ok() const { return _memory != MAP_FAILED; }

  const long long ringSize;
  std::atomic<long long>* nextBlock = nullptr;  // the next block nobody has taken
  WorkerSlot* slots = nullptr;
  BlockEnd* ends = nullptr;

 private:
  size_t _size;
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

// One worker's blocks: taken from the shared counter, so a worker that gets
// less of the machine plays fewer of them, and written once their place is known.
class Worker {
 public:
  Worker(int k, const BenchWorkers::Options& o, long long blocks, SharedRun& shared)
      : _o(o), _blocks(blocks), _shared(shared), _slot(shared.slots[k]) {}

  [[noreturn]] void Work(const BenchWorkers::PlayFn& play, const BenchWorkers::TotalsFn& totals) {
    try {
      const bool keepsText = _o.textLog >= 0;
      while (true) {
        while (_pending.size() >= MaxPendingBlocks) WriteReady(true);
        const long long b = _shared.nextBlock->fetch_add(1, std::memory_order_relaxed);
        if (b >= _blocks) break;
        const GameBlock block{b * _o.blockGames, std::min(_o.blockGames, _o.games - b * _o.blockGames)};
        std::string text = TakeSpare();
        play(block, keepsText ? &text : nullptr,
             [&](long long done) { _slot.played.store(_played + done, std::memory_order_relaxed); });
        _played += block.count;
        _slot.played.store(_played, std::memory_order_relaxed);
        if (!keepsText) continue;
        _pending.push_back({b, std::move(text)});
        WriteReady(false);
      }
      while (!_pending.empty()) WriteReady(true);
      const std::string handBack = totals();
      if (handBack.size() >= sizeof _slot.totals) Fail(_slot, "a worker's totals do not fit their place");
      Keep(_slot.totals, sizeof _slot.totals, handBack);
    } catch (const std::exception& e) { Fail(_slot, std::string("a worker failed: ") + e.what()); }
    _slot.state.store(Finished, std::memory_order_release);
    _exit(0);
  }

 private:
  struct Pending {
    long long block;
    std::string text;
  };

  // Writes the pending blocks whose place is known, in order; with `wait`,
  // waits a moment first when the oldest one's is not known yet.
  void WriteReady(bool wait) {
    while (!_pending.empty()) {
      Pending& p = _pending.front();
      long long start = 0;
      if (!StartOf(p.block, start)) {
        if (wait) std::this_thread::sleep_for(std::chrono::microseconds(200));
        return;
      }
      BlockEnd& mine = _shared.ends[p.block % _shared.ringSize];
      mine.end.store(start + static_cast<long long>(p.text.size()), std::memory_order_relaxed);
      mine.block.store(p.block, std::memory_order_release);
      const std::string problem = BenchWorkers::WriteAt(_o.textLog, p.text, start);
      if (!problem.empty()) Fail(_slot, "cannot write the text log " + _o.textLogName + ": " + problem);
      p.text.clear();
      _spare.push_back(std::move(p.text));
      _pending.pop_front();
    }
  }

  // Where block `b` begins, once the block before it has been placed.
  bool StartOf(long long b, long long& start) const {
    if (b == 0) {
      start = _o.textLogBase;
      return true;
    }
    const BlockEnd& previous = _shared.ends[(b - 1) % _shared.ringSize];
    if (previous.block.load(std::memory_order_acquire) != b - 1) return false;
    start = previous.end.load(std::memory_order_relaxed);
    return true;
  }

  std::string TakeSpare() {
    if (_spare.empty()) return {};
    std::string text = std::move(_spare.back());
    _spare.pop_back();
    return text;
  }

  const BenchWorkers::Options& _o;
  const long long _blocks;
  SharedRun& _shared;
  WorkerSlot& _slot;
  std::deque<Pending> _pending;
  std::vector<std::string> _spare;  // buffers of written blocks, for the next ones
  long long _played = 0;
};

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
  const long long perWorker = (games + jobs - 1) / jobs;
  const long long wanted =
      std::max((perWorker + BlocksPerWorker - 1) / BlocksPerWorker, std::min(MinBlockGames, perWorker));
  return std::clamp(wanted, 1LL, std::max(1LL, maxBlockGames));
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
      Worker(k, options, blocks, shared).Work(play, totals);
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
