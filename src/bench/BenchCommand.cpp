#include "bench/BenchCommand.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "bench/AILogger.h"
#include "bench/BenchRun.h"
#include "bench/LevelTable.h"
#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "profile/Data.h"

namespace AI {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
  long long games = 1000;
  GameType mode = GameType::Knock;
  int jobs = 0;
  fs::path out = ".";
  std::string log = "Bench";
  std::optional<uint64_t> seed;
  std::optional<fs::path> dataDir;
  std::optional<int> launchCount;
  bool table = false;
  std::array<AgentType, 3> levels{AgentType::Medium, AgentType::Medium, AgentType::Medium};
  int levelCount = 6;
  bool help = false;
  bool version = false;
  std::set<std::string> given;  // the options on the command line
};

// Options that only one kind of run reads; given to the other they would do nothing.
struct OnlyFor {
  const char* option;
  bool table;          // read by --table runs (else by bench runs)
  const char* reason;  // why the other kind ignores it
};
constexpr OnlyFor OnlyForOneKind[] = {
    {"--levels", true, "the bench seats its own Easy, Hard and Expert bots"},
    {"--level-count", true, "the bench's knock test reads the record's LaunchCount"},
    {"--log", false, "a --table run writes no text log"},
    {"--launch-count", false, "a --table run keeps no record"},
    {"--data-dir", false, "a --table run keeps no record"},
    {"--out", false, "a --table run writes no files"},
};

