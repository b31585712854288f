/*
 * Turns touches into drags and page turns of the carousel named by the object's tag. A touch that
 * begins on the widget is remembered, its moves shift the page, and its end either snaps the page
 * back or asks CanvasController for a turn. SwapDone is shared by all trackers and holds touches
 * off during a turn.
 */
#include "menu/FingerTracking.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Widget.h"
#include "engine/World.h"
#include "menu/CanvasController.h"

using namespace engine;

bool FingerTracking::Listening() const {
  GroupState group = GroupState::Of(gameObject());
  return group.alpha > 0 && group.blocksRaycasts;
}

void FingerTracking::Update() {
  Input& input = world()->input();
  if (!SwapDone || input.touchCount() == 0) return;
  if (!Listening()) {
    // Forgets held fingers, so a drag begun before the panel was hidden cannot carry on when it
    // shows again.
    _fingers.clear();
    return;
  }
  CanvasController* canvas = CanvasController::Instance;
  const std::string& carousel = gameObject()->tag;
  auto* widget = gameObject()->GetComponent<Widget>();
  for (const Touch& touch : input.touches()) {
    float x = touch.position.x;
    switch (touch.phase) {
      case TouchPhase::Began:
        // Without a widget there is no rectangle to test, and a touch anywhere counts.
        if (widget && !widget->ContainsCanvasPoint(touch.position)) break;
        _fingers.insert(touch.fingerId);
        _startPositionHolderX = _startPositionX = _endPositionX = x;
        break;
      case TouchPhase::Moved:
        if (!_fingers.contains(touch.fingerId)) break;
        _endPositionX = x;
        // Passes the step since the last move, not the whole drag: X 100, 110, 125 sends 10, then
        // 15.
        if (canvas) canvas->fingerTrackingMove(carousel, _endPositionX - _startPositionX, DragSeconds);
        _startPositionX = x;
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        if (!_fingers.erase(touch.fingerId)) break;
        // Cleared before the turn is requested, so later touches wait for it.
        SwapDone = false;
        float delta = x - _startPositionHolderX;
        _endPositionX = x;
        // Down at 300 and up at 260 gives -40, so the page moves back by 40; up at 240 gives -60
        // and turns to the next page.
        if (std::fabs(delta) < TurnDistance) {
          SwapDone = true;
          if (canvas) canvas->fingerTrackingMove(carousel, -delta, DragSeconds);
          return;  // the rest of this frame's touches are skipped
        }
        if (!canvas) {
          SwapDone = true;
        } else if (delta < 0) {
          canvas->fingerTrackingRight(carousel);
        } else {
          canvas->fingerTrackingLeft(carousel);
        }
        if (!SwapDone) return;  // a turn runs now: touches wait for it
        break;
      }
      case TouchPhase::Stationary: break;
    }
  }
}
