#pragma once
// A pulse that draws the eye: wait 0.1 s, grow to 1.1 over 0.3 s, back to 1
// over 0.3 s, for ever. Used on the title logo and the table's spread button.

#include "engine/Component.h"
#include "engine/Tween.h"

class LogoAnimation : public engine::Component {
 public:
  engine::Sequence _sequence;

  void OnDestroy() override;

  // Starts the pulse, or resumes it.
  void StartLoop();
  // Pauses the pulse and puts the scale back to 1.
  void StopLoop();
  bool IsRunning() const;
};
