#pragma once
// The pointing hand over a pile or a spread area: it taps towards the card
// and back, 0.1 world units sideways (to the right for an object tagged
// "LeftHand", else to the left), one tap every 0.675 s.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

class FingerAnimation : public engine::Component {
 public:
  engine::Vector3 _defaultPosition;
  engine::Vector3 _nextPosition;
  engine::Sequence _sequence;

  void OnDestroy() override;

  // Records the home position and builds the loop, stopped.
  void SetAnimation();
  // Restarts the loop from its beginning (delay included) and shows the hand.
  void StartFingerAnimation();
  // Pauses the loop and puts the hand home (hidden).
  void StopFingerAnimation();
  bool IsRunning() const;

  // A place the player may use now, or no longer: its `highlight` shown and
  // `finger` tapping, or both put away (either may be null).
  static void Invite(engine::GameObject* highlight, FingerAnimation* finger, bool on);
};
