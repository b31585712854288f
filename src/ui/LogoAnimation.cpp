/*
 * Pulses its object's scale with a sequence that is built on the first start, paused by a stop,
 * resumed by the next start and killed with the component.
 */
#include "ui/LogoAnimation.h"

#include "engine/GameObject.h"
#include "engine/World.h"

void LogoAnimation::OnDestroy() {
  if (_sequence) _sequence.Kill();
}

void LogoAnimation::StartLoop() {
  if (_sequence) {
    _sequence.Play();
    return;
  }
  if (!gameObject() || !world()) return;
  engine::Transform* t = transform();
  _sequence = engine::MakeSequence(*world());
  _sequence.SetOwner(gameObject());
  // One pulse lasts 0.1 + 0.3 + 0.3 = 0.7 s.
  _sequence.AppendInterval(0.1f).Append(engine::DoScale(t, 1.1f, 0.3f)).Append(engine::DoScale(t, 1.0f, 0.3f));
  _sequence.SetLoops(-1).SetAutoKill(false);
}

void LogoAnimation::StopLoop() {
  if (_sequence) _sequence.Pause();
  if (gameObject()) transform()->SetLocalScale(engine::Vector3::One());
}

bool LogoAnimation::IsRunning() const { return _sequence && _sequence.IsPlaying(); }
