#pragma once
// The bench's Medium bot (no run of the bench seats it; kept for experiments).

#include "bench/AIBot.h"

namespace AI {

class AIBotMedium : public AIBot {
 public:
  bool ShouldDrawFromDiscard() override { return ShouldDrawFromDiscardAs(::AgentType::Medium); }
  void DiscardHandCard() override { DiscardHandCardAs(::AgentType::Medium); }
};

}  // namespace AI
