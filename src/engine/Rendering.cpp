/*
 * Gathers one frame's draw items, where the order of appending is the order of drawing. Without a
 * main camera the renderers are skipped and the background keeps its default, but both canvas
 * layers are still added.
 */
#include "engine/Rendering.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace engine {

namespace {
uint64_t g_nextRendererIndex = 1;  // only orders renderers; never needs a reset
}

Renderer::Renderer() : _creationIndex(g_nextRendererIndex++) {}

std::vector<Renderer*> RenderersInDrawingOrder(const World& world) {
  std::vector<Renderer*> renderers;
  for (GameObject* root : world.RootObjects())
    for (Renderer* r : root->GetComponentsInChildren<Renderer>())
      if (r->enabled()) renderers.push_back(r);
  // std::sort is not stable, so the creation index settles equal sorting orders; otherwise such
  // renderers could swap places from one frame to the next.
  std::sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationIndex() < b->creationIndex();
  });
  return renderers;
}

DrawList BuildDrawList(World& world) {
  DrawList list;
  const Camera* camera = Camera::main(world);
  if (camera) list.background = camera->backgroundColor;
  world.ui().AppendDrawItems(world, list, CanvasLayer::BehindWorld);
  if (camera)
    for (const Renderer* r : RenderersInDrawingOrder(world)) r->AppendDrawItems(*camera, list.items);
  world.ui().AppendDrawItems(world, list, CanvasLayer::OverWorld);
  return list;
}

}  // namespace engine
