/*
 * Works out where widgets lie on the canvas and how panel groups combine down a tree. A frame
 * pairs a rectangle in the widget's own space, with the pivot at its origin, with the transform
 * from there to canvas pixels. FrameOf climbs to a canvas or the top of the tree and composes the
 * frames on the way back through ChildFrame. Nothing is cached, so each query repeats that climb
 * and sees the current transforms and anchors.
 */
#include "engine/Widget.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawList.h"
#include "engine/GameObject.h"

namespace engine {

// Rectangles that do not overlap give zero width or height, not a negative one: x spans 0 to 10
// and 20 to 30 give x 20 and width 0.
UiRect UiRect::Intersect(const UiRect& a, const UiRect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The result applies the right-hand transform first and then this one, which is why a child's
// frame is the parent's transform times the local one.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
          c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

std::optional<Affine2> Affine2::Inverse() const {
  float det = Determinant();
  // Zero or tiny scales and non-finite values have no usable inverse. Callers must handle the
  // empty result, mostly by treating the widget as not hit or not movable.
  if (!std::isfinite(det) || std::fabs(det) < 1e-9f) return std::nullopt;
  float inv = 1.0f / det;
  Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  r.tx = -(r.a * tx + r.b * ty);
  r.ty = -(r.c * tx + r.d * ty);
  return r;
}

UiRect Affine2::Bounds(const UiRect& local) const {
  Vector2 corners[4] = {Apply({local.x, local.y}), Apply({local.xMax(), local.y}), Apply({local.x, local.yMax()}),
                        Apply({local.xMax(), local.yMax()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vector2& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// --- Widget

Vector2 Widget::anchoredPosition() const { return transform() ? transform()->localPosition().XY() : Vector2{}; }

void Widget::SetAnchoredPosition(Vector2 position) {
  if (!transform()) return;
  Vector3 p = transform()->localPosition();
  transform()->SetLocalPosition({position.x, position.y, p.z});
}

void Widget::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // With the anchors apart, the size is added to the span between them, so zero means exactly as
  // large as the parent.
  size = {0, 0};
  SetAnchoredPosition({0, 0});
}

Vector2 Widget::RectSize() const {
  UiRect r = rect();
  return {r.width, r.height};
}

UiRect Widget::rect() const {
  if (!transform()) return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return Frame().rect;
}

WidgetFrame Widget::Frame() const {
  if (!transform()) return {Affine2{}, UiRect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}};
  return FrameOf(transform());
}

Vector2 Widget::LocalToCanvas(Vector2 local) const { return Frame().toCanvas.Apply(local); }

std::optional<Vector2> Widget::CanvasToLocal(Vector2 canvasPoint) const {
  auto inverse = Frame().toCanvas.Inverse();
  if (!inverse) return std::nullopt;
  return inverse->Apply(canvasPoint);
}

Vector2 Widget::CanvasCenter() const {
  WidgetFrame f = Frame();
  return f.toCanvas.Apply(f.rect.center());
}

UiRect Widget::CanvasBounds() const {
  WidgetFrame f = Frame();
  return f.toCanvas.Bounds(f.rect);
}

bool Widget::ContainsCanvasPoint(Vector2 canvasPoint) const {
  WidgetFrame f = Frame();
  auto inverse = f.toCanvas.Inverse();
  return inverse && f.rect.Contains(inverse->Apply(canvasPoint));
}

void Widget::SetCanvasPosition(Vector2 canvasPoint) {
  Transform* t = transform();
  if (!t) return;
  WidgetFrame parent = t->parent() ? FrameOf(t->parent()) : Canvas::RootFrame();
  auto inverse = parent.toCanvas.Inverse();
  if (!inverse) return;
  // The widget's origin is its pivot, so the pivot is what lands on the point. Only the difference
  // is converted into the parent's space and added, so the anchor offset needs no separate
  // handling and z is kept.
  Vector2 now = Frame().toCanvas.Apply({0, 0});
  Vector2 delta = inverse->ApplyVector(canvasPoint - now);
  t->SetLocalPosition(t->localPosition() + Vector3(delta));
}

Canvas* Widget::canvas() const {
  for (const Transform* t = transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

WidgetFrame Widget::FrameOf(const Transform* transform) {
  if (!transform) return Canvas::RootFrame();
  // A canvas starts again from the full screen whatever its ancestors are, matching how the layout
  // treats a nested canvas.
  if (transform->gameObject()->GetComponent<Canvas>()) return Canvas::RootFrame();
  WidgetFrame parent = transform->parent() ? FrameOf(transform->parent()) : Canvas::RootFrame();
  return ChildFrame(parent, transform);
}

WidgetFrame Widget::ChildFrame(const WidgetFrame& parent, const Transform* child) {
  return ChildFrame(parent, child, child->gameObject()->GetComponent<Widget>());
}

// Per axis, equal anchors make the size absolute, and separate ones add it to the anchored span.
// In a parent 200 wide starting at x -100, anchors 0 and 1 with size -20 give a width of 180; a
// pivot of 0.5 puts the anchor point at x 0, so the local rectangle starts at -90. Without a
// widget, the child is an empty rectangle at the parent's centre.
WidgetFrame Widget::ChildFrame(const WidgetFrame& parent, const Transform* child, const Widget* w) {
  Vector2 aMin{0.5f, 0.5f}, aMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, size{0, 0};
  if (w) {
    aMin = w->anchorMin;
    aMax = w->anchorMax;
    pivot = w->pivot;
    size = w->size;
  }
  float pw = parent.rect.width, ph = parent.rect.height;
  Vector2 eff{aMin.x == aMax.x ? size.x : pw * (aMax.x - aMin.x) + size.x,
              aMin.y == aMax.y ? size.y : ph * (aMax.y - aMin.y) + size.y};
  // A negative size larger than the span would turn the rectangle inside out, so it collapses to
  // zero.
  eff = {std::max(0.0f, eff.x), std::max(0.0f, eff.y)};
  Vector2 anchor{parent.rect.x + pw * (aMin.x + (aMax.x - aMin.x) * pivot.x),
                 parent.rect.y + ph * (aMin.y + (aMax.y - aMin.y) * pivot.y)};
  Vector3 lp = child->localPosition();
  Matrix4 m = Matrix4::TRS({anchor.x + lp.x, anchor.y + lp.y, 0}, child->localRotation(), child->localScale());
  // Only the x and y part of the matrix is kept, so a turn about the x or y axis shows as a
  // flattened widget. The local z plays no part.
  Affine2 local{m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[0][3], m.m[1][3]};
  return {parent.toCanvas * local, UiRect{-pivot.x * eff.x, -pivot.y * eff.y, eff.x, eff.y}};
}

// --- Canvas

namespace {
std::vector<Canvas*>& Canvases() {
  static auto* canvases = new std::vector<Canvas*>;  // never freed: canvases may outlive static teardown
  return *canvases;
}
}  // namespace

Canvas::Canvas() { Canvases().push_back(this); }

Canvas::~Canvas() { std::erase(Canvases(), this); }

const std::vector<Canvas*>& Canvas::All() { return Canvases(); }

Vector2 Canvas::size() { return {CanvasWidth, CanvasHeight}; }

// The root's own space has its origin in the middle of the canvas, while canvas pixels start at
// the bottom-left corner; the translation by half the size joins the two.
WidgetFrame Canvas::RootFrame() {
  Affine2 centre;
  centre.tx = CanvasWidth * 0.5f;
  centre.ty = CanvasHeight * 0.5f;
  return {centre, UiRect{-CanvasWidth * 0.5f, -CanvasHeight * 0.5f, CanvasWidth, CanvasHeight}};
}

// --- PanelGroup

void PanelGroup::Show() {
  alpha = 1;
  interactable = true;
  blocksRaycasts = true;
}

void PanelGroup::Hide() {
  alpha = 0;
  interactable = false;
  blocksRaycasts = false;
}

GroupState GroupState::Combine(const PanelGroup& group) const {
  // A clamp would let NaN through and spoil every product below it, so a non-finite alpha counts
  // as fully transparent.
  float a = std::isfinite(group.alpha) ? std::clamp(group.alpha, 0.0f, 1.0f) : 0.0f;
  return {alpha * a, interactable && group.interactable, blocksRaycasts && group.blocksRaycasts};
}

// Walks upwards, while the layout combines downwards. Both agree because alphas multiply and flags
// are joined with a logical and.
GroupState GroupState::Of(const GameObject* object) {
  GroupState state;
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (const PanelGroup* g = t->gameObject()->GetComponent<PanelGroup>(); g && g->enabled()) state = state.Combine(*g);
  return state;
}

Widget* EnsureWidget(const Component& component) {
  GameObject* o = component.gameObject();
  if (!o) return nullptr;
  if (Widget* w = o->GetComponent<Widget>()) return w;
  return o->AddComponent<Widget>();
}

}  // namespace engine
