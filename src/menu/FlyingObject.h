#pragma once
// One flying reward: a gold coin that bursts out of the spawn point and
// drops into the gold counter, or an experience orb that swings out to the
// right and curves into the level bar. The object is a picture on the
// reward canvas (a child of the spawn point); it destroys itself on landing.
//
// Coin flight (1.5 s): a small start towards the counter (0.5 s), then the
// plunge with an in-back ease (1 s) while it bounces down to 0.7, shrinks to
// 0.5 and spins five turns. Orb flight (1.6 s): a cubic Bezier swing with an
// in-quartic ease (1.5 s) while it grows to 1.2 and shrinks to 0.2.

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

class FlyingObject : public engine::Component {
 public:
  static constexpr float CoinStartSeconds = 0.5f;
  static constexpr float CoinPlungeSeconds = 1.0f;
  static constexpr float CoinStartShare = 0.05f;  // of the way to the counter
  static constexpr float CoinTurns = 1800;        // degrees, five turns
  static constexpr float OrbPathSeconds = 1.5f;
  static constexpr float OrbSwing = 300;  // how far right the Bezier's handles reach
  static constexpr float OrbFlightSeconds = 1.6f;

  // The picture an orb flies as (the coin picture is the object's own image).
  engine::SpritePtr xpImage;

  // One coin flight to `localDestination` (in the parent's space). On landing:
  // `onFlyComplete`, "Coinsplash", and the coin is destroyed. The returned
  // sequence finishes on landing (Killed when the coin goes first).
  engine::Sequence GoldFly(engine::Vector3 localDestination, std::function<void()> onFlyComplete);

  // One orb flight to `localDestination`. On landing the orb logs the time,
  // plays "xpSound" and is destroyed; then `onFlyComplete` (may be empty)
  // starts the landing work, and the routine finishes when that work has.
  // Run it on a component that outlives the orb (the reward manager): the
  // routine never touches the orb after it is gone.
  engine::Routine FillFly(engine::Vector3 localDestination, std::function<engine::RoutineHandle()> onFlyComplete);
};
