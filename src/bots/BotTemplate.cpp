#include "bots/BotTemplate.h"

#include "bots/BotEasy.h"
#include "bots/BotExpert.h"
#include "bots/BotHard.h"
#include "bots/BotMedium.h"
#include "bots/BotVeryEasy.h"
#include "engine/GameObject.h"
#include "engine/World.h"

void BotTemplate::Register(engine::Resources& resources) {
  if (!resources.HasTemplate(Path)) resources.AddTemplate(Path, &BotTemplate::Build);
}

engine::GameObject* BotTemplate::Build(engine::World& world, engine::Transform* parent) {
  engine::GameObject* seat = world.CreateObject("Bot", parent);
  engine::GameObject* cards = world.CreateObject("Cards", seat->transform());
  cards->tag = "BotCard";
  return seat;
}

Bot* AddBotOfLevel(engine::GameObject* seat, AgentType level) {
  if (!seat) return nullptr;
  switch (level) {
    case AgentType::VeryEasy:
      return seat->AddComponent<BotVeryEasy>();
    case AgentType::Easy:
      return seat->AddComponent<BotEasy>();
    case AgentType::Medium:
      return seat->AddComponent<BotMedium>();
    case AgentType::Hard:
      return seat->AddComponent<BotHard>();
    case AgentType::Expert:
      return seat->AddComponent<BotExpert>();
  }
  return seat->AddComponent<BotVeryEasy>();
}

std::unique_ptr<Bot> MakeBotOfLevel(AgentType level) {
  switch (level) {
    case AgentType::VeryEasy:
      return std::make_unique<BotVeryEasy>();
    case AgentType::Easy:
      return std::make_unique<BotEasy>();
    case AgentType::Medium:
      return std::make_unique<BotMedium>();
    case AgentType::Hard:
      return std::make_unique<BotHard>();
    case AgentType::Expert:
      return std::make_unique<BotExpert>();
  }
  return std::make_unique<BotVeryEasy>();
}
