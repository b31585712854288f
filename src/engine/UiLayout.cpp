/*
 * Flattens the canvas trees of a world into one list of nodes in drawing order and answers from it
 * which node, selectable or scroll view a point reaches. BuildLayout collects and sorts the
 * canvases, and LayoutBuilder walks each tree downwards, handing frame, group state and clip from
 * parent to child. The walk also records the values it read, which StillValid later compares with
 * the scene. Queries run the other way: HitNode searches the list from its end, then PressHandler
 * and DragHandler climb the parent indices. A node index is meaningful only in the layout it came
 * from.
 */
#include "engine/UiLayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/ScrollView.h"
#include "engine/Selectable.h"
#include "engine/Ui.h"
#include "engine/Widget.h"
#include "engine/World.h"

namespace engine {

namespace {

// Compares bits, not values: a NaN equals the same NaN, so a broken transform does not force a
// rebuild on every query. 0.0 and -0.0 count as different, which costs one needless rebuild at
// most per change.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(Vector2 a, Vector2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }
bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
bool Same(Quaternion a, Quaternion b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w); }
bool Same(const GroupState& a, const GroupState& b) {
  return Same(a.alpha, b.alpha) && a.interactable == b.interactable && a.blocksRaycasts == b.blocksRaycasts;
}

UiNodeInputs InputsOf(const GameObject* object, const Widget* widget, const PanelGroup* group) {
  UiNodeInputs in;
  const Transform* t = object->transform();
  in.transform = t;
  in.position = t->localPosition();
  in.rotation = t->localRotation();
  in.scale = t->localScale();
  if (widget) {
    in.widget = widget;
    in.size = widget->size;
    in.pivot = widget->pivot;
    in.anchorMin = widget->anchorMin;
    in.anchorMax = widget->anchorMax;
  }
  if (group) {
    in.group = group;
    in.alpha = group->alpha;
    in.interactable = group->interactable;
    in.blocksRaycasts = group->blocksRaycasts;
  }
  return in;
}

// Which of the layout's classes a component is, worked out once per class: the
// casts are the bulk of laying out otherwise.
struct ComponentKinds {
  bool graphic = false, selectable = false, scrollView = false, widget = false, panelGroup = false, canvas = false;
};

// The key is the dynamic type, so a derived class gets its own entry, and its kinds include those
// of its bases. Several flags can be set at once.
ComponentKinds KindsOf(const Component& component) {
  static auto& known = *new std::unordered_map<const std::type_info*, ComponentKinds>;  // kept to the very end
  const std::type_info* type = &typeid(component);
  auto it = known.find(type);
  if (it != known.end()) return it->second;
  ComponentKinds kinds;
  kinds.graphic = dynamic_cast<const Graphic*>(&component) != nullptr;
  kinds.selectable = dynamic_cast<const Selectable*>(&component) != nullptr;
  kinds.scrollView = dynamic_cast<const ScrollView*>(&component) != nullptr;
  kinds.widget = dynamic_cast<const Widget*>(&component) != nullptr;
  kinds.panelGroup = dynamic_cast<const PanelGroup*>(&component) != nullptr;
  kinds.canvas = dynamic_cast<const Canvas*>(&component) != nullptr;
  known.emplace(type, kinds);
  return kinds;
}

// Reads through the recorded pointers, so StillValid must have matched the tree revision before
// calling this. A null widget or group means the object had none when it was laid out, and its
// fields are skipped.
bool Unchanged(const UiNodeInputs& in) {
  const Transform* t = in.transform;
  if (!Same(t->localPosition(), in.position) || !Same(t->localRotation(), in.rotation) ||
      !Same(t->localScale(), in.scale))
    return false;
  if (const Widget* w = in.widget; w && !(Same(w->size, in.size) && Same(w->pivot, in.pivot) &&
                                          Same(w->anchorMin, in.anchorMin) && Same(w->anchorMax, in.anchorMax)))
    return false;
  if (const PanelGroup* g = in.group;
      g && !(Same(g->alpha, in.alpha) && g->interactable == in.interactable && g->blocksRaycasts == in.blocksRaycasts))
    return false;
  return true;
}

struct LayoutBuilder {
  UiLayout& out;
  std::unordered_set<const GameObject*> viewports;  // objects that clip for a scroll view

