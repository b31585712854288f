#pragma once
// The bench's Hard bot, remembering the last 5 discards.

#include "bench/AIBot.h"

namespace AI {

class AIBotHard : public AIBot {
 public:
  AIBotHard() { AIBotHard::SetAgent(); }
  void SetAgent() override;
  void AddCardToFollow(Card* card) override { AddToMemory(card); }
  void RemoveCardFromFollow(Card* card) override;
  void RemoveCardsFromFollow() override { FollowCards.clear(); }
  bool ShouldDrawFromDiscard() override { return ShouldDrawFromDiscardAs(::AgentType::Hard); }
  void DiscardHandCard() override { DiscardHandCardAs(::AgentType::Hard); }
};

}  // namespace AI
