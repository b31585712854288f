#pragma once
// The seat template "Prefabs/Bot": a seat object whose first child holds the
// bot's cards (tagged "BotCard"). The game controller and the self-play bench
// instantiate it once per seat and attach the behaviour of the seat's level.

#include <memory>

#include "bots/AgentType.h"
#include "engine/Resources.h"

class Bot;

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class BotTemplate {
 public:
  static constexpr const char* Path = "Prefabs/Bot";

  // Registers the template (idempotent).
  static void Register(engine::Resources& resources = engine::Resources::Shared());
  // Builds one seat object under `parent` (may be null).
  static engine::GameObject* Build(engine::World& world, engine::Transform* parent);
};

// Attaches the behaviour of `level` to a seat: BotVeryEasy, BotEasy,
// BotMedium, BotHard or BotExpert.
Bot* AddBotOfLevel(engine::GameObject* seat, AgentType level);

// The same behaviour as a standalone component, with no seat object (the
// headless level-against-level table).
std::unique_ptr<Bot> MakeBotOfLevel(AgentType level);