  // `parentFrame` is null for the canvas at the root of a tree.
  void Visit(GameObject* object, int parent, const WidgetFrame* parentFrame, GroupState group,
             std::optional<UiRect> clip, bool behind) {
    // Leaving here drops the whole subtree: neither the object nor anything below it gets a node,
    // so none of it can be hit.
    if (!object->activeSelf() || object->IsDestroyed()) return;
    // Everything visited is active in the hierarchy (only active objects are walked into),
    // so a component takes part exactly when it is enabled and not destroyed.
    const auto& components = object->components();
    constexpr size_t Kept = 16;  // kinds of the first components, looked up once
    std::array<ComponentKinds, Kept> kept;
    // From the 17th component on, the kind is looked up in the map again; the result is the same,
    // only slower.
    auto kindsAt = [&](size_t i) { return i < Kept ? kept[i] : KindsOf(*components[i]); };
    const PanelGroup* g = nullptr;
    const Widget* w = nullptr;
    bool isCanvas = false;
    for (size_t i = 0; i < components.size(); ++i) {
      const Component* c = components[i].get();
      ComponentKinds k = KindsOf(*c);
      if (i < Kept) kept[i] = k;
      if (c->IsDestroyed()) continue;
      // The first group and the first widget that are not destroyed are taken even when disabled,
      // and InputsOf records their values. Only an enabled group changes the group state, while
      // the widget shapes the frame either way.
      if (k.panelGroup && !g) g = static_cast<const PanelGroup*>(c);
      if (k.widget && !w) w = static_cast<const Widget*>(c);
      if (k.canvas) isCanvas = true;
    }
    if (g && g->enabled()) group = group.Combine(*g);
    // The index is fixed before the node is appended at the end of this step. That holds because
    // nothing else is added to the nodes until the children are visited; moving the append below
    // that loop would break every parent index.
    int index = static_cast<int>(out.nodes.size());
    UiNode node;
    node.object = object;
    node.parent = parent;
    // A canvas inside a canvas draws with its parent but covers the whole screen again.
    node.frame =
        parentFrame && !isCanvas ? Widget::ChildFrame(*parentFrame, object->transform(), w) : Canvas::RootFrame();
    node.group = group;
    node.clip = clip;
    node.behindWorld = behind;
    out.inputs.push_back(InputsOf(object, w, g));

    bool clipsChildren = viewports.count(object) != 0;
    for (size_t i = 0; i < components.size(); ++i) {
      Component* component = components[i].get();
      if (component->IsDestroyed() || !component->enabled()) continue;
      ComponentKinds k = kindsAt(i);
      // Each component is handled as the first kind that matches in this chain, so a class that is
      // two of these kinds at once is recorded only under the earlier one.
      if (k.graphic) {
        auto* graphic = static_cast<Graphic*>(component);
        // Recorded when false as well, since switching the flag on later must also make the layout
        // stale.
        out.raycastTargets.emplace_back(graphic, graphic->raycastTarget);
        if (graphic->raycastTarget) node.catchesTouches = true;
      } else if (k.selectable) {
        auto* selectable = static_cast<Selectable*>(component);
        node.catchesTouches = true;
        out.selectables.push_back(selectable);
        out.selectableNodes.push_back(index);
        out.live.insert(selectable);
      } else if (k.scrollView) {
        auto* scroll = static_cast<ScrollView*>(component);
        node.catchesTouches = true;
        out.scrollViews.push_back(scroll);
        out.live.insert(scroll);
        out.viewports.emplace_back(scroll, scroll->viewport);
        // A viewport on another object is remembered here and clips once the walk reaches it,
        // which works for one below the scroll view because children are visited afterwards. With
        // no viewport, or one on this same object, the scroll view's object clips its own
        // children.
        if (scroll->viewport && scroll->viewport->gameObject() != object)
          viewports.insert(scroll->viewport->gameObject());
        else
          clipsChildren = true;
      } else if (k.widget) {
        auto* widget = static_cast<Widget*>(component);
        out.clipFlags.emplace_back(widget, widget->clipChildren);
        if (widget->clipChildren) clipsChildren = true;
      }
    }
    out.nodes.push_back(node);
    // The children get a pointer to this local copy. A pointer into the node list would dangle as
    // soon as adding a child made the vector reallocate.
    const WidgetFrame frame = node.frame;

    // The object itself keeps the clip it inherited; its own rectangle limits only what is below
    // it. The clip is an upright box in canvas pixels, so a rotated clipper cuts at its bounding
    // box, and nested clips can only shrink.
    std::optional<UiRect> childClip = clip;
    if (clipsChildren) {
      UiRect own = frame.toCanvas.Bounds(frame.rect);
      childClip = clip ? UiRect::Intersect(*clip, own) : own;
    }
    for (Transform* child : object->transform()->children())
      Visit(child->gameObject(), index, &frame, group, childClip, behind);
  }
};

void FindCanvases(GameObject* object, std::vector<Canvas*>& canvases) {
  if (!object->activeSelf() || object->IsDestroyed()) return;
  if (Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->enabled()) {
    canvases.push_back(canvas);
    return;  // a canvas inside a canvas is part of the outer tree
  }
  for (Transform* child : object->transform()->children()) FindCanvases(child->gameObject(), canvases);
}

}  // namespace

