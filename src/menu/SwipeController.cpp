/*
 * Follows touch 0 through its phases: Began stores where it started, Moved yields the step since
 * the last move, Ended or Canceled clears the state. Steps reach the panel once the touch has
 * passed the threshold.
 */
#include "menu/SwipeController.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Widget.h"
#include "engine/World.h"

using namespace engine;

void SwipeController::Update() {
  Input& input = world()->input();
  if (input.touchCount() == 0) return;
  Touch touch = input.GetTouch(0);
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    ResetSwipe();
    return;
  }
  if (touch.phase == TouchPhase::Began) SetSwipe(touch.position);
  swipeDelta = {};
  if (!isDragging) return;
  if (touch.phase == TouchPhase::Moved) {
    touchEndPos = touch.position;
    swipeDelta = touch.position - touchStartPos;
    // Moving the start along makes swipeDelta a single step, while StartHolder keeps the
    // touch-down point for the threshold.
    touchStartPos = touch.position;
  }
  if (!hasMoved) {
    // Movement up to the threshold is dropped, not caught up later.
    if ((touchEndPos - StartHolder).Length() <= swipeThreshold) return;
    hasMoved = true;
  }
  SlideUI(swipeDelta);
}

void SwipeController::SetSwipe(Vector2 position) {
  StartHolder = touchEndPos = touchStartPos = position;
  isDragging = true;
}

void SwipeController::ResetSwipe() {
  isDragging = false;
  hasMoved = false;
  touchStartPos = StartHolder = touchEndPos = swipeDelta = {};
}

void SwipeController::SlideUI(Vector2 delta) {
  if (!uiToSlide) return;
  Vector2 p = uiToSlide->anchoredPosition();
  p.x = std::clamp(p.x + Follow * delta.x, minPosX, maxPosX);
  uiToSlide->SetAnchoredPosition(p);
}
