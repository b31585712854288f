/*
 * Turns the laid-out widget tree into draw items, and touches and typed keys into presses, drags,
 * scrolling and text entry. Drawing and hit testing share one cached layout, rebuilt on the next
 * query once it no longer matches the world. Between frames the code keeps a record for each
 * finger and the text field with focus; both hold raw widget pointers, which are checked against
 * the layout's live set as touches and widgets are handled. Each Step reads touches, then the
 * keyboard, then steps the widgets, so later stages see what earlier ones changed.
 */
#include "engine/Ui.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/ScrollView.h"
#include "engine/Selectable.h"
#include "engine/TextInput.h"
#include "engine/UiLayout.h"
#include "engine/Utf8.h"
#include "engine/Widget.h"
#include "engine/World.h"

namespace engine {

namespace {

// --- drawing

Color Tinted(Color c, Color tint, float alpha) {
  // Group alpha scales only the opacity: alpha 1 with a tint of 0.5 in a group at 0.5 gives 0.25.
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

// The canvas counts y upwards and draw items count it downwards, hence the subtractions from
// CanvasHeight. The size is the local size times the length of each transformed axis.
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
  // The angle comes from the x axis alone, so mirroring has to travel separately. A widget scaled
  // by -1 in x comes out as half a turn plus a vertical flip, which is the same picture.
  item.flipY = m.Determinant() < 0;
  // With y turned over, the clip's upper edge, yMax, becomes the y the rectangle starts from.
  if (node.clip)
    item.clip = ClipRect{node.clip->x, CanvasHeight - node.clip->yMax(), node.clip->width, node.clip->height};
  return item;
}

// The largest rectangle of the sprite's proportions that fits in r, centred. A square image in a
// 200 by 100 box at x 0 becomes 100 wide at x 50. Empty boxes and images come back as r, which
// also keeps the divisions away from zero.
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
      // The origin moves while width is still the full width. For width 100 and amount 0.25, x
      // moves by 75 and the 25 at the far end remain.
      if (image.fillOrigin == 1) local.x += local.width * (1 - amount);
      local.width *= amount;
    } else {
      if (image.fillOrigin == 1) local.y += local.height * (1 - amount);
      local.height *= amount;
    }
    // The cut is already in the rectangle, so the item goes out as unfilled and is not cut twice.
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
  // Width 100 at font size 20 gives 100 / 5 + 1 = 21 characters; the extra one makes up for the
  // fraction lost in the cast.
  const int most = width > 0 && fontSize > 0 ? static_cast<int>(width / (NarrowestGlyphEm * fontSize)) + 1 : WithoutBox;
  std::string out;
  int count = 0;
  for (size_t at = 0; at < text.size();) {
    // Tested only while bytes remain, so a text of exactly `most` characters gets no ellipsis.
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
  // The item's width already includes the canvas scale, so the font size is scaled too before the
  // two are compared.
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

// Grows by one with each noted change, so a remembered value that differs means the tree has
// changed since.
uint64_t WidgetTreeRevision() { return g_widgetTreeRevision; }
void NoteWidgetTreeChange() { ++g_widgetTreeRevision; }

// Looks both ways along the hierarchy: objects under a canvas are part of its layout, and a
// canvas's ancestors carry it with them.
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

// Callers get shared ownership, so a layout they hold stays usable even if a handler changes the
// tree and a later call replaces the cached one.
std::shared_ptr<const UiLayout> Ui::Layout(World& world) {
  if (!_layout || !StillValid(*_layout, world)) {
    _layout = BuildLayout(world, _layout.get());
    ++_layoutBuilds;
  }
  return _layout;
}

// Emits one canvas layer per call, in layout order and, within an object, in component order.
void Ui::AppendDrawItems(World& world, DrawList& list, CanvasLayer layer) {
  std::shared_ptr<const UiLayout> layout = Layout(world);
  bool behind = layer == CanvasLayer::BehindWorld;
  for (const UiNode& node : layout->nodes) {
    if (node.behindWorld != behind) continue;
    for (const auto& c : node.object->components()) {
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* image = dynamic_cast<const UiImage*>(c.get()))
        AppendImage(node, *image, list);
      else if (auto* text = dynamic_cast<const Text*>(c.get()))
        AppendText(node, *text, list);
    }
  }
}

bool Ui::IsPointerOverWidget(World& world, Vector2 canvasPoint) {
  return HitNode(*Layout(world), canvasPoint, true) >= 0;
}

// Uses the world of the last Step, or the current world before the first one; with neither, the
// answer is false.
bool Ui::IsPointerOverWidget(Vector2 canvasPoint) {
  World* world = _world ? _world : World::Current();
  return world && IsPointerOverWidget(*world, canvasPoint);
}

Selectable* Ui::PressTargetAt(World& world, Vector2 canvasPoint) { return PressTarget(*Layout(world), canvasPoint); }

// A whole press in one call, with no finger record. With no pressable target, a refusing button
// under the point gets Refuse, and its result is returned.
bool Ui::PressAt(World& world, Vector2 canvasPoint) {
  std::shared_ptr<const UiLayout> layout = Layout(world);
  ForgetStale(*layout);
  Selectable* target = PressTarget(*layout, canvasPoint);
  // Pressing the field that already has focus leaves it active; any other point, even an empty
  // one, closes it.
  if (_focused && target != _focused) _focused->DeactivateInputField();
  if (!target) {
    const int hit = HitNode(*layout, canvasPoint, false);
    if (Button* dark = hit >= 0 ? RefusingButton(*layout, PressHandler(*layout, hit)) : nullptr) return dark->Refuse();
    return false;
  }
  target->OnPointerDown(canvasPoint);
  target->Press();
  return true;
}

void Ui::Focus(TextInput* input) {
  if (_focused == input) return;
  TextInput* previous = _focused;
  // Set before the old field is deactivated: if that leads to Unfocus(previous), the field no
  // longer matches and the new focus survives.
  _focused = input;
  if (previous) previous->DeactivateInputField();
}

void Ui::Unfocus(TextInput* input) {
  if (_focused == input) _focused = nullptr;
}

// Compares addresses only and follows none of them, so it can run after widgets have been
// destroyed. The layout passed in must be current.
void Ui::ForgetStale(const UiLayout& layout) {
  for (auto& [id, pointer] : _pointers) {
    if (pointer.press && !layout.live.count(pointer.press)) pointer.press = nullptr;
    if (pointer.dragTarget && !layout.live.count(pointer.dragTarget)) pointer.dragTarget = nullptr;
    if (pointer.refused && !layout.live.count(pointer.refused)) pointer.refused = nullptr;
  }
  if (_focused && !layout.live.count(_focused)) _focused = nullptr;
}

void Ui::Step(World& world) {
  _world = &world;
  // Touches come first, so a tap that moves the focus decides which field gets this frame's
  // typing.
  ReadTouches(world);
  ReadKeyboard(world);
  StepWidgets(world);
}

// Records what the finger may turn into: a press or a refusal, never both, plus a possible drag.
// Except for widgets that drag themselves, nothing is pressed until the finger lifts.
void Ui::PointerDown(World& world, int id, Vector2 p) {
  std::shared_ptr<const UiLayout> layout = Layout(world);
  ForgetStale(*layout);
  Pointer pointer;
  pointer.start = p;
  int hit = HitNode(*layout, p, false);
  if (hit >= 0) {
    auto handler = PressHandler(*layout, hit);
    if (CanPress(*layout, handler))
      pointer.press = handler.first;
    else
      pointer.refused = RefusingButton(*layout, handler);
    pointer.dragTarget = DragHandler(*layout, hit);
  }
  _pointers[id] = pointer;
  if (_focused && pointer.press != _focused) _focused->DeactivateInputField();
  // Such a widget takes over from any scroll view around it and follows the finger at once,
  // without the threshold. The map holds its own copy of the record by now, so the changes go
  // there.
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
    // Only scroll views wait for the threshold; a finger exactly DragThreshold away is not
    // dragging yet.
    if (!scroll || (p - pointer.start).Length() <= DragThreshold) return;
    pointer.dragging = true;
    pointer.press = nullptr;  // a drag is not a press
    // Begins at the point first touched, and the same move then reaches Drag below, so the
    // distance spent crossing the threshold is part of the drag.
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
  // Copied and erased before any handler runs, so handlers find the finger already lifted and
  // cannot invalidate the record in use.
  Pointer pointer = it->second;
  _pointers.erase(it);
  if (pointer.dragging)
    if (auto* scroll = dynamic_cast<ScrollView*>(pointer.dragTarget)) scroll->EndDrag();
  // Counts only when the finger lifts over the widget it went down on; sliding off first calls the
  // press off. Widgets that drag themselves already had their turn in PointerDown.
  if (pointer.press && !canceled && !pointer.press->DragsItself() && PressTarget(*layout, p) == pointer.press)
    pointer.press->Press();
  if (pointer.refused && !canceled) {
    const int hit = HitNode(*layout, p, false);
    if (hit >= 0 && RefusingButton(*layout, PressHandler(*layout, hit)) == pointer.refused) pointer.refused->Refuse();
  }
}

void Ui::StepWidgets(World& world) {
  // Held for the whole pass: scroll motion and the widgets' steps may change the tree,
  // and the next query then lays it out afresh.
  std::shared_ptr<const UiLayout> layout = Layout(world);
  ForgetStale(*layout);
  // Unscaled time keeps scrolling in motion while the game's clock is slowed or stopped.
  float dt = world.time().unscaledDeltaTime();
  for (ScrollView* scroll : layout->scrollViews) scroll->StepMotion(dt);
  for (size_t i = 0; i < layout->selectables.size(); ++i) {
    Selectable* s = layout->selectables[i];
    const UiNode& node = layout->nodes[static_cast<size_t>(layout->selectableNodes[i])];
    // Worked out afresh from the finger records, so a lift, a cancel or a started scroll clears it
    // without extra code, and with two fingers on a widget it lasts until both are gone.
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
    // Fingers that ended this frame were already removed by PointerUp. Those caught here finish
    // their scroll but press nothing.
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
  // Typed text goes in before Return closes the field, so characters arriving in the same frame
  // are kept. Focus is tested again after each call because the field's handling may drop it.
  if (!input.inputString().empty()) _focused->TypeText(input.inputString());
  if (_focused && input.GetKeyDown(Key::Backspace)) _focused->Backspace();
  if (_focused && input.GetKeyDown(Key::Return)) _focused->DeactivateInputField();
}

}  // namespace engine