bool IsWidgetPart(const Component& component) {
  ComponentKinds k = KindsOf(component);
  return k.graphic || k.selectable || k.scrollView || k.widget || k.panelGroup || k.canvas;
}

bool StillValid(const UiLayout& layout, const World& world) {
  if (layout.world != &world || layout.structure != WidgetTreeRevision()) return false;
  // Groups above a canvas belong to objects that have no node, so their combined state is compared
  // here. The sorting order decides both the place of the canvas in the list and whether it is
  // behind the world.
  for (const UiCanvasInputs& c : layout.canvases) {
    if (c.canvas->sortingOrder != c.sortingOrder) return false;
    const Transform* parent = c.canvas->transform()->parent();
    if (!Same(parent ? GroupState::Of(parent->gameObject()) : GroupState{}, c.above)) return false;
  }
  for (const UiNodeInputs& in : layout.inputs)
    if (!Unchanged(in)) return false;
  for (const auto& [graphic, flag] : layout.raycastTargets)
    if (graphic->raycastTarget != flag) return false;
  for (const auto& [widget, flag] : layout.clipFlags)
    if (widget->clipChildren != flag) return false;
  for (const auto& [scroll, viewport] : layout.viewports)
    if (scroll->viewport != viewport) return false;
  return true;
}

std::shared_ptr<const UiLayout> BuildLayout(World& world, const UiLayout* previous) {
  auto layout = std::make_shared<UiLayout>();
  if (previous) {
    layout->nodes.reserve(previous->nodes.size());
    layout->inputs.reserve(previous->inputs.size());
    layout->raycastTargets.reserve(previous->raycastTargets.size());
    layout->clipFlags.reserve(previous->clipFlags.size());
    layout->selectables.reserve(previous->selectables.size());
    layout->selectableNodes.reserve(previous->selectableNodes.size());
    layout->live.reserve(previous->live.size());
  }
  layout->world = &world;
  layout->structure = WidgetTreeRevision();
  std::vector<Canvas*> canvases;
  for (GameObject* root : world.RootObjects()) FindCanvases(root, canvases);
  // Canvases of equal order keep the order in which the hierarchy walk found them. Negative orders
  // end up first, and HitNode relies on that when it stops at the first node behind the world.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  LayoutBuilder builder{*layout, {}};
  for (Canvas* canvas : canvases) {
    GameObject* object = canvas->gameObject();
    // The walk starts at the canvas, so the groups of its ancestors have to be folded in
    // beforehand.
    GroupState above =
        object->transform()->parent() ? GroupState::Of(object->transform()->parent()->gameObject()) : GroupState{};
    layout->canvases.push_back({canvas, canvas->sortingOrder, above});
    builder.Visit(object, -1, nullptr, above, std::nullopt, canvas->sortingOrder < 0);
  }
  return layout;
}

