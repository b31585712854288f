#pragma once
// The VeryEasy level: its traits are its row of AgentProfiles (see BotOfLevel).

#include "bots/BotOfLevel.h"

class BotVeryEasy : public BotOfLevel<::AgentType::VeryEasy> {};
