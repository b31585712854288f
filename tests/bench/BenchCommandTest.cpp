// The vask-bench command as a user meets it: options that would do nothing
// are refused, an output that cannot be written stops the run before its
// first game or fails it with one clear line, the summary names only files
// really written, and a run stopped by a signal takes its workers along and
// leaves the logs as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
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

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A bench run into `out` with the record in `record`.
std::vector<std::string> BenchArgs(const fs::path& out, const fs::path& record, long long games, int jobs,
                                   const std::string& log = "Run") {
  return {"--games",    std::to_string(games), "--jobs",        std::to_string(jobs), "--seed", "3",     "--out",
          out.string(), "--data-dir",          record.string(), "--launch-count",     "6",      "--log", log};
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
    if (args[0] != "--table")
      args.insert(args.end(), {"--out", (out / "bench").string(), "--data-dir", (out / "record").string()});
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

// Outputs that cannot take the logs at all are found before a game is played:
// one line on stderr that names the place, exit 1, no summary, nothing written.
TEST(BenchCommand, AnOutputThatCannotBeWrittenIsRefusedBeforeTheFirstGame) {
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& out);
    const char* named;  // in the message
    std::string log = "Run";
  };
  std::vector<Case> cases = {
      {"Logs is a file", [](const fs::path& out) { WriteText(out / "Logs", "not a folder\n"); }, "Logs"},
      {"Logs/CSV is a file", [](const fs::path& out) { WriteText(out / "Logs" / "CSV", "not a folder\n"); }, "CSV"},
      {"a log name longer than a file name may be", [](const fs::path&) {}, "File name too long",
       std::string(300, 'L')},
  };
  if (geteuid() != 0) {  // permissions do not hold back root
    cases.push_back({"an existing folder without write permission",
                     [](const fs::path& out) { fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec); },
                     "Logs"});
    cases.push_back({"an existing CSV without write permission",
                     [](const fs::path& out) {
                       WriteText(out / "Logs" / "CSV" / "Knock.csv", "an earlier table\n");
                       fs::permissions(out / "Logs" / "CSV" / "Knock.csv", fs::perms::owner_read);
                     },
                     "Knock.csv"});
  }
  for (const Case& c : cases) {
    for (const int jobs : {1, 3}) {
      const fs::path out = testing_support::FreshDirectory("unwritable");
      const fs::path record = testing_support::FreshDirectory("unwritable-record");
      c.prepare(out);
      const Result r = RunBench(BenchArgs(out, record, 3000, jobs, c.log));
      fs::permissions(out, fs::perms::owner_all);
      EXPECT_EQ(r.code, 1) << c.what << ", " << jobs << " workers";
      EXPECT_EQ(Lines(r.err).size(), 1u) << c.what << ":\n" << r.err;
      EXPECT_NE(r.err.find(c.named), std::string::npos) << c.what << ":\n" << r.err;
      EXPECT_EQ(r.out, "") << c.what << ": no game was played, so there is no summary";
    }
  }
}

// A text log or a CSV that fails while it is written (a full disk: /dev/full)
// fails the run with one line however many workers there are, and the
// summary names only what was written.
TEST(BenchCommand, AWriteThatFailsFailsTheRunWithOneLine) {
  const struct {
    const char* full;      // the file under Logs/ that is full
    bool summaryExpected;  // the games' tally is complete
    const char* kept;      // the summary line that names the file still written
  } cases[] = {
      {"Run.txt", false, nullptr},
      {"CSV/Knock.csv", true, "text log: "},
  };
  for (const auto& c : cases) {
    for (const int jobs : {1, 3}) {
      const fs::path out = testing_support::FreshDirectory("full");
      fs::create_directories(out / "Logs" / "CSV");
      fs::create_symlink("/dev/full", out / "Logs" / c.full);
      const Result r = RunBench(BenchArgs(out, out / "record", 300, jobs));
      EXPECT_EQ(r.code, 1) << c.full << ", " << jobs << " workers";
      EXPECT_EQ(Lines(r.err).size(), 1u) << c.full << ", " << jobs << " workers:\n" << r.err;
      EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(c.full), std::string::npos) << r.err;
      const bool namesLog = r.out.find("text log: ") != std::string::npos;
      const bool namesCsv = r.out.find("CSV: ") != std::string::npos;
      EXPECT_FALSE(c.full == std::string("Run.txt") ? namesLog : namesCsv) << r.out;
      EXPECT_EQ(r.out.find("300 games") != std::string::npos, c.summaryExpected) << r.out;
      if (c.kept) {
        EXPECT_TRUE(namesLog) << r.out;
        EXPECT_EQ(Lines(ReadText(out / "Logs" / "Run.txt")).size(), 300u * 6) << "the text log is whole";
      }
    }
  }
}

