#pragma once
// A bot of one level: its row of AgentProfiles decides how it draws and
// throws (see BotDecisions) and whether it keeps a follow memory. A level
// with a memory sizes it when the bot is made and again at SetAgent, feeds it
// every discard (the oldest dropped when it is full) and empties it when the
// discard pile is recycled; the others leave the base class's operations,
// which do nothing, in place. The five level classes are this template with
// their level.

#include "bots/Bot.h"

template <::AgentType L>
class BotOfLevel : public Bot {
 public:
  static constexpr ::AgentType Level = L;
  static constexpr bool Remembers = AgentProfileOf(L).followCardCount > 0;

  BotOfLevel() {
    if constexpr (Remembers) ResetFollowMemory(Level);
  }
  void SetAgent() override {
    if constexpr (Remembers) ResetFollowMemory(Level);
  }
  void AddCardToFollow(Card* card) override {
    if constexpr (Remembers) RememberDiscard(card);
  }
  void RemoveCardFromFollow(Card* card) override {
    if constexpr (Remembers) ForgetDiscard(card);
  }
  void RemoveCardsFromFollow() override {
    if constexpr (Remembers) FollowCards.clear();
  }
  bool ShouldDrawFromDiscard() override { return ShouldDrawFromDiscardAs(Level); }
  void DiscardCardFromHand() override { DiscardCardFromHandAs(Level); }
};
