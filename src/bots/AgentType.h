#pragma once
// A bot's difficulty. Stored as a 32-bit integer per seat ("AgentTypeBot1",
// "AgentTypeBot2"); the names are also the texts sent to analytics.
//
// What sets the levels apart is data: one AgentProfile row per level, read by
// the decisions (BotDecisions) and by the level classes (BotOfLevel) instead
// of tests of the level.

#include <array>

#include "cards/Constants.h"

enum class AgentType : int {
  VeryEasy = 0,
  Easy = 1,
  Medium = 2,
  Hard = 3,
  Expert = 4,
};

inline constexpr int AgentTypeCount = 5;

// One level's traits. A field left out of a row keeps the value below: melds
// first, and none of the extras.
struct AgentProfile {
  AgentType type = AgentType::VeryEasy;
  const char* name = "";
  // The evaluation order the table gives the level: melds first (true) or suits first.
  bool sortingByValue = true;
  // Draws on a coin flip and throws a random card, never looking at its hand;
  // the rest of the row then plays no part.
  bool playsBlind = false;
  // Takes a card that makes a new run too, not only a new three or four of a
  // kind, and goes to the desk only when a card changes both counts of sets.
  bool countsMelds = false;
  // May take a card that leaves it a beginning no remembered discard would complete.
  bool weighsLiveBeginnings = false;
  // With no deadwood, throws from its first two-card beginning before its last card ...
  bool throwsFromBeginnings = false;
  // ... and first from a beginning that a remembered discard would have completed.
  bool throwsDeadBeginningsFirst = false;
  // Takes a discard worth less than its highest deadwood on a roll above this.
  int deadwoodDrawLimit = 0;
  // Takes the only card of the discard pile on a roll below this.
  int singleCardDrawLimit = 0;
  // How many discards it remembers (its follow memory); 0: it keeps none.
  int followCardCount = 0;
};

inline constexpr std::array<AgentProfile, AgentTypeCount> AgentProfiles = {{
    {.type = AgentType::VeryEasy, .name = "VeryEasy", .playsBlind = true},
    {.type = AgentType::Easy,
     .name = "Easy",
     .sortingByValue = false,
     .deadwoodDrawLimit = Constants::EasyBotDrawPossibilityLowerLimit,
     .singleCardDrawLimit = Constants::EasyBotDrawPossibilityUpperLimit},
    {.type = AgentType::Medium,
     .name = "Medium",
     .countsMelds = true,
     .throwsFromBeginnings = true,
     .deadwoodDrawLimit = Constants::MediumBotDrawPossibilityLowerLimit,
     .singleCardDrawLimit = Constants::MediumBotDrawPossibilityUpperLimit},
    {.type = AgentType::Hard,
     .name = "Hard",
     .countsMelds = true,
     .throwsFromBeginnings = true,
     .throwsDeadBeginningsFirst = true,
     .deadwoodDrawLimit = Constants::HardBotDrawPossibilityLowerLimit,
     .singleCardDrawLimit = Constants::HardBotDrawPossibilityUpperLimit,
     .followCardCount = Constants::HardBotFollowCardCount},
    {.type = AgentType::Expert,  // Hard with a longer memory, other odds and an eye on its live beginnings
     .name = "Expert",
     .countsMelds = true,
     .weighsLiveBeginnings = true,
     .throwsFromBeginnings = true,
     .throwsDeadBeginningsFirst = true,
     .deadwoodDrawLimit = Constants::ExpertBotDrawPossibilityLowerLimit,
     .singleCardDrawLimit = Constants::ExpertBotDrawPossibilityUpperLimit,
     .followCardCount = Constants::ExpertBotFollowCardCount},
}};

constexpr bool AgentProfilesInLevelOrder() {
  for (int i = 0; i < AgentTypeCount; ++i)
    if (static_cast<int>(AgentProfiles[static_cast<size_t>(i)].type) != i) return false;
  return true;
}
static_assert(AgentProfilesInLevelOrder(), "row i of AgentProfiles is the level of value i");

// The row of a level; a value outside the ladder reads as VeryEasy.
constexpr const AgentProfile& AgentProfileOf(AgentType type) {
  const int i = static_cast<int>(type);
  return AgentProfiles[static_cast<size_t>(i >= 0 && i < AgentTypeCount ? i : 0)];
}

inline const char* AgentTypeName(AgentType type) { return AgentProfileOf(type).name; }

// A stored level read back: values outside 0..4 are clamped into the ladder.
inline AgentType AgentTypeFromInt(int value) {
  if (value < 0) return AgentType::VeryEasy;
  if (value > 4) return AgentType::Expert;
  return static_cast<AgentType>(value);
}
