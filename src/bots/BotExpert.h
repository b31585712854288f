#pragma once
// The Expert level: see BotDecisions for how it draws and throws. It remembers
// the latest discards (every card laid on the discard pile, oldest first),
// forgetting the oldest when its memory is full.

#include "bots/Bot.h"

class BotExpert : public Bot {
 public:
  static constexpr ::AgentType Level = ::AgentType::Expert;
  BotExpert() { BotExpert::SetAgent(); }
  void SetAgent() override { ResetFollowMemory(Level); }
  void AddCardToFollow(Card* card) override { RememberDiscard(card); }
  void RemoveCardFromFollow(Card* card) override { ForgetDiscard(card); }
  void RemoveCardsFromFollow() override { FollowCards.clear(); }
  bool ShouldDrawFromDiscard() override { return ShouldDrawFromDiscardAs(Level); }
  void DiscardCardFromHand() override { DiscardCardFromHandAs(Level); }
};