bool ParseInteger(const std::string& text, long long min, long long max, long long& value) {
  if (text.empty()) return false;
  size_t used = 0;
  try {
    value = std::stoll(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size() && value >= min && value <= max;
}

bool ParseLevel(const std::string& text, AgentType& level) {
  long long number = 0;
  if (ParseInteger(text, 0, 4, number)) {
    level = static_cast<AgentType>(number);
    return true;
  }
  for (int i = 0; i < AgentTypeCount; ++i) {
    std::string name = AgentTypeName(static_cast<AgentType>(i));
    std::string lower = text;
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == name) {
      level = static_cast<AgentType>(i);
      return true;
    }
  }
  return false;
}

// Empty on success, else the message for the user.
std::string Parse(const std::vector<std::string>& args, Options& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) -> bool {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    o.given.insert(a);
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--table") {
      o.table = true;
    } else if (a == "--games") {
      if (!value(v) || !ParseInteger(v, 1, 1'000'000'000'000LL, n)) return "--games needs a whole number of at least 1";
      o.games = n;
    } else if (a == "--mode") {
      if (!value(v) || (v != "knock" && v != "spread")) return "--mode needs knock or spread";
      o.mode = v == "knock" ? GameType::Knock : GameType::Spread;
    } else if (a == "--jobs") {
      if (!value(v) || !ParseInteger(v, 1, 1024, n)) return "--jobs needs a number of workers from 1 to 1024";
      o.jobs = static_cast<int>(n);
    } else if (a == "--out") {
      if (!value(v) || v.empty()) return "--out needs a folder";
      o.out = v;
    } else if (a == "--log") {
      if (!value(v)) return "--log needs a name";
      if (!BenchCommand::IsValidLogName(v))
        return "--log name '" + v + "' is refused: use only letters, digits, '-' and '_'";
      o.log = v;
    } else if (a == "--seed") {
      if (!value(v) || !ParseInteger(v, 0, std::numeric_limits<long long>::max(), n))
        return "--seed needs a whole number of at least 0";
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return "--data-dir needs a folder";
      o.dataDir = fs::path(v);
    } else if (a == "--launch-count") {
      if (!value(v) || !ParseInteger(v, 0, 1'000'000'000, n)) return "--launch-count needs a whole number of at least 0";
      o.launchCount = static_cast<int>(n);
    } else if (a == "--levels") {
      if (!value(v)) return "--levels needs three levels, e.g. 1,3,4";
      std::stringstream list(v);
      std::string piece;
      int count = 0;
      while (std::getline(list, piece, ',')) {
        if (count >= 3 || !ParseLevel(piece, o.levels[static_cast<size_t>(count)]))
          return "--levels needs three levels 0-4 (or their names) separated by commas";
        ++count;
      }
      if (count != 3) return "--levels needs three levels 0-4 (or their names) separated by commas";
    } else if (a == "--level-count") {
      if (!value(v) || !ParseInteger(v, 0, 1'000'000'000, n)) return "--level-count needs a whole number of at least 0";
      o.levelCount = static_cast<int>(n);
    } else {
      return "unknown argument '" + a + "' (see --help)";
    }
  }
  for (const OnlyFor& rule : OnlyForOneKind)
    if (rule.table != o.table && o.given.count(rule.option))
      return std::string(rule.option) + " has no effect " + (rule.table ? "without" : "with") + " --table (" +
             rule.reason + ")";
  return "";
}

fs::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "vask-bench";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "vask-bench";
  return fs::path(".") / "vask-bench-data";
}

// Loads the bench's own record (its LaunchCount counts this launch), applies
// --launch-count and saves it. Returns the LaunchCount the run plays with.
int PrepareRecord(const Options& o, std::ostream& err) {
  const fs::path dir = o.dataDir ? *o.dataDir : DefaultDataDir();
  std::error_code ec;
  fs::create_directories(dir, ec);
  engine::WorldOptions worldOptions;
  worldOptions.storeFile = dir / "store.db";
  engine::World world(worldOptions);
  engine::GameObject* holder = world.CreateObject("Data");
  holder->AddComponent<Data>();
  if (o.launchCount) Data::LaunchCount = *o.launchCount;
  Data::SetDB();
  if (!world.store().Flush()) err << "vask-bench: warning: the record in " << dir.string() << " could not be saved\n";
  return Data::LaunchCount;
}

class Progress {
 public:
  Progress(long long total, bool shown) : _total(total), _shown(shown) {}
  void Show(long long done) {
    if (!_shown) return;
    const auto now = Clock::now();
    if (done < _total && now - _last < std::chrono::milliseconds(100)) return;
    _last = now;
    const int width = 30;
    const int filled = _total > 0 ? static_cast<int>(width * done / _total) : width;
    std::fprintf(stderr, "\r[%s%s] %3d%% %lld/%lld games", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(width - filled), '-').c_str(),
                 _total > 0 ? static_cast<int>(100 * done / _total) : 100, done, _total);
    if (done >= _total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
  }

 private:
  long long _total;
  bool _shown;
  Clock::time_point _last{};
};

// Splits [0, games) into `jobs` consecutive ranges.
std::vector<std::pair<long long, long long>> Split(long long games, int jobs) {
  std::vector<std::pair<long long, long long>> ranges;
  for (int k = 0; k < jobs; ++k) {
    const long long first = games * k / jobs, last = games * (k + 1) / jobs;
    if (last > first) ranges.push_back({first, last});
  }
  return ranges;
}

// --- what a worker hands back, as text

void WriteTotals(const fs::path& file, const BenchTotals& t) {
  std::ofstream out(file);
  out << t.games << ' ' << t.withoutWinner << ' ' << t.turns << '\n';
  for (const auto& [name, counters] : t.wins) {
    out << name;
    for (int64_t c : counters) out << ' ' << c;
    out << '\n';
  }
}

bool ReadTotals(const fs::path& file, BenchTotals& t) {
  std::ifstream in(file);
  if (!(in >> t.games >> t.withoutWinner >> t.turns)) return false;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name;
    if (!(words >> name)) continue;
    std::vector<int64_t>& row = t.wins[name];
    for (int64_t c; words >> c;) row.push_back(c);
  }
  return true;
}

void WriteTotals(const fs::path& file, const LevelTableTotals& t) {
  std::ofstream out(file);
  out << t.games << ' ' << t.withoutWinner << ' ' << t.turns << ' ' << t.wins[0] << ' ' << t.wins[1] << ' '
      << t.wins[2] << '\n';
}

bool ReadTotals(const fs::path& file, LevelTableTotals& t) {
  std::ifstream in(file);
  return static_cast<bool>(in >> t.games >> t.withoutWinner >> t.turns >> t.wins[0] >> t.wins[1] >> t.wins[2]);
}

// Runs `play(first, count, folder, progress)` in `jobs` child processes (or in
// this one for a single job) and merges what they hand back, in game order.
template <class Totals, class PlayFn>
bool RunWorkers(long long games, int jobs, const fs::path& scratch, PlayFn play, Progress& progress, Totals& merged,
                std::vector<fs::path>& folders, std::ostream& err) {
  const auto ranges = Split(games, jobs);
  if (ranges.size() <= 1) {
    Totals t = play(0, games, fs::path(), [&](long long done) { progress.Show(done); });
    merged.Add(t);
    folders.push_back(fs::path());
    return true;
  }
  const size_t n = ranges.size();
  void* shared = mmap(nullptr, sizeof(std::atomic<long long>) * n, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                      -1, 0);
  if (shared == MAP_FAILED) {
    err << "vask-bench: cannot share progress between workers\n";
    return false;
  }
  auto* done = static_cast<std::atomic<long long>*>(shared);
  for (size_t k = 0; k < n; ++k) new (&done[k]) std::atomic<long long>(0);

  std::vector<pid_t> children;
  for (size_t k = 0; k < n; ++k) {
    const fs::path folder = scratch / ("worker" + std::to_string(k));
    folders.push_back(folder);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
      err << "vask-bench: cannot start worker " << k << "\n";
      for (pid_t child : children) waitpid(child, nullptr, 0);
      munmap(shared, sizeof(std::atomic<long long>) * n);
      return false;
    }
    if (pid == 0) {
      std::error_code ec;
      fs::create_directories(folder, ec);
      std::atomic<long long>& mine = done[k];
      Totals t = play(ranges[k].first, ranges[k].second - ranges[k].first, folder,
                      [&mine](long long d) { mine.store(d, std::memory_order_relaxed); });
      WriteTotals(folder / "totals.txt", t);
      std::fflush(nullptr);
      _exit(0);
    }
    children.push_back(pid);
  }

  bool ok = true;
  size_t running = children.size();
  std::vector<bool> finished(children.size(), false);
  while (running > 0) {
    for (size_t k = 0; k < children.size(); ++k) {
      if (finished[k]) continue;
      int status = 0;
      if (waitpid(children[k], &status, WNOHANG) == children[k]) {
        finished[k] = true;
        --running;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
          err << "vask-bench: worker " << k << " failed\n";
          ok = false;
        }
      }
    }
    long long sum = 0;
    for (size_t k = 0; k < n; ++k) sum += done[k].load(std::memory_order_relaxed);
    progress.Show(sum);
    if (running > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  munmap(shared, sizeof(std::atomic<long long>) * n);
  for (size_t k = 0; ok && k < n; ++k) {
    Totals t;
    if (!ReadTotals(folders[k] / "totals.txt", t)) {
      err << "vask-bench: worker " << k << " handed back no totals\n";
      ok = false;
    } else {
      merged.Add(t);
    }
  }
  return ok;
}

std::string Percent(double fraction) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(2) << 100.0 * fraction << " %";
  return s.str();
}

