#pragma once
// The bench's Hard bot, remembering the last 5 discards.

#include "bench/AIBotOfLevel.h"

namespace AI {

class AIBotHard : public AIBotOfLevel<::AgentType::Hard> {};

}  // namespace AI
