#pragma once
// The Medium level: its traits are its row of AgentProfiles (see BotOfLevel).

#include "bots/BotOfLevel.h"

class BotMedium : public BotOfLevel<::AgentType::Medium> {};
