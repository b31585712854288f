#pragma once
// The knock animation at the end of a knock-mode round: a knocker swings onto
// a drum ("Wood" on the hit), then both fly off the table. The two pictures
// wait off the table's sides; their starting places are taken from where the
// scene puts them.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/StaticState.h"
#include "engine/Tween.h"

namespace engine {
class World;
class Transform;
}  // namespace engine

class WinAnims : public engine::Component {
 public:
  static inline WinAnims* Instance = nullptr;

  // Where the pictures wait, in world units (off the sides of the table).
  static constexpr engine::Vector3 KnockerRest{7.5f, 1.6f, 0};
  static constexpr engine::Vector3 DrumRest{-7.0f, 0.5f, 0};
  static constexpr int SortingOrder = 5000;

  engine::Transform* _knockershape = nullptr;
  engine::Transform* _drumshape = nullptr;
  float _cycleLength = 1.5f;
  engine::Vector2 initialKnockerPosition;
  engine::Vector2 initialDrumPosition;

  // Builds the knocker and the drum into the running scene.
  static WinAnims* Build(engine::World& world);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void KnockAnim();
  // The running knock animation (empty before the first knock or once it ended).
  const engine::Sequence& sequence() const { return _sequence; }

 private:
  void TakeInitialPositions();
  engine::Sequence _sequence;
  float _knockerAngle = 263;
  bool _positionsTaken = false;

  static inline const bool _resetRegistered = engine::StaticState::Register("WinAnims", [] { Instance = nullptr; });
};
