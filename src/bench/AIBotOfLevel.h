#pragma once
// A bench bot of one level: its row of AgentProfiles decides how it draws and
// throws and whether it keeps a follow memory, as at the table (see
// BotOfLevel); the memory follows the bench's own rule when full (AIBot). The
// four bench level classes are this template with their level.

#include "bench/AIBot.h"

namespace AI {

template <::AgentType L>
class AIBotOfLevel : public AIBot {
 public:
  static constexpr ::AgentType Level = L;
  static constexpr bool Remembers = AgentProfileOf(L).followCardCount > 0;

  AIBotOfLevel() {
    if constexpr (Remembers) ResetFollowMemory(Level);
  }
  void SetAgent() override {
    if constexpr (Remembers) ResetFollowMemory(Level);
  }
  void AddCardToFollow(Card* card) override {
    if constexpr (Remembers) AddToMemory(card);
  }
  void RemoveCardFromFollow(Card* card) override {
    if constexpr (Remembers) RemoveFromMemory(card);
  }
  void RemoveCardsFromFollow() override {
    if constexpr (Remembers) FollowCards.clear();
  }
  bool ShouldDrawFromDiscard() override { return ShouldDrawFromDiscardAs(Level); }
  void DiscardHandCard() override { DiscardHandCardAs(Level); }
};

}  // namespace AI
