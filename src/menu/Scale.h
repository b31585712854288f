#pragma once
// Scales its object by the safe area's shape (width / height) when it starts.
// No scene carries it: the safe area is the window's, and the window only
// letterboxes the fixed canvas, so the object's size would depend on the
// window's shape while the canvas around it never changes.

#include "engine/Component.h"

class Scale : public engine::Component {
 public:
  void Start() override;
};
