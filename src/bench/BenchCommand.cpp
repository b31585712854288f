#include "bench/BenchCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "bench/AILogger.h"
#include "bench/BenchRun.h"
#include "bench/BenchWorkers.h"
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
  } catch (...) { return false; }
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
      if (!value(v) || !ParseInteger(v, 0, 1'000'000'000, n))
        return "--launch-count needs a whole number of at least 0";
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

// --- what a worker hands back, as text

std::string TotalsText(const BenchTotals& t) {
  std::ostringstream out;
  out << t.games << ' ' << t.withoutWinner << ' ' << t.turns << '\n';
  for (const auto& [name, counters] : t.wins) {
    out << name;
    for (int64_t c : counters) out << ' ' << c;
    out << '\n';
  }
  return out.str();
}

bool ReadTotals(const std::string& text, BenchTotals& t) {
  std::istringstream in(text);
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

std::string TotalsText(const LevelTableTotals& t) {
  std::ostringstream out;
  out << t.games << ' ' << t.withoutWinner << ' ' << t.turns << ' ' << t.wins[0] << ' ' << t.wins[1] << ' ' << t.wins[2]
      << '\n';
  return out.str();
}

bool ReadTotals(const std::string& text, LevelTableTotals& t) {
  std::istringstream in(text);
  return static_cast<bool>(in >> t.games >> t.withoutWinner >> t.turns >> t.wins[0] >> t.wins[1] >> t.wins[2]);
}

// The games of a bench block: about 120 bytes of text log each, so a worker
// holds at most some 16 MB of lines (16 blocks) while they wait for their place.
constexpr long long MaxBenchBlockGames = 8192;
constexpr long long MaxTableBlockGames = 1 << 16;

// Plays the run over the workers and merges what they hand back; false (with
// the failures on `err`, each once) when it did not finish. `stopped` is the
// signal that stopped it, or 0.
template <class Totals>
bool PlayOverWorkers(const BenchWorkers::Options& options, const BenchWorkers::PlayFn& play, const Totals& mine,
                     Progress& progress, Totals& merged, int& workers, int& stopped, std::ostream& err) {
  const BenchWorkers::Result result = BenchWorkers::Run(
      options, play, [&mine] { return TotalsText(mine); }, [&](long long done) { progress.Show(done); });
  workers = result.workers;
  stopped = result.signal;
  if (result.outcome == BenchWorkers::Outcome::Stopped) return false;
  for (const std::string& problem : result.problems) err << "vask-bench: " << problem << "\n";
  if (result.outcome != BenchWorkers::Outcome::Done) return false;
  for (const std::string& text : result.totals) {
    Totals t;
    if (!ReadTotals(text, t)) {
      err << "vask-bench: a worker handed back no totals\n";
      return false;
    }
    merged.Add(t);
  }
  progress.Show(merged.games);
  return true;
}

// The files of a bench run, made ready before its first game: Logs/ and
// Logs/CSV/ exist and take files, and the text log is open at its end, where
// the workers write the run's lines. A run that does not finish leaves the
// text log as long as it was.
class RunFiles {
 public:
  ~RunFiles() { Abandon(); }

  // Empty, or the one line that says what cannot be written.
  std::string Prepare(const fs::path& out, const std::string& logName, GameType mode) {
    const fs::path csvFolder = out / "Logs" / "CSV";
    std::error_code ec;
    fs::create_directories(csvFolder, ec);
    if (ec) return "cannot make the folder " + csvFolder.string() + ": " + ec.message();
    std::string probe = (csvFolder / ".vask-bench-XXXXXX").string();
    const int probeFd = mkstemp(probe.data());
    if (probeFd < 0) return "cannot write in " + csvFolder.string() + ": " + std::strerror(errno);
    close(probeFd);
    unlink(probe.c_str());
    Data::Type = mode;
    AILogger::Folder = out;
    csv = AILogger::CsvPath();
    if (fs::is_directory(csv, ec)) return "cannot write the CSV " + csv.string() + ": it is a folder";
    if (access(csv.c_str(), F_OK) == 0 && access(csv.c_str(), W_OK) != 0)
      return "cannot write the CSV " + csv.string() + ": " + std::strerror(errno);

    textLog = out / "Logs" / (logName + ".txt");
    _fd = open(textLog.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    _created = _fd >= 0;
    if (_fd < 0 && errno == EEXIST) _fd = open(textLog.c_str(), O_WRONLY | O_CLOEXEC);
    if (_fd < 0) return "cannot open the text log " + textLog.string() + ": " + std::strerror(errno);
    struct stat status {};
    _regular = fstat(_fd, &status) == 0 && S_ISREG(status.st_mode);
    const off_t end = lseek(_fd, 0, SEEK_END);
    base = end > 0 ? static_cast<long long>(end) : 0;
    return "";
  }

  int fd() const { return _fd; }

  // Closes the text log after a finished run: empty, or what went wrong.
  std::string Finish() {
    const int fd = _fd;
    _fd = -1;
    if (close(fd) != 0) return "cannot write the text log " + textLog.string() + ": " + std::strerror(errno);
    return "";
  }

  // Cuts the text log back to where the run began (or removes the one it began).
  void Abandon() {
    if (_fd < 0) return;
    if (_created)
      unlink(textLog.c_str());
    else if (_regular && ftruncate(_fd, static_cast<off_t>(base)) != 0)
      engine::Log::Error("vask-bench: cannot cut " + textLog.string() + " back to " + std::to_string(base) + " bytes");
    close(_fd);
    _fd = -1;
  }

  fs::path textLog, csv;
  long long base = 0;

 private:
  int _fd = -1;
  bool _created = false;  // by this run
  bool _regular = false;
};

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
  out << "mean turns per game: " << std::fixed << std::setprecision(2) << (games ? double(turns) / games : 0.0) << "\n";
  const double rate = seconds > 0 ? games / seconds : 0;
  out << "games per second: " << std::fixed << std::setprecision(0) << rate << " (" << jobs << " worker"
      << (jobs == 1 ? "" : "s") << ", " << std::setprecision(2) << seconds << " s)\n";
}

// The one line for a run stopped by a signal; its exit code is 128 + the signal.
int Stopped(int signal, std::ostream& err) {
  err << "vask-bench: stopped by " << BenchWorkers::SignalName(signal)
      << "; the workers are ended and the logs are left as they were\n";
  return 128 + signal;
}

int RunTable(const Options& o, uint64_t seed, int jobs, std::ostream& out, std::ostream& err) {
  Progress progress(o.games, isatty(STDERR_FILENO) != 0);
  LevelTableTotals totals, mine;
  const auto start = Clock::now();
  auto play = [&](const GameBlock& block, std::string*, const std::function<void(long long)>& report) {
    LevelTableOptions t;
    t.levels = o.levels;
    t.levelCount = o.levelCount;
    t.knock = o.mode == GameType::Knock;
    t.seed = seed;
    t.games = block.count;
    t.firstGame = block.first;
    mine.Add(LevelTable::Play(t, report));
  };
  BenchWorkers::Options run;
  run.games = o.games;
  run.jobs = jobs;
  run.blockGames = BenchWorkers::BlockGames(o.games, jobs, MaxTableBlockGames);
  int workers = 0, stopped = 0;
  const bool ok = PlayOverWorkers(run, play, mine, progress, totals, workers, stopped, err);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (stopped) return Stopped(stopped, err);
  if (!ok) return 1;
  out << "vask-bench --table: " << totals.games << " games, " << GameTypeName(o.mode) << " mode, experience count "
      << o.levelCount << ", seed " << seed << "\n";
  out << "seat  level     wins      rate      95 % interval\n";
  for (size_t s = 0; s < 3; ++s) {
    out << std::left << std::setw(6) << ("Bot" + std::to_string(s + 1)) << std::setw(10) << AgentTypeName(o.levels[s])
        << std::right << std::setw(8) << totals.wins[s] << "  " << std::setw(9)
        << Percent(totals.games ? double(totals.wins[s]) / totals.games : 0) << "  "
        << Interval(totals.wins[s], totals.games) << "\n";
  }
  PrintRate(out, totals.games, totals.turns, totals.withoutWinner, seconds, workers);
  return 0;
}

int RunBench(const Options& o, uint64_t seed, int jobs, std::ostream& out, std::ostream& err) {
  RunFiles files;
  if (const std::string problem = files.Prepare(o.out, o.log, o.mode); !problem.empty()) {
    err << "vask-bench: " << problem << "\n";
    return 1;
  }
  const int launchCount = PrepareRecord(o, err);
  Progress progress(o.games, isatty(STDERR_FILENO) != 0);
  BenchTotals totals, mine;
  const auto start = Clock::now();
  auto play = [&](const GameBlock& block, std::string* text, const std::function<void(long long)>& report) {
    BenchOptions b;
    b.games = block.count;
    b.firstGame = block.first;
    b.seed = seed;
    b.mode = o.mode;
    b.launchCount = launchCount;
    b.logName = o.log;
    b.writeCsv = false;
    b.text = text;
    if (text) text->reserve(static_cast<size_t>(block.count) * 128);
    mine.Add(BenchRun::Play(b, report));
  };
  BenchWorkers::Options run;
  run.games = o.games;
  run.jobs = jobs;
  run.blockGames = BenchWorkers::BlockGames(o.games, jobs, MaxBenchBlockGames);
  run.textLog = files.fd();
  run.textLogBase = files.base;
  run.textLogName = files.textLog.string();
  int workers = 0, stopped = 0;
  bool ok = PlayOverWorkers(run, play, mine, progress, totals, workers, stopped, err);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (stopped) return Stopped(stopped, err);
  if (!ok) return 1;
  if (const std::string problem = files.Finish(); !problem.empty()) {
    err << "vask-bench: " << problem << "\n";
    return 1;
  }
  Data::Type = o.mode;
  Data::CountOfWin = totals.wins;
  AILogger::Folder = o.out;
  std::string csvProblem;
  const bool csvWritten = AILogger::WriteCSV(&csvProblem);
  if (!csvWritten) {
    err << "vask-bench: " << csvProblem << "\n";
    ok = false;
  }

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
  PrintRate(out, totals.games, totals.turns, totals.withoutWinner, seconds, workers);
  out << "text log: " << files.textLog.string() << "\n";
  if (csvWritten) out << "CSV: " << files.csv.string() << "\n";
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
         "\n"
         "An option of the one kind of run is refused with the other (exit code 2).\n"
         "\n"
         "  --version          show the version and quit\n"
         "\n"
         "Exit codes: 0 done, 1 a run failed, 2 bad arguments, 130 and 143 stopped by SIGINT\n"
         "(Ctrl-C) and SIGTERM: the workers are ended and the logs are left as they were.\n";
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
  const uint64_t seed =
      o.seed ? *o.seed : (static_cast<uint64_t>(std::random_device{}()) << 31) ^ std::random_device{}();

  const StopSignals stopSignals;
  return o.table ? RunTable(o, seed, jobs, out, err) : RunBench(o, seed, jobs, out, err);
}

}  // namespace AI
