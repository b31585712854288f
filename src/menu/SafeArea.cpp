/*
 * Reads the screen once, in Awake, so a later change of the safe area is not followed.
 */
#include "menu/SafeArea.h"

#include "engine/Widget.h"

using namespace engine;

void SafeArea::Awake() {
  _rectTransform = EnsureWidget(*this);
  if (!_rectTransform) return;
  _safeArea = Screen::SafeArea();
  float width = static_cast<float>(Screen::Width());
  float height = static_cast<float>(Screen::Height());
  _minAnchor = _rectTransform->anchorMin;
  // A safe area from 0 to 1820 on a 1920 high screen puts the top anchor at 0.948 + 0.018 = 0.966.
  _maxAnchor = {(_safeArea.x + _safeArea.width) / width, (_safeArea.y + _safeArea.height) / height + TopHeadroom};
  _rectTransform->anchorMax = _maxAnchor;
}
