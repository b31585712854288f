#pragma once
// The self-play bench's running tallies: games played and each bot's wins.
// Kept for the run only, never stored. Data derives from this, so they are
// reached as Data::CountOfGame and Data::CountOfWin.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class BenchTallies {
 public:
  // 64-bit because a run may count past 2^31.
  static int64_t CountOfGame;
  static std::map<std::string, std::vector<int64_t>> CountOfWin;  // bot name -> win counters

 private:
  static void ResetBenchTallies();
  static const bool _registered;
};
