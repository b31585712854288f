#include "engine/Ui.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/ScrollView.h"
#include "engine/Selectable.h"
#include "engine/TextInput.h"
#include "engine/Utf8.h"
#include "engine/Widget.h"
#include "engine/World.h"

namespace engine {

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
  uint64_t structure = 0;  // WidgetTreeRevision() when built
  std::vector<UiNodeInputs> inputs;  // one per node
  std::vector<UiCanvasInputs> canvases;
  std::vector<std::pair<const Graphic*, bool>> raycastTargets;
  std::vector<std::pair<const Widget*, bool>> clipFlags;
  std::vector<std::pair<const ScrollView*, const Widget*>> viewports;
};

namespace {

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

bool IsWidgetPart(const Component& component) {
  ComponentKinds k = KindsOf(component);
  return k.graphic || k.selectable || k.scrollView || k.widget || k.panelGroup || k.canvas;
}

bool Unchanged(const UiNodeInputs& in) {
  const Transform* t = in.transform;
  if (!Same(t->localPosition(), in.position) || !Same(t->localRotation(), in.rotation) ||
      !Same(t->localScale(), in.scale))
    return false;
  if (const Widget* w = in.widget;
      w && !(Same(w->size, in.size) && Same(w->pivot, in.pivot) && Same(w->anchorMin, in.anchorMin) &&
             Same(w->anchorMax, in.anchorMax)))
    return false;
  if (const PanelGroup* g = in.group; g && !(Same(g->alpha, in.alpha) && g->interactable == in.interactable &&
                                             g->blocksRaycasts == in.blocksRaycasts))
    return false;
  return true;
}

// True when building the layout of the world now would give this one. The tree's shape
// is checked first: until it changes, every object and component the layout points at
// is alive and may be read.
bool StillValid(const UiLayout& layout, const World& world) {
  if (layout.world != &world || layout.structure != WidgetTreeRevision()) return false;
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

struct LayoutBuilder {
  UiLayout& out;
  std::unordered_set<const GameObject*> viewports;  // objects that clip for a scroll view

  // `parentFrame` is null for the canvas at the root of a tree.
  void Visit(GameObject* object, int parent, const WidgetFrame* parentFrame, GroupState group,
             std::optional<UiRect> clip, bool behind) {
    if (!object->activeSelf() || object->IsDestroyed()) return;
    // Everything visited is active in the hierarchy (only active objects are walked into),
    // so a component takes part exactly when it is enabled and not destroyed.
    const auto& components = object->components();
    constexpr size_t Kept = 16;  // kinds of the first components, looked up once
    std::array<ComponentKinds, Kept> kept;
    auto kindsAt = [&](size_t i) { return i < Kept ? kept[i] : KindsOf(*components[i]); };
    const PanelGroup* g = nullptr;
    const Widget* w = nullptr;
    bool isCanvas = false;
    for (size_t i = 0; i < components.size(); ++i) {
      const Component* c = components[i].get();
      ComponentKinds k = KindsOf(*c);
      if (i < Kept) kept[i] = k;
      if (c->IsDestroyed()) continue;
      if (k.panelGroup && !g) g = static_cast<const PanelGroup*>(c);
      if (k.widget && !w) w = static_cast<const Widget*>(c);
      if (k.canvas) isCanvas = true;
    }
    if (g && g->enabled()) group = group.Combine(*g);
    int index = static_cast<int>(out.nodes.size());
    UiNode node;
    node.object = object;
    node.parent = parent;
    // A canvas inside a canvas draws with its parent but covers the whole screen again.
    node.frame = parentFrame && !isCanvas ? Widget::ChildFrame(*parentFrame, object->transform(), w)
                                          : Canvas::RootFrame();
    node.group = group;
    node.clip = clip;
    node.behindWorld = behind;
    out.inputs.push_back(InputsOf(object, w, g));

    bool clipsChildren = viewports.count(object) != 0;
    for (size_t i = 0; i < components.size(); ++i) {
      Component* component = components[i].get();
      if (component->IsDestroyed() || !component->enabled()) continue;
      ComponentKinds k = kindsAt(i);
      if (k.graphic) {
        auto* graphic = static_cast<Graphic*>(component);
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
        if (scroll->viewport && scroll->viewport->gameObject() != object) viewports.insert(scroll->viewport->gameObject());
        else clipsChildren = true;
      } else if (k.widget) {
        auto* widget = static_cast<Widget*>(component);
        out.clipFlags.emplace_back(widget, widget->clipChildren);
        if (widget->clipChildren) clipsChildren = true;
      }
    }
    out.nodes.push_back(node);
    const WidgetFrame frame = node.frame;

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

// `previous` (may be null) only sizes the new layout's lists.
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
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  LayoutBuilder builder{*layout, {}};
  for (Canvas* canvas : canvases) {
    GameObject* object = canvas->gameObject();
    GroupState above = object->transform()->parent() ? GroupState::Of(object->transform()->parent()->gameObject())
                                                      : GroupState{};
    layout->canvases.push_back({canvas, canvas->sortingOrder, above});
    builder.Visit(object, -1, nullptr, above, std::nullopt, canvas->sortingOrder < 0);
  }
  return layout;
}

// The top-most node catching touches at the point, or -1.
int HitNode(const UiLayout& layout, Vector2 p, bool overWorldOnly) {
  for (int i = static_cast<int>(layout.nodes.size()) - 1; i >= 0; --i) {
    const UiNode& node = layout.nodes[static_cast<size_t>(i)];
    if (overWorldOnly && node.behindWorld) break;  // behind-world canvases come first
    if (!node.catchesTouches || !node.group.blocksRaycasts) continue;
    if (node.clip && !node.clip->Contains(p)) continue;
    auto inverse = node.frame.toCanvas.Inverse();
    if (inverse && node.frame.rect.Contains(inverse->Apply(p))) return i;
  }
  return -1;
}

template <class T>
T* EnabledOn(const GameObject* object) {
  for (const auto& c : object->components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsActiveAndEnabled()) return t;
  return nullptr;
}

// The nearest selectable on or above the hit node, with the node it sits on.
std::pair<Selectable*, int> PressHandler(const UiLayout& layout, int hit) {
  for (int i = hit; i >= 0; i = layout.nodes[static_cast<size_t>(i)].parent)
    if (Selectable* s = EnabledOn<Selectable>(layout.nodes[static_cast<size_t>(i)].object)) return {s, i};
  return {nullptr, -1};
}

bool CanPress(const UiLayout& layout, std::pair<Selectable*, int> handler) {
  return handler.first && handler.first->interactable &&
         layout.nodes[static_cast<size_t>(handler.second)].group.interactable;
}

// Where a press at the point lands: the handler, or null when nothing takes it.
Selectable* PressTarget(const UiLayout& layout, Vector2 p) {
  int hit = HitNode(layout, p, false);
  if (hit < 0) return nullptr;
  auto handler = PressHandler(layout, hit);
  return CanPress(layout, handler) ? handler.first : nullptr;
}

// The nearest scroll view or slider on or above the hit node (a slider only when it can be used).
Component* DragHandler(const UiLayout& layout, int hit) {
  for (int i = hit; i >= 0; i = layout.nodes[static_cast<size_t>(i)].parent) {
    const GameObject* object = layout.nodes[static_cast<size_t>(i)].object;
    if (Slider* slider = EnabledOn<Slider>(object))
      return CanPress(layout, {slider, i}) ? slider : nullptr;
    if (ScrollView* scroll = EnabledOn<ScrollView>(object)) return scroll;
  }
  return nullptr;
}

// --- drawing

Color Tinted(Color c, Color tint, float alpha) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

DrawItem PlaceItem(const UiNode& node, const UiRect& local) {
  const Affine2& m = node.frame.toCanvas;
  DrawItem item;
  Vector2 centre = m.Apply(local.center());
  float sx = std::hypot(m.a, m.c), sy = std::hypot(m.b, m.d);
  item.center = {centre.x, CanvasHeight - centre.y};
  item.size = {local.width * sx, local.height * sy};
  // Counter-clockwise on the canvas is clockwise negative on screen.
  item.rotationDegrees = sx > 0 ? -std::atan2(m.c, m.a) * Rad2Deg : 0;
  if (std::fabs(item.rotationDegrees) < 1e-4f) item.rotationDegrees = 0;
  item.flipY = m.Determinant() < 0;
  if (node.clip) item.clip = ClipRect{node.clip->x, CanvasHeight - node.clip->yMax(), node.clip->width, node.clip->height};
  return item;
}

UiRect FitAspect(const UiRect& r, const Sprite& sprite) {
  if (!sprite.image || sprite.image->width <= 0 || sprite.image->height <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = static_cast<float>(sprite.image->width) / static_cast<float>(sprite.image->height);
  UiRect out = r;
  if (r.width / r.height > aspect) {
    out.width = r.height * aspect;
    out.x = r.x + (r.width - out.width) * 0.5f;
  } else {
    out.height = r.width / aspect;
    out.y = r.y + (r.height - out.height) * 0.5f;
  }
  return out;
}

void AppendImage(const UiNode& node, const UiImage& image, DrawList& list) {
  UiRect local = node.frame.rect;
  if (image.preserveAspect && image.sprite) local = FitAspect(local, *image.sprite);
  float amount = image.ClampedFillAmount();
  FillMethod method = image.fillMethod;
  if (!image.sprite && amount < 1 && (method == FillMethod::Horizontal || method == FillMethod::Vertical)) {
    // A plain rectangle is cut here; the backend only cuts sprites.
    if (method == FillMethod::Horizontal) {
      if (image.fillOrigin == 1) local.x += local.width * (1 - amount);
      local.width *= amount;
    } else {
      if (image.fillOrigin == 1) local.y += local.height * (1 - amount);
      local.height *= amount;
    }
    method = FillMethod::None;
    amount = 1;
  }
  DrawItem item = PlaceItem(node, local);
  item.kind = image.sprite ? DrawItem::Kind::Sprite : DrawItem::Kind::Rect;
  item.sprite = image.sprite;
  item.color = Tinted(image.color, image.stateTint(), node.group.alpha);
  item.fillMethod = method;
  item.fillAmount = amount;
  item.fillOrigin = image.fillOrigin;
  list.items.push_back(std::move(item));
}

// A one-line text as the backend gets it: line breaks as spaces, and no more characters
// than a box `width` wide could hold in its narrowest glyphs (a quarter of an em), the
// rest cut off with an ellipsis. What lies past the cut is not looked at.
std::string OneLineText(const std::string& text, float width, float fontSize) {
  constexpr float NarrowestGlyphEm = 0.25f;
  constexpr int WithoutBox = 256;
  const int most = width > 0 && fontSize > 0 ? static_cast<int>(width / (NarrowestGlyphEm * fontSize)) + 1 : WithoutBox;
  std::string out;
  int count = 0;
  for (size_t at = 0; at < text.size();) {
    if (count == most) return out + "\xE2\x80\xA6";
    const size_t start = at;
    char32_t code = 0;
    NextUtf8(text, at, code);  // a malformed byte goes through as it is, one at a time
    if (code == '\n' || code == '\r')
      out += ' ';
    else
      out.append(text, start, at - start);
    ++count;
  }
  return out;
}

void AppendText(const UiNode& node, const Text& text, DrawList& list) {
  if (text.text.empty()) return;
  DrawItem item = PlaceItem(node, node.frame.rect);
  item.kind = DrawItem::Kind::Text;
  float sy = std::hypot(node.frame.toCanvas.b, node.frame.toCanvas.d);
  item.oneLine = text.oneLine;
  item.text = text.oneLine ? OneLineText(text.text, item.size.x, text.fontSize * sy) : text.text;
  item.fontSize = text.fontSize * sy;
  item.align = text.alignment;
  item.bold = text.bold;
  item.color = Tinted(text.color, text.stateTint(), node.group.alpha);
  if (text.outlineWidth > 0) {
    item.outlineWidth = text.outlineWidth * sy;
    item.outlineColor = text.outlineColor;
  }
  item.backdrop = text.backdrop;
  list.items.push_back(std::move(item));
}

}  // namespace

// --- Ui

namespace {
uint64_t g_widgetTreeRevision = 0;
}

uint64_t WidgetTreeRevision() { return g_widgetTreeRevision; }
void NoteWidgetTreeChange() { ++g_widgetTreeRevision; }

bool ShapesWidgetLayout(const GameObject& object) {
  const Transform* t = object.transform();
  for (const Canvas* canvas : Canvas::All()) {
    const Transform* c = canvas->transform();
    if (c && (t->IsChildOf(c) || c->IsChildOf(t))) return true;
  }
  return false;
}

bool ShapesWidgetLayout(const Component& component) {
  const GameObject* object = component.gameObject();
  if (!object) return false;
  return IsWidgetPart(component) && ShapesWidgetLayout(*object);
}

Ui::Ui() = default;
Ui::~Ui() = default;

std::shared_ptr<const UiLayout> Ui::Layout(World& world) {
  if (!_layout || !StillValid(*_layout, world)) {
    _layout = BuildLayout(world, _layout.get());
    ++_layoutBuilds;
  }
  return _layout;
}

void Ui::AppendDrawItems(World& world, DrawList& list, CanvasLayer layer) {
  std::shared_ptr<const UiLayout> layout = Layout(world);
  bool behind = layer == CanvasLayer::BehindWorld;
  for (const UiNode& node : layout->nodes) {
    if (node.behindWorld != behind) continue;
    for (const auto& c : node.object->components()) {
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* image = dynamic_cast<const UiImage*>(c.get())) AppendImage(node, *image, list);
      else if (auto* text = dynamic_cast<const Text*>(c.get())) AppendText(node, *text, list);
    }
  }
}

bool Ui::IsPointerOverWidget(World& world, Vector2 canvasPoint) {
  return HitNode(*Layout(world), canvasPoint, true) >= 0;
}

bool Ui::IsPointerOverWidget(Vector2 canvasPoint) {
  World* world = _world ? _world : World::Current();
  return world && IsPointerOverWidget(*world, canvasPoint);
}

Selectable* Ui::PressTargetAt(World& world, Vector2 canvasPoint) {
  return PressTarget(*Layout(world), canvasPoint);
}

bool Ui::PressAt(World& world, Vector2 canvasPoint) {
  std::shared_ptr<const UiLayout> layout = Layout(world);
  ForgetStale(*layout);
  Selectable* target = PressTarget(*layout, canvasPoint);
  if (_focused && target != _focused) _focused->DeactivateInputField();
  if (!target) return false;
  target->OnPointerDown(canvasPoint);
  target->Press();
  return true;
}

void Ui::Focus(TextInput* input) {
  if (_focused == input) return;
  TextInput* previous = _focused;
  _focused = input;
  if (previous) previous->DeactivateInputField();
}

void Ui::Unfocus(TextInput* input) {
  if (_focused == input) _focused = nullptr;
}

void Ui::ForgetStale(const UiLayout& layout) {
  for (auto& [id, pointer] : _pointers) {
    if (pointer.press && !layout.live.count(pointer.press)) pointer.press = nullptr;
    if (pointer.dragTarget && !layout.live.count(pointer.dragTarget)) pointer.dragTarget = nullptr;
  }
  if (_focused && !layout.live.count(_focused)) _focused = nullptr;
}

void Ui::Step(World& world) {
  _world = &world;
  ReadTouches(world);
  ReadKeyboard(world);
  StepWidgets(world);
}

void Ui::PointerDown(World& world, int id, Vector2 p) {
  std::shared_ptr<const UiLayout> layout = Layout(world);
  ForgetStale(*layout);
  Pointer pointer;
  pointer.start = p;
  int hit = HitNode(*layout, p, false);
  if (hit >= 0) {
    auto handler = PressHandler(*layout, hit);
    if (CanPress(*layout, handler)) pointer.press = handler.first;
    pointer.dragTarget = DragHandler(*layout, hit);
  }
  _pointers[id] = pointer;
  if (_focused && pointer.press != _focused) _focused->DeactivateInputField();
  if (pointer.press && pointer.press->DragsItself()) {
    _pointers[id].dragging = true;
    _pointers[id].dragTarget = pointer.press;
    pointer.press->OnPointerDown(p);
  }
}

void Ui::PointerMove(World& world, int id, Vector2 p) {
  auto it = _pointers.find(id);
  if (it == _pointers.end()) return;
  ForgetStale(*Layout(world));
  Pointer& pointer = it->second;
  if (!pointer.dragTarget) return;
  auto* scroll = dynamic_cast<ScrollView*>(pointer.dragTarget);
  if (!pointer.dragging) {
    if (!scroll || (p - pointer.start).Length() <= DragThreshold) return;
    pointer.dragging = true;
    pointer.press = nullptr;  // a drag is not a press
    scroll->BeginDrag(pointer.start);
  }
  if (scroll) {
    scroll->Drag(p);
  } else if (auto* slider = dynamic_cast<Slider*>(pointer.dragTarget); slider && slider->IsInteractable()) {
    static_cast<Selectable*>(slider)->OnPointerDrag(p);
  }
}

void Ui::PointerUp(World& world, int id, Vector2 p, bool canceled) {
  auto it = _pointers.find(id);
  if (it == _pointers.end()) return;
  std::shared_ptr<const UiLayout> layout = Layout(world);
  ForgetStale(*layout);
  Pointer pointer = it->second;
  _pointers.erase(it);
  if (pointer.dragging)
    if (auto* scroll = dynamic_cast<ScrollView*>(pointer.dragTarget)) scroll->EndDrag();
  if (pointer.press && !canceled && !pointer.press->DragsItself() && PressTarget(*layout, p) == pointer.press)
    pointer.press->Press();
}

void Ui::StepWidgets(World& world) {
  // Held for the whole pass: scroll motion and the widgets' steps may change the tree,
  // and the next query then lays it out afresh.
  std::shared_ptr<const UiLayout> layout = Layout(world);
  ForgetStale(*layout);
  float dt = world.time().unscaledDeltaTime();
  for (ScrollView* scroll : layout->scrollViews) scroll->StepMotion(dt);
  for (size_t i = 0; i < layout->selectables.size(); ++i) {
    Selectable* s = layout->selectables[i];
    const UiNode& node = layout->nodes[static_cast<size_t>(layout->selectableNodes[i])];
    s->_pressed = std::any_of(_pointers.begin(), _pointers.end(), [s](const auto& p) { return p.second.press == s; });
    s->UpdateTint(s->interactable && node.group.interactable);
    s->UiStep();
  }
}

void Ui::ReadTouches(World& world) {
  // The snapshot is copied: a handler may inject input for the next frame.
  std::vector<Touch> touches = world.input().touches();
  for (const Touch& touch : touches) {
    switch (touch.phase) {
      case TouchPhase::Began: PointerDown(world, touch.fingerId, touch.position); break;
      case TouchPhase::Moved: PointerMove(world, touch.fingerId, touch.position); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: PointerUp(world, touch.fingerId, touch.position, false); break;
      case TouchPhase::Canceled: PointerUp(world, touch.fingerId, touch.position, true); break;
    }
  }
  // A finger that vanished without ending (input reset) lets go of its widget.
  for (auto it = _pointers.begin(); it != _pointers.end();) {
    bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->first; });
    if (present) {
      ++it;
      continue;
    }
    if (it->second.dragging)
      if (auto* scroll = dynamic_cast<ScrollView*>(it->second.dragTarget)) scroll->EndDrag();
    it = _pointers.erase(it);
  }
}

void Ui::ReadKeyboard(World& world) {
  if (!_focused) return;
  const Input& input = world.input();
  if (!input.inputString().empty()) _focused->TypeText(input.inputString());
  if (_focused && input.GetKeyDown(Key::Backspace)) _focused->Backspace();
  if (_focused && input.GetKeyDown(Key::Return)) _focused->DeactivateInputField();
}

}  // namespace engine