std::string Interval(long long wins, long long games) {
  double low = 0, high = 0;
  BenchCommand::WilsonInterval(wins, games, low, high);
  return "[" + Percent(low) + ", " + Percent(high) + "]";
}

void PrintRate(std::ostream& out, long long games, long long turns, long long withoutWinner, double seconds, int jobs) {
  out << "games with no winner: " << withoutWinner << " (" << Percent(games ? double(withoutWinner) / games : 0)
      << ")\n";
  out << "mean turns per game: " << std::fixed << std::setprecision(2) << (games ? double(turns) / games : 0.0)
      << "\n";
  const double rate = seconds > 0 ? games / seconds : 0;
  out << "games per second: " << std::fixed << std::setprecision(0) << rate << " (" << jobs << " worker"
      << (jobs == 1 ? "" : "s") << ", " << std::setprecision(2) << seconds << " s)\n";
}

bool AppendFile(const fs::path& from, const fs::path& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return true;  // a worker without lines
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  std::ofstream out(to, std::ios::binary | std::ios::app);
  out << in.rdbuf();
  return static_cast<bool>(out);
}

int RunTable(const Options& o, uint64_t seed, int jobs, const fs::path& scratch, std::ostream& out,
             std::ostream& err) {
  Progress progress(o.games, isatty(STDERR_FILENO) != 0);
  LevelTableTotals totals;
  std::vector<fs::path> folders;
  const auto start = Clock::now();
  auto play = [&](long long first, long long count, const fs::path&, const std::function<void(long long)>& report) {
    LevelTableOptions t;
    t.levels = o.levels;
    t.levelCount = o.levelCount;
    t.knock = o.mode == GameType::Knock;
    t.seed = seed;
    t.games = count;
    t.firstGame = first;
    return LevelTable::Play(t, report);
  };
  const bool ok = RunWorkers(o.games, jobs, scratch, play, progress, totals, folders, err);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!ok) return 1;
  out << "vask-bench --table: " << totals.games << " games, " << GameTypeName(o.mode) << " mode, experience count "
      << o.levelCount << ", seed " << seed << "\n";
  out << "seat  level     wins      rate      95 % interval\n";
  for (size_t s = 0; s < 3; ++s) {
    out << std::left << std::setw(6) << ("Bot" + std::to_string(s + 1)) << std::setw(10) << AgentTypeName(o.levels[s])
        << std::right << std::setw(8) << totals.wins[s] << "  " << std::setw(9)
        << Percent(totals.games ? double(totals.wins[s]) / totals.games : 0) << "  " << Interval(totals.wins[s], totals.games)
        << "\n";
  }
  PrintRate(out, totals.games, totals.turns, totals.withoutWinner, seconds, jobs);
  return 0;
}

