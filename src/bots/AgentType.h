#pragma once
// A bot's difficulty. Stored as a 32-bit integer per seat ("AgentTypeBot1",
// "AgentTypeBot2"); the names are also the texts sent to analytics.

enum class AgentType : int {
  VeryEasy = 0,
  Easy = 1,
  Medium = 2,
  Hard = 3,
  Expert = 4,
};

inline constexpr int AgentTypeCount = 5;

inline const char* AgentTypeName(AgentType type) {
  switch (type) {
    case AgentType::VeryEasy: return "VeryEasy";
    case AgentType::Easy: return "Easy";
    case AgentType::Medium: return "Medium";
    case AgentType::Hard: return "Hard";
    case AgentType::Expert: return "Expert";
  }
  return "VeryEasy";
}

// A stored level read back: values outside 0..4 are clamped into the ladder.
inline AgentType AgentTypeFromInt(int value) {
  if (value < 0) return AgentType::VeryEasy;
  if (value > 4) return AgentType::Expert;
  return static_cast<AgentType>(value);
}
