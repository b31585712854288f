/*
 * Taps a hand sideways in an endless sequence that is built on the first start and afterwards only
 * restarted or paused. The hand is shown and hidden through its renderers, not by switching the
 * object off, so the object that owns the sequence stays active throughout. The two ends of the
 * tap are kept from the moment of building, and a stop puts the hand back on the first.
 */
#include "ui/FingerAnimation.h"

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/World.h"

namespace {

void ShowHand(engine::GameObject* hand, bool shown) {
  for (auto* renderer : hand->GetComponentsInChildren<engine::Renderer>(true)) renderer->SetEnabled(shown);
}

}  // namespace

void FingerAnimation::OnDestroy() {
  if (_sequence) _sequence.Kill();
}

void FingerAnimation::SetAnimation() {
  if (!gameObject() || !world()) return;
  if (_sequence) _sequence.Kill();
  engine::Transform* t = transform();
  // Both ends are fixed here; a hand moved later still taps about this place until the loop is
  // built again.
  _defaultPosition = t->localPosition();
  const float dx = gameObject()->tag == "LeftHand" ? 0.1f : -0.1f;
  _nextPosition = _defaultPosition + engine::Vector3{dx, 0, 0};
  _sequence = engine::MakeSequence(*world());
  _sequence.SetOwner(gameObject());
  _sequence.AppendInterval(0.075f)
      .Append(engine::DoLocalMove(t, _nextPosition, 0.3f))
      .Append(engine::DoLocalMove(t, _defaultPosition, 0.3f));
  _sequence.SetLoops(-1).SetAutoKill(false);
  _sequence.Pause();
  ShowHand(gameObject(), false);
}

void FingerAnimation::StartFingerAnimation() {
  if (!_sequence) SetAnimation();
  // SetAnimation builds nothing without an object or a world, so the sequence is tested again.
  if (!_sequence) return;
  ShowHand(gameObject(), true);
  _sequence.Restart();
}

void FingerAnimation::StopFingerAnimation() {
  if (_sequence) _sequence.Pause();
  if (!gameObject()) return;
  transform()->SetLocalPosition(_defaultPosition);
  ShowHand(gameObject(), false);
}

void FingerAnimation::Invite(engine::GameObject* highlight, FingerAnimation* finger, bool on) {
  if (highlight) highlight->SetActive(on);
  if (!finger) return;
  if (on)
    finger->StartFingerAnimation();
  else
    finger->StopFingerAnimation();
}

bool FingerAnimation::IsRunning() const { return _sequence && _sequence.IsPlaying(); }
