#pragma once
// The `vask-bench` command: runs the self-play bench (or the table of the
// game's own bots) headless from the command line, split over worker
// processes, and prints a summary. See Usage() for the options.

#include <iosfwd>
#include <string>
#include <vector>

namespace AI {

class BenchCommand {
 public:
  // Exit codes: 0 done, 1 a run failed, 2 bad arguments, 128 + the signal when
  // SIGINT or SIGTERM stopped it (130, 143).
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static std::string Usage();
  // Letters, digits, '-' and '_' only, and not empty.
  static bool IsValidLogName(const std::string& name);
  // The 95 % Wilson score interval of `successes` out of `trials`, as fractions.
  static void WilsonInterval(long long successes, long long trials, double& low, double& high);
};

}  // namespace AI
