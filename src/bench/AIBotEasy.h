#pragma once
// The bench's Easy bot: suits first, draws for a new three or four of a kind.

#include "bench/AIBot.h"

namespace AI {

class AIBotEasy : public AIBot {
 public:
  bool ShouldDrawFromDiscard() override { return ShouldDrawFromDiscardAs(::AgentType::Easy); }
  void DiscardHandCard() override { DiscardHandCardAs(::AgentType::Easy); }
};

}  // namespace AI
