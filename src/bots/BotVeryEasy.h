#pragma once
// The VeryEasy level: see BotDecisions for how it draws and throws.

#include "bots/Bot.h"

class BotVeryEasy : public Bot {
 public:
  static constexpr ::AgentType Level = ::AgentType::VeryEasy;
  bool ShouldDrawFromDiscard() override { return ShouldDrawFromDiscardAs(Level); }
  void DiscardCardFromHand() override { DiscardCardFromHandAs(Level); }
};
