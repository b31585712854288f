// The bench tells the table's in-game display, when one is registered, what
// a game's set-up shows: the seats' names, the spread and knock buttons off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/AI.h"
#include "bench/BenchRun.h"
#include "cards/TableDisplay.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

class RecordingDisplay final : public TableDisplay {
 public:
  std::vector<std::string> heard;
  void SetBotNames() override { heard.push_back("names"); }
  void SetSpread(bool enb) override { heard.push_back(enb ? "spread on" : "spread off"); }
  void SetKnocker(bool enb) override { heard.push_back(enb ? "knock on" : "knock off"); }
};

}  // namespace

TEST(BenchDisplay, AGamesSetUpShowsTheNamesAndPutsTheButtonsOut) {
  RecordingDisplay display;
  TableDisplay::Instance = &display;
  engine::WorldOptions options;
  options.useDataDirectoryStore = false;
  engine::World world(options);
  engine::Random::Seed(3);
  AI::AI::StartHook = [] { return true; };
  world.RegisterScene("Bench", &AI::BenchRun::BuildScene);
  world.LoadSceneNow("Bench");
  world.Tick(0.1f);  // Start: the run is set up
  EXPECT_EQ(display.heard, (std::vector<std::string>{"names", "spread off", "knock off"}));
  AI::AI::StartHook = nullptr;
  TableDisplay::Instance = nullptr;
}
