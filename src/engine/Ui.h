#pragma once
// The widget service of a World: routes touches to the widgets once a frame
// (after physics), moves scroll views, feeds the focused text field, and
// turns every canvas into draw items.
//
// Press routing: the top-most graphic under the finger (later in drawing
// order is on top) that catches touches receives it. Graphics in inactive
// objects, in panel groups that let touches through (blocksRaycasts off) or
// outside their clipping scroll view are not hit. The press goes to the
// nearest button (toggle, slider, text field) on or above the graphic that
// was hit; if that one cannot be pressed (not interactable, or in a
// non-interactable group), or there is none, the press is swallowed and
// nothing beneath receives it. A press is a touch that began and ended on the
// same widget; a touch that starts dragging a scroll view presses nothing.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/DrawList.h"
#include "engine/Math.h"

namespace engine {

class World;
class Component;
class GameObject;
class Selectable;
class Button;
class ScrollView;
class TextInput;
struct UiLayout;

// The widget layout is kept between queries while nothing it was built from changes.
// Values any code may write (transforms, rectangle settings, panel groups, canvas
// orders, graphics' raycastTarget, clipping flags, scroll viewports) are compared on
// every query. Changes to the shape of the widget trees are counted here by the scene
// tree itself: objects entering or leaving a tree, their active flags, destruction,
// sibling order, objects and components being freed, and widget components added,
// removed, enabled or disabled.
uint64_t WidgetTreeRevision();
void NoteWidgetTreeChange();
// True when the object is in a widget tree (at or under a canvas) or holds a canvas
// below it: changing its parent, children order, active flag or existence can change
// the layout. Other objects never can.
bool ShapesWidgetLayout(const GameObject& object);
// True for a component the layout is made of (canvas, rectangle, graphic, button, scroll
// view, panel group) on such an object: adding, removing, enabling or disabling it can
// change the layout. Other components never can.
bool ShapesWidgetLayout(const Component& component);

// Canvases with a negative sortingOrder draw behind the world's sprites.
enum class CanvasLayer { BehindWorld, OverWorld };

class Ui {
 public:
  Ui();
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  // One frame: touches, keyboard, scroll view motion, widget states.
  void Step(World& world);

  // Appends the draw items of the canvases of one layer, back to front.
  void AppendDrawItems(World& world, DrawList& list, CanvasLayer layer = CanvasLayer::OverWorld);

  // True when a widget over the world (a canvas of order 0 or above) catches touches at the
  // point (canvas pixels, origin bottom-left): touch code for the world should ignore it.
  bool IsPointerOverWidget(World& world, Vector2 canvasPoint);
  bool IsPointerOverWidget(Vector2 canvasPoint);  // on the last stepped (or current) world

  // A whole tap at a point, at once; true when a widget took the press.
  bool PressAt(World& world, Vector2 canvasPoint);

  // The widget a press at the point would reach (null when none would, or it is swallowed).
  Selectable* PressTargetAt(World& world, Vector2 canvasPoint);

  TextInput* focusedInput() const { return _focused; }
  // Text fields report their focus here (only one field is focused at a time).
  void Focus(TextInput* input);
  void Unfocus(TextInput* input);

  // How often the widget layout has been worked out (it is kept while nothing it depends on changes).
  uint64_t layoutBuilds() const { return _layoutBuilds; }

  // Finger movement (canvas pixels) before a touch over a scroll view starts dragging it.
  static constexpr float DragThreshold = 20.0f;

 private:
  struct Pointer {
    Selectable* press = nullptr;      // pressed where the touch went down, until it drags
    Button* refused = nullptr;        // a dark button the touch went down on
    Component* dragTarget = nullptr;  // the scroll view or slider that moves with it
    Vector2 start;
    bool dragging = false;
  };
  // The layout of the world's canvases as they stand now: the kept one while nothing it
  // was built from has changed, a fresh one otherwise.
  std::shared_ptr<const UiLayout> Layout(World& world);
  void ForgetStale(const UiLayout& layout);
  void PointerDown(World& world, int id, Vector2 p);
  void PointerMove(World& world, int id, Vector2 p);
  void PointerUp(World& world, int id, Vector2 p, bool canceled);
  void ReadTouches(World& world);
  void ReadKeyboard(World& world);
  void StepWidgets(World& world);

  World* _world = nullptr;
  std::map<int, Pointer> _pointers;
  TextInput* _focused = nullptr;
  std::shared_ptr<const UiLayout> _layout;
  uint64_t _layoutBuilds = 0;
};

}  // namespace engine
