/*
 * Plays whole games of the table scene with no one at the controls. Each test builds a world,
 * starts a game with the default setup, adds a TablePlayer to make the moves and steps the world
 * until the round is settled. One test checks the cards' places along the way, the other prints
 * the outcome and the log for reading.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/TablePlayer.h"
#include "table/TableTestSupport.h"

using namespace table_testing;

TEST(PlayScene, OneGamePlaysToItsSettlement) {
  auto world = MakeTableWorld();
  GameSetup setup;
  StartGame(*world, setup);
  world->CreateObject("TablePlayer")->AddComponent<TablePlayer>();
  std::string fault;
  bool done = RunUntil(*world, 600, 0.1f, [] { return RoundController::Instance && RoundController::Instance->Settled(); },
                       [&] {
                         // Only the first fault is kept, the one nearest its cause; a later step
                         // would otherwise overwrite it.
                         if (fault.empty()) fault = CheckCardPlaces();
                       });
  EXPECT_TRUE(done);
  EXPECT_EQ(fault, "");
}

TEST(PlayScene, DebugTrace) {
  auto world = MakeTableWorld();
  GameSetup setup;
  StartGame(*world, setup);
  auto* player = world->CreateObject("TablePlayer")->AddComponent<TablePlayer>();
  RunUntil(*world, 600, 0.1f, [] { return RoundController::Instance && RoundController::Instance->Settled(); }, [] {});
  auto* r = RoundController::Instance;
  printf("moves %d turnCount %d round %d P %d B1 %d B2 %d win %d gold %lld earn %lld t=%.1f\n", player->MovesMade(),
         MainController::Instance->turnCount, MainController::Instance->roundCount, r->playerSum, r->bot1Sum, r->bot2Sum,
         r->isPlayerWin, (long long)Data::PlayerBet, (long long)Data::EarnGold, world->time().time());
  int n = 0;
  // The cap of 80 counts only these picked lines; the warnings and errors below are printed in
  // full.
  for (auto& l : engine::Log::Lines()) if (l.rfind("END", 0) == 0 || l.find("BOT") != std::string::npos || l.find("Warning") != std::string::npos) { if (n++ < 80) printf("%s\n", l.c_str()); }
  for (auto& l : engine::Log::Lines(engine::LogLevel::Warning)) printf("W: %s\n", l.c_str());
  for (auto& l : engine::Log::Lines(engine::LogLevel::Error)) printf("E: %s\n", l.c_str());
}
