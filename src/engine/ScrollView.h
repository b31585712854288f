#pragma once
// A window onto a larger content rectangle that the finger drags around.
// The view is this object's rectangle (or `viewport` when set) and clips what
// is drawn below it; `content` is the widget that moves. Movement:
//   Unrestricted  the content goes wherever it is dragged or put
//   Elastic       it may be pulled past its bounds and springs back
//   Clamped       it never leaves its bounds
// When the content is smaller than the view, its bounds grow to the view's
// size around the content's pivot (a top-pivoted list stays at the top).
// Positions are canvas pixels; the motion runs on real time.

#include "engine/Widget.h"

namespace engine {

class ScrollView : public Component {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Widget* content = nullptr;
  Widget* viewport = nullptr;  // null: this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;          // seconds to spring back
  bool inertia = true;              // keeps gliding after a flick
  float decelerationRate = 0.135f;  // velocity kept after one second of gliding
  float scrollSensitivity = 1;
  // The normalized position, whenever the content has moved.
  UiEvent<Vector2> onValueChanged;

  void Awake() override;
  Widget* widget() const { return EnsureWidget(*this); }

  // The content's anchored position (its local x and y).
  Vector2 contentPosition() const;
  void SetContentPosition(Vector2 position);

  // 0..1 per axis: 0 shows the content's left / bottom edge, 1 its right / top edge.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  Vector2 velocity() const { return _velocity; }
  void StopMovement() { _velocity = {}; }
  bool isDragging() const { return _dragging; }

  // A scroll-wheel step (positive y scrolls towards the top of the content).
  virtual void OnScroll(Vector2 wheel);

  // A finger drag in canvas pixels (Ui drives these from touches).
  void BeginDrag(Vector2 canvasPoint);
  void Drag(Vector2 canvasPoint);
  void EndDrag();

  // One frame of spring-back and gliding; Ui calls it every frame.
  void StepMotion(float unscaledDeltaTime);

  // The view's rectangle on the canvas, and the content's (grown to the view when smaller).
  UiRect ViewBounds() const;
  UiRect ContentBounds() const;
  // How far the content would have to move to be inside its bounds after moving by `delta`.
  Vector2 OutOfBounds(Vector2 delta = {}) const;

 private:
  Vector2 ContentPivot() const;
  void MoveContentBy(Vector2 canvasDelta);
  void ReportMovement();

  bool _dragging = false;
  Vector2 _pointerStart;
  Vector2 _contentStart;
  Vector2 _previousPivot;
  Vector2 _velocity;
  Vector2 _reportedPosition;
  bool _reported = false;
};

}  // namespace engine