// --- signals

// The processes whose parent is `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    std::getline(stat, text);
    const size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 1));
    char state = 0;
    pid_t ppid = 0;
    if (rest >> state >> ppid && ppid == parent && state != 'Z') children.push_back(std::stoi(name));
  }
  return children;
}

// Waits up to `seconds` for `pid` to end; its wait status, or -1 when it did not end.
int WaitFor(pid_t pid, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

TEST(BenchCommand, AStoppedRunTakesItsWorkersAlongAndLeavesTheLogsAsTheyWere) {
  const struct {
    int signal;
    bool toTheGroup;  // Ctrl-C in a terminal reaches every process of the group
    int jobs;
    int code;
  } cases[] = {
      {SIGTERM, false, 3, 143},
      {SIGINT, true, 3, 130},
      {SIGTERM, false, 1, 143},
  };
  // Orphaned workers would be handed to this process instead of init, so they can be seen.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  for (const auto& c : cases) {
    const std::string label = std::string(strsignal(c.signal)) + ", " + std::to_string(c.jobs) + " workers";
    const fs::path out = testing_support::FreshDirectory("stopped");
    const fs::path scratch = testing_support::FreshDirectory("stopped-tmp");
    WriteText(out / "Logs" / "Run.txt", "an earlier run\n");
    WriteText(out / "Logs" / "CSV" / "Knock.csv", "an earlier table\n");
    std::fflush(nullptr);
    const pid_t bench = fork();
    ASSERT_GE(bench, 0);
    if (bench == 0) {
      setpgid(0, 0);
      setenv("TMPDIR", scratch.c_str(), 1);
      std::ofstream stdoutText(out / "stdout.txt"), stderrText(out / "stderr.txt");
      const int code =
          AI::BenchCommand::Run(BenchArgs(out, out / "record", 1'000'000'000, c.jobs), stdoutText, stderrText);
      stdoutText.close();
      stderrText.close();
      _exit(code);
    }
    // Until its workers play.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ChildrenOf(bench).size() < static_cast<size_t>(c.jobs) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(c.toTheGroup ? -bench : bench, c.signal);
    int status = WaitFor(bench, 30);
    if (status == -1) {
      kill(bench, SIGKILL);
      status = WaitFor(bench, 30);
    }
    EXPECT_TRUE(WIFEXITED(status)) << label << ": the bench ends by itself, status " << status;
    if (WIFEXITED(status)) { EXPECT_EQ(WEXITSTATUS(status), c.code) << label; }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::vector<pid_t> orphans = ChildrenOf(getpid());
    EXPECT_TRUE(orphans.empty()) << label << ": " << orphans.size() << " workers outlived the bench";
    for (pid_t orphan : orphans) {
      kill(orphan, SIGKILL);
      waitpid(orphan, nullptr, 0);
    }
    EXPECT_TRUE(fs::is_empty(scratch)) << label << ": scratch left in " << scratch;
    const std::string log = ReadText(out / "Logs" / "Run.txt");
    EXPECT_TRUE(log == "an earlier run\n") << label << ": the text log holds " << log.size() << " bytes";
    EXPECT_EQ(ReadText(out / "Logs" / "CSV" / "Knock.csv"), "an earlier table\n") << label;
    EXPECT_EQ(Lines(ReadText(out / "stderr.txt")).size(), 1u) << label << ":\n" << ReadText(out / "stderr.txt");
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
