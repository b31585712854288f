#pragma once
// The Medium level: see BotDecisions for how it draws and throws.

#include "bots/Bot.h"

class BotMedium : public Bot {
 public:
  static constexpr ::AgentType Level = ::AgentType::Medium;
  bool ShouldDrawFromDiscard() override { return ShouldDrawFromDiscardAs(Level); }
  void DiscardCardFromHand() override { DiscardCardFromHandAs(Level); }
};
