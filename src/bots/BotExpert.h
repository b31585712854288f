#pragma once
// The Expert level: its traits are its row of AgentProfiles (see BotOfLevel).

#include "bots/BotOfLevel.h"

class BotExpert : public BotOfLevel<::AgentType::Expert> {};
