#pragma once
// The seat template "Prefabs/Bot": a seat object whose first child holds the
// bot's cards (tagged "BotCard"). The game controller and the self-play bench
// instantiate it once per seat and attach the behaviour of the seat's level.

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
