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

#include <map>

#include "engine/DrawList.h"
#include "engine/Math.h"

namespace engine {

class World;
class Component;
class GameObject;
class Selectable;
class ScrollView;
class TextInput;
struct UiLayout;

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

  // Finger movement (canvas pixels) before a touch over a scroll view starts dragging it.
  static constexpr float DragThreshold = 20.0f;

 private:
  struct Pointer {
    Selectable* press = nullptr;      // pressed where the touch went down, until it drags
    Component* dragTarget = nullptr;  // the scroll view or slider that moves with it
    Vector2 start;
    bool dragging = false;
  };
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
};

}  // namespace engine
