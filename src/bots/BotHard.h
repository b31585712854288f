#pragma once
// The Hard level: its traits are its row of AgentProfiles (see BotOfLevel).

#include "bots/BotOfLevel.h"

class BotHard : public BotOfLevel<::AgentType::Hard> {};
