#pragma once
// The bench's Expert bot: the Hard rules with a memory of 37 discards and a
// look at its live beginnings when it draws.

#include "bench/AIBotOfLevel.h"

namespace AI {

class AIBotExpert : public AIBotOfLevel<::AgentType::Expert> {};

}  // namespace AI
