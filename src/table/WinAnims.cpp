#include "table/WinAnims.h"

#include "engine/World.h"

// Placeholder body so the table links while the animation is being built.
WinAnims* WinAnims::Build(engine::World& world) {
  auto* w = world.CreateObject("WinAnims")->AddComponent<WinAnims>();
  Instance = w;
  return w;
}
void WinAnims::KnockAnim() {}
