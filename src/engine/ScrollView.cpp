/*
 * Moves a content widget behind a view rectangle in response to drags, wheel steps and direct
 * position changes. Each of the first two works out a shift in canvas pixels, corrects it with
 * OutOfBounds where the movement type asks for it, and applies it through MoveContentBy.
 * StepMotion must run every frame: during a drag it measures the finger's speed, afterwards it
 * uses that speed to glide, or pulls the content back to its edge. It also ends in ReportMovement,
 * so listeners hear of a move at the next step and not inside the call that caused it.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

namespace {

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Past its bounds the content follows the finger less and less, never more than one view size.
float RubberBand(float overshoot, float viewSize) {
  // An empty view would give 0 / 0 below when the overshoot is zero too.
  if (viewSize <= 0) return 0;
  // With a view of 1000, an overshoot of 100 gives k = 55 and a result of about 52; the result
  // approaches 1000 however far the finger goes.
  float k = 0.55f * std::fabs(overshoot);
  return std::copysign(k * viewSize / (viewSize + k), overshoot);
}

// A critically damped spring towards `target` that settles in about `smoothTime`.
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite for a zero time.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

}  // namespace

void ScrollView::Awake() { EnsureWidget(*this); }

Vector2 ScrollView::contentPosition() const { return content ? content->anchoredPosition() : Vector2{}; }

void ScrollView::SetContentPosition(Vector2 position) {
  if (content) content->SetAnchoredPosition(position);
}

UiRect ScrollView::ViewBounds() const {
  if (viewport) return viewport->CanvasBounds();
  if (const Widget* w = gameObject() ? gameObject()->GetComponent<Widget>() : nullptr) return w->CanvasBounds();
  return {};
}

UiRect ScrollView::ContentBounds() const {
  if (!content) return {};
  UiRect c = content->CanvasBounds();
  UiRect v = ViewBounds();
  // Content smaller than the view is treated as view-sized, anchored at its pivot.
  if (c.width < v.width) {
    // A content 300 high in a view 1000 high with pivot.y = 1 moves its lower edge down by 700, so
    // the top edge stays put; the same rule applies to x.
    c.x -= (v.width - c.width) * content->pivot.x;
    c.width = v.width;
  }
  if (c.height < v.height) {
    c.y -= (v.height - c.height) * content->pivot.y;
    c.height = v.height;
  }
  return c;
}

Vector2 ScrollView::OutOfBounds(Vector2 delta) const {
  if (!content) return {};
  UiRect c = ContentBounds(), v = ViewBounds();
  Vector2 offset;
  float cMin[2] = {c.x + delta.x, c.y + delta.y}, cMax[2] = {c.xMax() + delta.x, c.yMax() + delta.y};
  float vMin[2] = {v.x, v.y}, vMax[2] = {v.xMax(), v.yMax()};
  for (int axis = 0; axis < 2; ++axis) {
    // ContentBounds is at least as large as the view, so at most one edge per axis can leave a
    // gap. The small tolerance keeps rounding noise from counting as out of bounds.
    if (cMin[axis] > vMin[axis] + 1e-3f)
      Axis(offset, axis) = vMin[axis] - cMin[axis];
    else if (cMax[axis] < vMax[axis] - 1e-3f)
      Axis(offset, axis) = vMax[axis] - cMax[axis];
  }
  return offset;
}

Vector2 ScrollView::normalizedPosition() const {
  if (!content) return {};
  UiRect c = ContentBounds(), v = ViewBounds();
  Vector2 n;
  float cMin[2] = {c.x, c.y}, cSize[2] = {c.width, c.height}, vMin[2] = {v.x, v.y}, vSize[2] = {v.width, v.height};
  for (int axis = 0; axis < 2; ++axis) {
    float range = cSize[axis] - vSize[axis];
    // Content 3000 wide in a view 1000 wide has a range of 2000; with its left edge 500 left of
    // the view's the result is 0.25. Without a range there is nothing to divide by, so the answer
    // is just 0 or 1.
    Axis(n, axis) = range > 1e-3f ? (vMin[axis] - cMin[axis]) / range : (vMin[axis] > cMin[axis] ? 1.0f : 0.0f);
  }
  return n;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
  if (!content || std::isnan(position.x) || std::isnan(position.y)) return;
  UiRect c = ContentBounds(), v = ViewBounds();
  // Solves normalizedPosition for the content's lower-left corner and subtracts where that corner
  // is now. Values outside 0..1 are not clamped here; StepMotion brings the content back unless
  // movement is unrestricted.
  Vector2 delta{v.x - position.x * (c.width - v.width) - c.x, v.y - position.y * (c.height - v.height) - c.y};
  if (c.width - v.width <= 1e-3f) delta.x = 0;
  if (c.height - v.height <= 1e-3f) delta.y = 0;
  MoveContentBy(delta);
  _velocity = {};
}

// The other axis is passed its current value, which gives it a shift of about zero; the velocity
// of both axes is still cleared.
void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollView::OnScroll(Vector2 wheel) {
  if (!content) return;
  // A view that scrolls only sideways takes an ordinary vertical wheel as horizontal movement.
  if (horizontal && !vertical && std::fabs(wheel.y) > std::fabs(wheel.x)) wheel = {wheel.y, 0};
  Vector2 delta{horizontal ? wheel.x : 0, vertical ? -wheel.y : 0};
  delta = delta * scrollSensitivity;
  // The correction is computed for the position after the step, so the content stops exactly at
  // the edge. Elastic content may overshoot here and is pulled back by StepMotion.
  if (movementType == MovementType::Clamped) delta = delta + OutOfBounds(delta);
  MoveContentBy(delta);
}

Vector2 ScrollView::ContentPivot() const { return content ? content->LocalToCanvas({0, 0}) : Vector2{}; }

void ScrollView::MoveContentBy(Vector2 canvasDelta) {
  if (!content || (canvasDelta.x == 0 && canvasDelta.y == 0)) return;
  content->SetCanvasPosition(ContentPivot() + canvasDelta);
}

void ScrollView::BeginDrag(Vector2 canvasPoint) {
  if (!content) return;
  _dragging = true;
  _pointerStart = canvasPoint;
  _contentStart = ContentPivot();
  _previousPivot = _contentStart;
  _velocity = {};
}

void ScrollView::Drag(Vector2 canvasPoint) {
  if (!_dragging || !content) return;
  Vector2 now = ContentPivot();
  // Measured from where the drag began and not from the last event, so the content returns to the
  // same place under the finger after being held back at an edge.
  Vector2 target = _contentStart + (canvasPoint - _pointerStart);
  Vector2 delta{horizontal ? target.x - now.x : 0, vertical ? target.y - now.y : 0};
  if (movementType != MovementType::Unrestricted) {
    Vector2 offset = OutOfBounds(delta);
    UiRect v = ViewBounds();
    float viewSize[2] = {v.width, v.height};
    for (int axis = 0; axis < 2; ++axis) {
      float off = Axis(offset, axis);
      if (off == 0) continue;
      // First puts the content exactly at its edge, then lets elastic content out again by the
      // damped overshoot; `off` points back inside, hence the minus sign.
      Axis(delta, axis) += off;
      if (movementType == MovementType::Elastic) Axis(delta, axis) += RubberBand(-off, viewSize[axis]);
    }
  }
  MoveContentBy(delta);
}

// The velocity is kept, so the next StepMotion can glide on with it.
void ScrollView::EndDrag() { _dragging = false; }

void ScrollView::StepMotion(float dt) {
  // A zero step would also divide by zero in the speed measurement below.
  if (!content || dt <= 0) return;
  Vector2 pivot = ContentPivot();
  if (!_dragging) {
    Vector2 offset = movementType == MovementType::Unrestricted ? Vector2{} : OutOfBounds();
    Vector2 next = pivot;
    bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
      float& v = Axis(_velocity, axis);
      float p = Axis(pivot, axis), off = Axis(offset, axis);
      float& out = Axis(next, axis);
      if (off != 0 && movementType == MovementType::Elastic && elasticity > 0) {
        // The spring starts with the gliding velocity, so a flick that runs over the edge slows
        // down and turns back smoothly.
        out = SpringTowards(p, p + off, v, elasticity, dt);
        if (std::fabs(p + off - out) < 0.5f && std::fabs(v) < 10.0f) {
          out = p + off;  // settled
          v = 0;
        }
      } else if (off != 0) {
        out = p + off;
        v = 0;
      } else if (inertia && enabled[axis] && v != 0) {
        // Raising the rate to the power dt makes the glide independent of the frame rate: at
        // 0.135, 1000 pixels per second become 135 after one second, in however many steps.
        v *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (std::fabs(v) < 1.0f) v = 0;
        out = p + v * dt;
      } else {
        v = 0;
      }
    }
    MoveContentBy(next - pivot);
  } else if (inertia) {
    Vector2 moved = (ContentPivot() - _previousPivot) * (1.0f / dt);
    // Smooths the measured speed over several frames: a step of 0.02 s takes over 20% of the new
    // value, and one of 0.1 s or more takes all of it.
    float blend = std::min(1.0f, dt * 10.0f);
    _velocity = _velocity + (moved - _velocity) * blend;
  }
  _previousPivot = ContentPivot();
  ReportMovement();
}

void ScrollView::ReportMovement() {
  Vector2 now = contentPosition();
  // The first call only records a starting position and notifies nobody. Later, several moves
  // within one frame lead to a single event.
  if (_reported && now == _reportedPosition) return;
  bool first = !_reported;
  _reported = true;
  // Stored before the listeners run, so if one of them moves the content, the next step reports
  // that move as well.
  _reportedPosition = now;
  if (!first) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
