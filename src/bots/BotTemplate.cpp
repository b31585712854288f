/*
 * Makes computer players in two steps: a registered builder creates the bare seat objects, and a
 * separate call attaches the behaviour of a level. Seated and standalone bots both take their
 * class from one switch, so the two kinds cannot drift apart.
 */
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

namespace {

// Calls `make` with the level's class as its template argument.
template <class Make>
auto WithClassOfLevel(AgentType level, Make make) {
  // There is no default case: VeryEasy and a value outside the enumerators both reach the return
  // after the switch, so a bot class is picked for every input.
  switch (level) {
    case AgentType::VeryEasy: break;
    case AgentType::Easy: return make.template operator()<BotEasy>();
    case AgentType::Medium: return make.template operator()<BotMedium>();
    case AgentType::Hard: return make.template operator()<BotHard>();
    case AgentType::Expert: return make.template operator()<BotExpert>();
  }
  return make.template operator()<BotVeryEasy>();
}

}  // namespace

Bot* AddBotOfLevel(engine::GameObject* seat, AgentType level) {
  if (!seat) return nullptr;
  return WithClassOfLevel(level, [seat]<class Level>() -> Bot* { return seat->AddComponent<Level>(); });
}

std::unique_ptr<Bot> MakeBotOfLevel(AgentType level) {
  return WithClassOfLevel(level, []<class Level>() -> std::unique_ptr<Bot> { return std::make_unique<Level>(); });
}
