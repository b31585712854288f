#pragma once
// The widget layout the Ui service works from: every canvas tree laid out
// in drawing order, with the live widgets that keep state between frames
// and a record of everything the layout was built from, so a kept layout can
// be checked against the scene instead of being rebuilt every query. Also
// the hit testing a press and a drag are routed by.
//
// Internal to the widget service (Ui.cpp, UiLayout.cpp).

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Widget.h"

namespace engine {

class World;
class Component;
class GameObject;
class Graphic;
class Selectable;
class Button;
class ScrollView;

// One object of a canvas tree, as laid out this frame.
struct UiNode {
  GameObject* object = nullptr;
  int parent = -1;
  WidgetFrame frame;
  GroupState group;
  std::optional<UiRect> clip;  // canvas pixels
  bool behindWorld = false;
  bool catchesTouches = false;
};

// What a node's place depends on besides the shape of the tree: its transform, the
// rectangle settings of its widget and the settings of its panel group (public fields
// any code may write at any time, so they are compared rather than tracked).
struct UiNodeInputs {
  const Transform* transform = nullptr;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  const Widget* widget = nullptr;
  Vector2 size, pivot, anchorMin, anchorMax;
  const PanelGroup* group = nullptr;
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

struct UiCanvasInputs {
  const Canvas* canvas = nullptr;
  int sortingOrder = 0;
  GroupState above;
};

// Every canvas tree in drawing order, plus the live widgets that keep state between
// frames, and what it was built from.
struct UiLayout {
  std::vector<UiNode> nodes;
  std::vector<Selectable*> selectables;
  std::vector<int> selectableNodes;
  std::vector<ScrollView*> scrollViews;
  std::unordered_set<const Component*> live;

  const World* world = nullptr;
  uint64_t structure = 0;            // WidgetTreeRevision() when built
  std::vector<UiNodeInputs> inputs;  // one per node
  std::vector<UiCanvasInputs> canvases;
  std::vector<std::pair<const Graphic*, bool>> raycastTargets;
  std::vector<std::pair<const Widget*, bool>> clipFlags;
  std::vector<std::pair<const ScrollView*, const Widget*>> viewports;
};

// True for a component of one of the classes a layout is made of.
bool IsWidgetPart(const Component& component);
// True when building the layout of the world now would give this one. The tree's shape
// is checked first: until it changes, every object and component the layout points at
// is alive and may be read.
bool StillValid(const UiLayout& layout, const World& world);
// `previous` (may be null) only sizes the new layout's lists.
std::shared_ptr<const UiLayout> BuildLayout(World& world, const UiLayout* previous);

// The top-most node catching touches at the point, or -1.
int HitNode(const UiLayout& layout, Vector2 p, bool overWorldOnly);
// The nearest selectable on or above the hit node, with the node it sits on.
std::pair<Selectable*, int> PressHandler(const UiLayout& layout, int hit);
// The handler takes presses: it is interactable, and so is its panel group.
bool CanPress(const UiLayout& layout, std::pair<Selectable*, int> handler);
// The handler when it is a dark button that tells why it refuses (its own flag
// off, its panel group taking presses, someone listening to onRefused).
Button* RefusingButton(const UiLayout& layout, std::pair<Selectable*, int> handler);
// Where a press at the point lands: the handler, or null when nothing takes it.
Selectable* PressTarget(const UiLayout& layout, Vector2 p);
// The nearest scroll view or slider on or above the hit node (a slider only when it can be used).
Component* DragHandler(const UiLayout& layout, int hit);

}  // namespace engine
