#pragma once
// A table scene on the virtual clock for the table's tests: the game's
// scenes registered in a fresh world with an in-memory store, helpers to
// start a game the way the menu does, and the check that every card is in
// exactly one place.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "table/TableButtons.h"

class Card;

namespace table_testing {

struct GameSetup {
  bool knock = true;
  int bet = 50;
  long long gold = 1000;
  int level1 = 0;
  int level2 = 0;
  int experience = 10;  // Data::Level
  bool league = false;
  bool tournament = false;
  bool autohint = false;
  bool hintPanelShown = true;
};

// Junk for the bots: no set, no pair, nothing that runs.
inline constexpr const char* Bot1Junk = "KH QS 10D 7S 6C";
inline constexpr const char* Bot2Junk = "QC JH 8D 6S 9S";

// A game whose bots never knock (they knock only from the player's experience 6 on).
GameSetup NoBotKnocks();

// Lets `seconds` of game time pass in ticks of 0.05 s.
void Settle(engine::World& world, float seconds = 0.6f);

// The analytics events logged so far, as "name" or "name[param=value]" (the first parameter only).
std::vector<std::string> LoggedEvents();

// A world with the game's scenes registered (and the record made).
std::unique_ptr<engine::World> MakeTableWorld();
// The same over a store kept in this file, for what must reach the disk.
std::unique_ptr<engine::World> MakeTableWorld(const std::filesystem::path& storeFile);

// Stores the setup in the record and the store, takes the bet as the play
// button does and opens the table at once.
void StartGame(engine::World& world, const GameSetup& setup);

// As StartGame, with the deal rigged and the first seat chosen: the player's,
// bot 1's and bot 2's five cards, the first discard, then the desk from its
// top (short names as "5H"; the rest of the deck follows in creation order).
// `r` picks the first seat as the game's draw does (-1 the player, 0 or 1
// bot 1, 2 bot 2). `table` lists sets laid on the spread areas before the
// deal; their cards are not dealt. Returns when the deal is over.
void StartRiggedGame(engine::World& world, const GameSetup& setup, const std::string& player, const std::string& bot1,
                     const std::string& bot2, const std::string& discard, const std::string& desk, int r,
                     const std::vector<std::string>& table = {});
// The card of the running table with this short name.
Card* TableCard(const std::string& name);
// Short names of cards, space separated.
template <class Cards>
std::string CardNames(const Cards& cards);

// Touches at world points through the engine's input, one phase per frame.
void TouchDown(engine::World& world, float x, float y);
void TouchMove(engine::World& world, float x, float y);
void TouchUp(engine::World& world);
// A whole tap on a card (where the touch finds it).
void TapCard(engine::World& world, Card* card);
// Presses a control of the table with a finger, down and up over it; false
// (and no touch) when the control is missing, dark or covered.
bool PressByTouch(engine::World& world, TableButton button);

// Every card of the deck in exactly one place: the hand, a bot's hand, the
// desk, the discard pile or one spread area. Empty when all is well, else a
// description of the first fault.
std::string CheckCardPlaces();

std::string ShortCardName(const Card* card);

// A line describing the table's state, for failure messages.
std::string DescribeTable();

// The tick for the next frame of a game: `fine` while the player may move
// cards (one touch phase per frame), `coarse` while nobody touches anything
// (the deal, the bots' pauses, the pause before the result).
float GameStep(float fine, float coarse);

// Ticks in steps of `step` until `done` or `seconds` of game time have passed;
// runs `everyFrame` after each tick. False on time-out.
template <class Done, class Each>
bool RunUntil(engine::World& world, float seconds, float step, Done done, Each everyFrame) {
  for (float t = 0; t < seconds; t += step) {
    world.Tick(step);
    everyFrame();
    if (done()) return true;
  }
  return false;
}

// As RunUntil, with GameStep(fine, coarse) ticks.
template <class Done, class Each>
bool PlayUntil(engine::World& world, float seconds, float fine, float coarse, Done done, Each everyFrame) {
  for (double t = 0; t < seconds;) {
    const float step = GameStep(fine, coarse);
    world.Tick(step);
    t += step;
    everyFrame();
    if (done()) return true;
  }
  return false;
}

template <class Cards>
std::string CardNames(const Cards& cards) {
  std::string text;
  for (const Card* card : cards) text += (text.empty() ? "" : " ") + ShortCardName(card);
  return text;
}

}  // namespace table_testing
