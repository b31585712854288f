#include "profile/BenchTallies.h"

#include "engine/StaticState.h"

int64_t BenchTallies::CountOfGame;
std::map<std::string, std::vector<int64_t>> BenchTallies::CountOfWin;

void BenchTallies::ResetBenchTallies() {
  CountOfGame = 0;
  CountOfWin.clear();
}

// Defined after the fields above, so the first reset runs on constructed fields.
const bool BenchTallies::_registered =
    (BenchTallies::ResetBenchTallies(), engine::StaticState::Register("BenchTallies", &ResetBenchTallies));
