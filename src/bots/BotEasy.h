#pragma once
// The Easy level: see BotDecisions for how it draws and throws.

#include "bots/Bot.h"

class BotEasy : public Bot {
 public:
  static constexpr ::AgentType Level = ::AgentType::Easy;
  bool ShouldDrawFromDiscard() override { return ShouldDrawFromDiscardAs(Level); }
  void DiscardCardFromHand() override { DiscardCardFromHandAs(Level); }
};
