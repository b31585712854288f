#pragma once
// The rectangle every interface element lives in, on the 1080 x 1920
// reference canvas (canvas pixels, origin bottom-left, y up).
//
// A Canvas component marks the root of a widget tree. Below it, an object's
// localPosition is its pivot's offset from an anchor point of the parent's
// rectangle; with the default anchors (the parent's centre) that is simply
// the offset from the parent's centre, the canvas centre for top-level
// widgets. Rotation and scale of the transforms apply. Objects without a
// Widget count as an empty rectangle at their position.
//
// Anchors: when anchorMin and anchorMax differ on an axis the rectangle
// stretches with the parent on that axis, and `size` is then added to the
// stretched span (a size of -110 leaves 110 pixels free).

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  static UiRect Intersect(const UiRect& a, const UiRect& b);
};

// A 2D affine map (the screen-plane part of a transform chain).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + b y + tx, y' = c x + d y + ty
  Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  float Determinant() const { return a * d - b * c; }
  // Empty when the map collapses the plane (a zero scale).
  std::optional<Affine2> Inverse() const;
  UiRect Bounds(const UiRect& local) const;  // axis-aligned bounds of a mapped rectangle
};

// Where a rectangle is: its local-to-canvas map and its rectangle in local
// coordinates (the pivot at the origin).
struct WidgetFrame {
  Affine2 toCanvas;
  UiRect rect;
};

class Widget : public Component {
 public:
  Vector2 size{100, 100};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  // Cuts what its children draw (and where they can be pressed) to its rectangle.
  bool clipChildren = false;

  // The pivot's offset from the anchor point (the transform's local x and y).
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // Stretches on both axes to fill the parent (anchors 0..1, size 0).
  void StretchToParent();

  // The size after anchoring, in local pixels.
  Vector2 RectSize() const;
  // The rectangle in local coordinates, the pivot at the origin.
  UiRect rect() const;

  WidgetFrame Frame() const;
  Vector2 LocalToCanvas(Vector2 local) const;
  // Empty when the widget is scaled to nothing.
  std::optional<Vector2> CanvasToLocal(Vector2 canvasPoint) const;
  Vector2 CanvasCenter() const;  // centre of the rectangle, canvas pixels
  UiRect CanvasBounds() const;   // axis-aligned bounds on the canvas
  bool ContainsCanvasPoint(Vector2 canvasPoint) const;
  // Moves the pivot to a canvas point (by changing the local position).
  void SetCanvasPosition(Vector2 canvasPoint);

  // The canvas this widget is drawn on (null when not under one).
  Canvas* canvas() const;

  // The frame of any object under a canvas (its rectangle is empty without a Widget).
  static WidgetFrame FrameOf(const Transform* transform);
  static WidgetFrame ChildFrame(const WidgetFrame& parent, const Transform* child);
  // The same with the child's Widget (its first one) already at hand (null: it has none).
  static WidgetFrame ChildFrame(const WidgetFrame& parent, const Transform* child, const Widget* widget);
};

// The root of a widget tree. Canvases draw in ascending sortingOrder (ties in
// hierarchy order); a negative order draws behind the world's sprites, zero
// and above over them. The canvas object's own transform is not used: the
// canvas always covers the whole reference screen.
class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;
  int sortingOrder = 0;
  // Every canvas component that exists (attached or not, enabled or not).
  static const std::vector<Canvas*>& All();
  static Vector2 size();
  static WidgetFrame RootFrame();
};

// Fades and locks a whole subtree: alpha multiplies into everything below,
// interactable=false stops its buttons, blocksRaycasts=false lets touches
// through to what lies beneath. Nested groups combine.
class PanelGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Shown and taking input (alpha 1, interactable, blocking) or hidden and passed through.
  void Show();
  void Hide();
};

// Group state of an object: the product of the alphas and the conjunction of
// the flags of every enabled PanelGroup on it and above it.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  GroupState Combine(const PanelGroup& group) const;
  static GroupState Of(const GameObject* object);
};

// A list of handlers (click, value changed, ...). Handlers may add or remove
// handlers while it runs; those changes apply to the next Invoke.
template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;
  int AddListener(Handler handler) {
    _handlers.emplace_back(++_nextId, std::move(handler));
    return _nextId;
  }
  void RemoveListener(int id) {
    std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
  }
  void RemoveAllListeners() { _handlers.clear(); }
  int listenerCount() const { return static_cast<int>(_handlers.size()); }
  void Invoke(Args... args) const {
    auto handlers = _handlers;
    for (auto& [id, fn] : handlers)
      if (fn) fn(args...);
  }

 private:
  std::vector<std::pair<int, Handler>> _handlers;
  int _nextId = 0;
};

// The Widget of a component's object, added when missing (null for a component without an object).
Widget* EnsureWidget(const Component& component);

}  // namespace engine