int RunBench(const Options& o, uint64_t seed, int jobs, const fs::path& scratch, std::ostream& out,
             std::ostream& err) {
  const int launchCount = PrepareRecord(o, err);
  Progress progress(o.games, isatty(STDERR_FILENO) != 0);
  BenchTotals totals;
  std::vector<fs::path> folders;
  const auto start = Clock::now();
  auto play = [&](long long first, long long count, const fs::path& folder,
                  const std::function<void(long long)>& report) {
    BenchOptions b;
    b.games = count;
    b.firstGame = first;
    b.seed = seed;
    b.mode = o.mode;
    b.launchCount = launchCount;
    b.logName = o.log;
    b.folder = folder.empty() ? o.out : folder;
    b.writeCsv = false;
    return BenchRun::Play(b, report);
  };
  bool ok = RunWorkers(o.games, jobs, scratch, play, progress, totals, folders, err);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!ok) return 1;
  const fs::path textLog = o.out / "Logs" / (o.log + ".txt");
  for (const fs::path& folder : folders)
    if (!folder.empty() && !AppendFile(folder / "Logs" / (o.log + ".txt"), textLog)) {
      err << "vask-bench: cannot write " << textLog.string() << "\n";
      ok = false;
    }
  Data::Type = o.mode;
  Data::CountOfWin = totals.wins;
  AILogger::Folder = o.out;
  if (!AILogger::WriteCSV()) ok = false;

  out << "vask-bench: " << totals.games << " games, " << GameTypeName(o.mode) << " mode, LaunchCount " << launchCount
      << (o.mode == GameType::Knock && launchCount < 6 ? " (below 6: nobody knocks)" : "") << ", seed " << seed << "\n";
  out << "bot   level     wins      rate      95 % interval\n";
  for (const auto& [name, counters] : totals.wins) {
    bool any = false;
    for (int64_t c : counters) any = any || c > 0;
    for (size_t level = 0; level < counters.size(); ++level) {
      if (any ? counters[level] == 0 : level != 0) continue;
      out << std::left << std::setw(6) << name << std::setw(10) << AgentTypeName(static_cast<AgentType>(level))
          << std::right << std::setw(8) << counters[level] << "  " << std::setw(9)
          << Percent(totals.games ? double(counters[level]) / totals.games : 0) << "  "
          << Interval(counters[level], totals.games) << "\n";
    }
  }
  PrintRate(out, totals.games, totals.turns, totals.withoutWinner, seconds, jobs);
  out << "text log: " << textLog.string() << "\nCSV: " << AILogger::CsvPath().string() << "\n";
  return ok ? 0 : 1;
}

}  // namespace