// A parent is listed before its children and a sibling before the next one, so going backwards
// meets the top-most first. With a panel at 0 and its two buttons at 1 and 2, a point inside all
// three returns 2.
int HitNode(const UiLayout& layout, Vector2 p, bool overWorldOnly) {
  for (int i = static_cast<int>(layout.nodes.size()) - 1; i >= 0; --i) {
    const UiNode& node = layout.nodes[static_cast<size_t>(i)];
    if (overWorldOnly && node.behindWorld) break;  // behind-world canvases come first
    if (!node.catchesTouches || !node.group.blocksRaycasts) continue;
    if (node.clip && !node.clip->Contains(p)) continue;
    // The point is moved into the node's own space, so a rotated or scaled rectangle is tested
    // exactly. A node scaled to zero has no inverse and is passed over.
    auto inverse = node.frame.toCanvas.Inverse();
    if (inverse && node.frame.rect.Contains(inverse->Apply(p))) return i;
  }
  return -1;
}

namespace {

template <class T>
T* EnabledOn(const GameObject* object) {
  for (const auto& c : object->components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsActiveAndEnabled()) return t;
  return nullptr;
}

}  // namespace

// A root has parent -1, which ends the climb. A hit of -1 skips the loop and gives the empty
// handler {null, -1}.
std::pair<Selectable*, int> PressHandler(const UiLayout& layout, int hit) {
  for (int i = hit; i >= 0; i = layout.nodes[static_cast<size_t>(i)].parent)
    if (Selectable* s = EnabledOn<Selectable>(layout.nodes[static_cast<size_t>(i)].object)) return {s, i};
  return {nullptr, -1};
}

bool CanPress(const UiLayout& layout, std::pair<Selectable*, int> handler) {
  // The pointer is tested first because an empty handler carries node -1, which must not be used
  // as an index.
  return handler.first && handler.first->interactable &&
         layout.nodes[static_cast<size_t>(handler.second)].group.interactable;
}

Button* RefusingButton(const UiLayout& layout, std::pair<Selectable*, int> handler) {
  // The cast of a null handler is null, so an empty handler leaves on the next line before its
  // node index is used.
  auto* button = dynamic_cast<Button*>(handler.first);
  if (!button || button->interactable || button->onRefused.listenerCount() == 0) return nullptr;
  return layout.nodes[static_cast<size_t>(handler.second)].group.interactable ? button : nullptr;
}

Selectable* PressTarget(const UiLayout& layout, Vector2 p) {
  int hit = HitNode(layout, p, false);
  if (hit < 0) return nullptr;
  auto handler = PressHandler(layout, hit);
  return CanPress(layout, handler) ? handler.first : nullptr;
}

Component* DragHandler(const UiLayout& layout, int hit) {
  for (int i = hit; i >= 0; i = layout.nodes[static_cast<size_t>(i)].parent) {
    const GameObject* object = layout.nodes[static_cast<size_t>(i)].object;
    // A slider that cannot be used ends the search with null; a scroll view further up is not
    // tried. On an object holding both, the slider is asked first.
    if (Slider* slider = EnabledOn<Slider>(object)) return CanPress(layout, {slider, i}) ? slider : nullptr;
    if (ScrollView* scroll = EnabledOn<ScrollView>(object)) return scroll;
  }
  return nullptr;
}

}  // namespace engine
