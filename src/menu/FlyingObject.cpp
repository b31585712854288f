/*
 * Flies a reward picture to its target and destroys it on landing. Both flights build one tween
 * sequence owned by the object. The coin finishes in a completion callback, while the orb's
 * routine awaits the sequence and then the landing work.
 */
#include "menu/FlyingObject.h"

#include <utility>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "services/SoundManager.h"

using namespace engine;

Sequence FlyingObject::GoldFly(Vector3 localDestination, std::function<void()> onFlyComplete) {
  Transform* t = transform();
  Vector3 start = t->localPosition();
  // A point 5% along the way: from (0, 0) to (200, 400) it is (10, 20).
  Vector3 nudge = start * (1 - CoinStartShare) + localDestination * CoinStartShare;
  Sequence s = MakeSequence(*world());
  s.SetOwner(gameObject());
  s.Append(DoLocalMove(t, nudge, CoinStartSeconds));
  s.Append(DoLocalMove(t, localDestination, CoinPlungeSeconds).SetEase(Ease::InBack));
  s.Join(DoLocalRotate(t, {0, 0, CoinTurns}, CoinPlungeSeconds).SetEase(Ease::Linear));
  // The bounce down to 0.7 takes the plunge's first 0.3 s, the shrink to 0.5 the rest.
  s.Join(DoScale(t, 0.7f, 0.3f).SetEase(Ease::OutBounce));
  s.Insert(CoinStartSeconds + 0.3f, DoScale(t, 0.5f, CoinPlungeSeconds - 0.3f));
  GameObject* self = gameObject();
  // The callback runs before the coin is destroyed, so the coin still exists while the landing is
  // handled.
  s.OnComplete([self, landed = std::move(onFlyComplete)] {
    if (landed) landed();
    SoundManager::Play("Coinsplash");
    self->world()->Destroy(self);
  });
  return s;
}

Routine FlyingObject::FillFly(Vector3 localDestination, std::function<RoutineHandle()> onFlyComplete) {
  // Copied to locals before the first wait, so the code after it needs no members of a component
  // that may be gone.
  Transform* t = transform();
  GameObject* self = gameObject();
  World* w = world();
  if (xpImage)
    if (auto* image = self->GetComponent<UiImage>()) image->sprite = xpImage;
  Vector3 start = t->position();
  // The path runs in world space, so the destination is converted from the parent's space.
  Vector3 end = t->parent() ? t->parent()->TransformPoint(localDestination) : localDestination;
  Vector3 swing{OrbSwing, 0, 0};
  t->SetLocalScale({0, 0, 0});
  Sequence s = MakeSequence(*w);
  s.SetOwner(self);
  s.Append(DoPath(t, {start + swing, end + swing, end}, OrbPathSeconds).SetEase(Ease::InQuart));
  s.Insert(0, DoScale(t, 1.2f, 0.4f).SetEase(Ease::Linear));
  // Ends at 1.6 seconds, 0.1 after the path, so the orb finishes shrinking at the target.
  s.Insert(0.5f, DoScale(t, 0.2f, OrbFlightSeconds - 0.5f));
  if (co_await s != CompletionOutcome::Completed) co_return;  // the orb went with its scene
  Log::Info("Orb landed at " + w->clock().Now().ToRoundTripString());
  SoundManager::Play("xpSound");
  w->Destroy(self);
  if (onFlyComplete) co_await onFlyComplete();
}
