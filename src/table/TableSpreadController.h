#pragma once
// A spread area of the game's table: the shared spread area, whose frame
// comes with a pointing finger while the selected hand card would fit.
//
// Object layout: as SpreadController's, and a third child, the finger.

#include "cards/SpreadController.h"

class FingerAnimation;

class TableSpreadController : public SpreadController {
 public:
  FingerAnimation* _fingerAnimation = nullptr;

  void SetActiveFrame(bool enb) override;
};
