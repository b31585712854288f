#pragma once
// The bench's Expert bot: the Hard rules with a memory of 37 discards and a
// look at its live beginnings when it draws.

#include "bench/AIBotHard.h"

namespace AI {

class AIBotExpert : public AIBotHard {
 public:
  AIBotExpert() { AIBotExpert::SetAgent(); }
  void SetAgent() override;
  bool ShouldDrawFromDiscard() override { return ShouldDrawFromDiscardAs(::AgentType::Expert); }
  void DiscardHandCard() override { DiscardHandCardAs(::AgentType::Expert); }
};

}  // namespace AI
