#pragma once
// The knock animation at the end of a knock-mode round: a knocker swings onto
// a drum ("Wood" on the hit), then both fly off the table.

#include "engine/Component.h"

namespace engine {
class World;
}

class WinAnims : public engine::Component {
 public:
  static inline WinAnims* Instance = nullptr;

  // Builds the knocker and the drum into the running scene.
  static WinAnims* Build(engine::World& world);

  void KnockAnim();
};
