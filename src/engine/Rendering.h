#pragma once
// Building a frame's draw list: every sprite and text of the active scene
// objects, seen through the main camera and placed on the reference canvas,
// back to front by sorting order (equal orders in creation order), between
// the widget canvases behind the world and those over it. Headless runs never build it; the window backend
// builds one per frame and draws it.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/DrawList.h"

namespace engine {

class Camera;
class World;

// Anything drawn in the world. Higher sorting orders are drawn later (on top).
class Renderer : public Component {
 public:
  Renderer();
  int sortingOrder = 0;
  uint64_t creationIndex() const { return _creationIndex; }
  // Appends what this renderer shows through `camera`; nothing when there is nothing to show.
  virtual void AppendDrawItems(const Camera& camera, std::vector<DrawItem>& out) const = 0;

 private:
  uint64_t _creationIndex;
};

// Enabled renderers of active objects, in drawing order (back to front).
std::vector<Renderer*> RenderersInDrawingOrder(const World& world);

DrawList BuildDrawList(World& world);

}  // namespace engine
