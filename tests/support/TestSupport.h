#pragma once
// Helpers shared by the test suites.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/World.h"

namespace testing_support {

// A fresh folder under the suite's temporary data root; removed by the caller's fixture if wanted.
std::filesystem::path FreshDirectory(const std::string& label);

// A world with an in-memory store (nothing written to disk).
std::unique_ptr<engine::World> MakeWorld();

// A test name made of words: each run of letters and digits starts with a capital, the rest is
// dropped ("very easy: coin at 50" -> "VeryEasyCoinAt50").
std::string CaseName(std::string_view words);

// Names the cases of INSTANTIATE_TEST_SUITE_P by their `what` text, so a case reads the same in
// the list of tests and in a failure as in its table.
struct NamedByWhat {
  template <class Info>
  std::string operator()(const Info& info) const {
    return CaseName(info.param.what);
  }
};

}  // namespace testing_support
