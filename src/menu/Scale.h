#pragma once
// Scales its object by the safe area's shape (width / height) when it starts.

#include "engine/Component.h"

class Scale : public engine::Component {
 public:
  void Start() override;
};
