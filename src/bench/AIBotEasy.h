#pragma once
// The bench's Easy bot: suits first, draws for a new three or four of a kind.

#include "bench/AIBotOfLevel.h"

namespace AI {

class AIBotEasy : public AIBotOfLevel<::AgentType::Easy> {};

}  // namespace AI
