#pragma once
// The bench's Medium bot (no run of the bench seats it; kept for experiments).

#include "bench/AIBotOfLevel.h"

namespace AI {

class AIBotMedium : public AIBotOfLevel<::AgentType::Medium> {};

}  // namespace AI
