#pragma once
// Helpers shared by the test suites.

#include <filesystem>
#include <memory>

#include "engine/World.h"

namespace testing_support {

// A fresh folder under the suite's temporary data root; removed by the caller's fixture if wanted.
std::filesystem::path FreshDirectory(const std::string& label);

// A world with an in-memory store (nothing written to disk).
std::unique_ptr<engine::World> MakeWorld();

}  // namespace testing_support
