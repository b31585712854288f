#pragma once
// The Easy level: its traits are its row of AgentProfiles (see BotOfLevel).

#include "bots/BotOfLevel.h"

class BotEasy : public BotOfLevel<::AgentType::Easy> {};