bool BenchCommand::IsValidLogName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

void BenchCommand::WilsonInterval(long long successes, long long trials, double& low, double& high) {
  if (trials <= 0) {
    low = 0;
    high = 1;
    return;
  }
  const double z = 1.959963984540054, n = static_cast<double>(trials), p = successes / n;
  const double denominator = 1 + z * z / n;
  const double centre = (p + z * z / (2 * n)) / denominator;
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denominator;
  low = std::max(0.0, centre - half);
  high = std::min(1.0, centre + half);
}

std::string BenchCommand::Usage() {
  return "usage: vask-bench [options]\n"
         "Plays the self-play bench headless: an Easy \"Bot1\", a Hard \"Bot2\" and an Expert \"Bot3\"\n"
         "in random seats, every game in a freshly loaded bench scene, on the virtual clock.\n"
         "\n"
         "  --games N          games to play (default 1000)\n"
         "  --mode knock|spread  the record's Knock/Type for the run (default knock)\n"
         "  --jobs N           worker processes (default: the number of cores); the totals,\n"
         "                     the log and the CSV are the same for any number of workers\n"
         "  --out DIR          where Logs/ goes (default: the current folder)\n"
         "  --log NAME         the text log Logs/NAME.txt, appended to (default Bench);\n"
         "                     letters, digits, '-' and '_' only\n"
         "  --seed S           a reproducible run (without it: a fresh seed, printed)\n"
         "  --data-dir DIR     the bench's own record (default $XDG_DATA_HOME/vask-bench or\n"
         "                     ~/.local/share/vask-bench; never the player's)\n"
         "  --launch-count N   set and store the record's LaunchCount before the run\n"
         "\n"
         "The knock test reads the record's LaunchCount, which counts the launches of the\n"
         "record (every run of vask-bench is one): a fresh bench record never knocks until\n"
         "LaunchCount reaches 6, so knock-mode runs on a new record need --launch-count 6.\n"
         "\n"
         "  --table            seat three of the game's own bots instead (their turn order:\n"
         "                     spread every set, lay off, knock test), no pauses or flights\n"
         "  --levels A,B,C     their levels 0-4 or names (default 2,2,2)\n"
         "  --level-count N    the experience count their knock test reads (default 6)\n"
         "Options of the one kind of run are refused with the other.\n"
         "\n"
         "  --version          show the version and quit\n"
         "\n"
         "Exit codes: 0 done, 1 a run failed, 2 bad arguments.\n";
}

int BenchCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  const std::string problem = Parse(args, o);
  if (!problem.empty()) {
    err << "vask-bench: " << problem << "\n";
    return 2;
  }
  if (o.help) {
    out << Usage();
    return 0;
  }
  if (o.version) {
    out << "vask-bench " << VASK_VERSION << "\n";
    return 0;
  }
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  int jobs = o.jobs > 0 ? o.jobs : (cores > 0 ? cores : 1);
  if (jobs > o.games) jobs = static_cast<int>(o.games);
  const uint64_t seed = o.seed ? *o.seed : (static_cast<uint64_t>(std::random_device{}()) << 31) ^ std::random_device{}();

  std::error_code ec;
  fs::create_directories(o.out, ec);
  if (ec) {
    err << "vask-bench: cannot create " << o.out.string() << ": " << ec.message() << "\n";
    return 1;
  }
  std::string pattern = (fs::temp_directory_path() / "vask-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    err << "vask-bench: cannot make a scratch folder\n";
    return 1;
  }
  const fs::path scratch = pattern;
  const int rc = o.table ? RunTable(o, seed, jobs, scratch, out, err) : RunBench(o, seed, jobs, scratch, out, err);
  fs::remove_all(scratch, ec);
  return rc;
}

}  // namespace AI
