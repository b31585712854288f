// The Tween handle and the functions that make tweens (see Tween.h); what a
// tween does as it plays is its TweenCore's.
#include "engine/Tween.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TweenCore.h"
#include "engine/World.h"

namespace engine {

using detail::Kind;
using detail::Live;
using detail::TweenCore;

// ---------------------------------------------------------------- Tween handle

namespace {

// Play, pause and the like on a tween inside a sequence would fight the sequence.
TweenCore* LiveRoot(const std::shared_ptr<TweenCore>& core, const char* what) {
  // Callers do nothing on null, which covers both a handle with no live tween and a nested tween,
  // whose position is set by its sequence.
  TweenCore* c = Live(core);
  if (c && c->nested) {
    Log::Warning(std::string("Tween: ") + what + " ignored on a tween inside a sequence; control the sequence");
    return nullptr;
  }
  return c;
}

}  // namespace

Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (TweenCore* c = Live(_core)) {
    // Goto reads the ease each time it works out a value, so a change in mid-play moves the value
    // onto the new curve at the next step.
    c->ease = ease;
    c->overshoot = overshoot;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenCore* c = Live(_core)) {
    if (c->nested && loops < 0) {
      Log::Warning("Tween: a tween inside a sequence cannot loop for ever; it plays once");
      loops = 1;
    }
    // Keeps loops at -1 or at least 1: -5 becomes -1 and 0 becomes 1. Goto relies on this when it
    // takes loops - 1 as the last loop.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // Capture reads this once, when the tween first plays; set after that, it no longer changes the
  // end value.
  if (TweenCore* c = Live(_core)) c->relative = relative;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (TweenCore* c = Live(_core)) c->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenCore* c = Live(_core)) c->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Goto subtracts the delay from every position, so changing it on a running tween shifts where
  // that tween stands.
  if (TweenCore* c = Live(_core)) c->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetOwner(GameObject* owner) {
  if (TweenCore* c = Live(_core)) {
    if (owner && owner->IsDestroyed()) {
      // It would be bound to an object that is already going: it goes at once.
      Log::Info("Tween: '" + owner->name + "' is being destroyed; the tween given to it is killed");
      // Killed without completing: OnComplete does not fire, and whoever waits on done() sees
      // Killed.
      c->Kill(false);
      return *this;
    }
    // The target stays as it was. UsesObject also matches a target that is the object's transform,
    // so a transform tween given another owner still counts as using the object it moves.
    c->owner = owner;
  }
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  // Involves and UsesObject compare this pointer without following it. A transform tween given
  // another target is no longer matched by its transform, only by its owner.
  if (TweenCore* c = Live(_core)) c->target = target;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  // Replaces any earlier callback. Set from inside the running callback, the new one is kept and
  // the old one dropped (see TweenCore::Call).
  if (TweenCore* c = Live(_core)) c->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (TweenCore* c = Live(_core)) c->onUpdate = std::move(fn);
  return *this;
}

void Tween::Play() {
  // Lifts the pause only; a completed tween stays complete until Restart.
  if (TweenCore* c = LiveRoot(_core, "Play")) c->paused = false;
}

void Tween::Pause() {
  if (TweenCore* c = LiveRoot(_core, "Pause")) c->paused = true;
}

void Tween::Restart() {
  if (TweenCore* c = LiveRoot(_core, "Restart")) c->Restart();
}

void Tween::Complete() {
  if (TweenCore* c = LiveRoot(_core, "Complete"))
    if (!c->complete) c->ForceComplete();
}

void Tween::Kill(bool complete) {
  // Live rather than LiveRoot: a tween inside a sequence may be killed by itself, and SeekItems
  // passes over it from then on.
  if (TweenCore* c = Live(_core)) {
    if (complete && c->nested) complete = false;  // the sequence decides when it ends
    c->Kill(complete);
  }
}

bool Tween::IsActive() const { return Live(_core) != nullptr; }

bool Tween::IsPlaying() const {
  TweenCore* c = Live(_core);
  // Looks at this tween's own flags only, so it is true during the delay, and a nested tween can
  // read as playing while its sequence is paused.
  return c && !c->paused && !c->complete;
}

// Reads the core without asking Live, so a tween that completed and was then killed still reports
// true.
bool Tween::IsComplete() const { return _core && _core->complete; }

float Tween::Duration() const { return _core ? static_cast<float>(_core->duration) : 0.0f; }

// Taken from the core even after a kill, so a routine that starts waiting late still learns the
// outcome.
Completion Tween::done() const { return _core ? _core->done : Completion::AlreadyKilled(); }

CompletionAwaiter operator co_await(const Tween& t) { return {t.done()}; }

// ---------------------------------------------------------------- making tweens

namespace {

// An object on its way out takes no new tween: it would outlive the object.
bool RefusedForDoomedOwner(const GameObject* owner) {
  if (!owner || !owner->IsDestroyed()) return false;
  Log::Info("Tween: '" + owner->name + "' is being destroyed; the tween is not started");
  return true;
}

TweenManager* ManagerOf(GameObject* owner) {
  // A tween without an owner, or whose owner is in no world, runs in the current world.
  World* world = owner && owner->world() ? owner->world() : World::Current();
  if (!world) Log::Error("Tween: there is no world to run the tween in");
  return world ? &world->tweens() : nullptr;
}

// Shared path of the transform tweens. Each refusal comes before the core is made, so the caller
// gets an empty handle and no manager ever holds a half-built tween.
Tween TransformTween(Kind kind, Transform* t, detail::Values to, float duration,
                     const std::function<void(TweenCore&)>& setUp = {}) {
  if (!t) {
    Log::Warning("Tween: no transform to tween");
    return {};
  }
  if (RefusedForDoomedOwner(t->gameObject())) return {};
  TweenManager* manager = ManagerOf(t->gameObject());
  if (!manager) return {};
  auto core = std::make_shared<TweenCore>(kind, duration);
  core->transform = t;
  // The owner ties the tween to the object's life; the target lets KillTweensOf find it by its
  // transform.
  core->owner = t->gameObject();
  core->target = t;
  core->to = to;
  // Runs before Spawn, so the core has its settings when it is handed over. It is called at once
  // and not stored, so the callers' lambdas may capture their parameters by reference.
  if (setUp) setUp(*core);
  return TweenCore::Spawn(*manager, std::move(core));
}

template <class Get, class Set>
Tween GenericTween(Kind kind, GameObject* owner, const void* target, Get get, Set set, detail::Values to,
                   float duration) {
  // An empty std::function tests false; Capture and Apply call these without checking them again.
  if (!get || !set) {
    Log::Warning("Tween: a value tween needs both a getter and a setter");
    return {};
  }
  if (RefusedForDoomedOwner(owner)) return {};
  TweenManager* manager = ManagerOf(owner);
  if (!manager) return {};
  auto core = std::make_shared<TweenCore>(kind, duration);
  core->owner = owner;
  core->target = target;
  core->to = to;
  core->access = std::make_unique<detail::GenericAccess>();
  // The getter's type picks the slot. Float and Vector3 getters are matched exactly and anything
  // else is taken for a colour, so another value type needs a branch here, and the kind passed in
  // must agree with it.
  if constexpr (std::is_same_v<Get, std::function<float()>>) {
    core->access->getFloat = std::move(get);
    core->access->setFloat = std::move(set);
  } else if constexpr (std::is_same_v<Get, std::function<Vector3()>>) {
    core->access->getVector = std::move(get);
    core->access->setVector = std::move(set);
  } else {
    core->access->getColor = std::move(get);
    core->access->setColor = std::move(set);
  }
  return TweenCore::Spawn(*manager, std::move(core));
}

}  // namespace

Tween DoMove(Transform* t, Vector3 to, float duration) {
  return TransformTween(Kind::Move, t, detail::FromVector(to), duration);
}

Tween DoLocalMove(Transform* t, Vector3 to, float duration) {
  return TransformTween(Kind::LocalMove, t, detail::FromVector(to), duration);
}

Tween DoLocalMoveX(Transform* t, float x, float duration) {
  return TransformTween(Kind::LocalMoveX, t, {x, 0, 0, 0}, duration);
}

Tween DoLocalMoveY(Transform* t, float y, float duration) {
  // The y goes into slot 0 too: Capture and Apply use slot 0 for either single coordinate.
  return TransformTween(Kind::LocalMoveY, t, {y, 0, 0, 0}, duration);
}

Tween DoRotate(Transform* t, Vector3 euler, float duration) {
  return TransformTween(Kind::Rotate, t, detail::FromVector(euler), duration);
}

Tween DoLocalRotate(Transform* t, Vector3 euler, float duration) {
  return TransformTween(Kind::LocalRotate, t, detail::FromVector(euler), duration);
}

Tween DoScale(Transform* t, Vector3 to, float duration) {
  return TransformTween(Kind::Scale, t, detail::FromVector(to), duration);
}

Tween DoScale(Transform* t, float uniform, float duration) { return DoScale(t, {uniform, uniform, uniform}, duration); }

Tween DoPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  // The punch travels in `to`, but it is not an end value: Apply scales it by PunchWave and adds
  // it to the start scale.
  return TransformTween(Kind::PunchScale, t, detail::FromVector(punch), duration, [&](TweenCore& c) {
    c.vibrato = vibrato;
    c.elasticity = elasticity;
  });
}

Tween DoShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
  // A shake has no destination, so `to` is empty. MakeShake draws the jolts from these settings
  // when the tween first plays; changing them later would not alter the jolts.
  return TransformTween(Kind::ShakePosition, t, {}, duration, [&](TweenCore& c) {
    c.strength = strength;
    c.vibrato = vibrato;
    c.randomness = randomness;
    c.snapping = snapping;
    c.fadeOut = fadeOut;
  });
}

Tween DoShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return TransformTween(Kind::ShakeRotation, t, {}, duration, [&](TweenCore& c) {
    c.strength = strength;
    c.vibrato = vibrato;
    c.randomness = randomness;
    c.fadeOut = fadeOut;
  });
}

Tween DoPath(Transform* t, std::vector<Vector3> bezierPoints, float duration) {
  if (bezierPoints.size() % 3 != 0) {
    // Logged before the resize, while the size still tells how many points are over: 7 points
    // leave 1 out and keep 6, which is two curves.
    Log::Warning("Tween: a path takes its points in threes (control, control, end); the last " +
                 std::to_string(bezierPoints.size() % 3) + " are left out");
    bezierPoints.resize(bezierPoints.size() - bezierPoints.size() % 3);
  }
  detail::Values to{};
  // back() needs a point to read, and it must be read before the lambda below moves the points
  // away.
  if (!bezierPoints.empty()) to = detail::FromVector(bezierPoints.back());
  return TransformTween(Kind::Path, t, to, duration, [&](TweenCore& c) { c.points = std::move(bezierPoints); });
}

Tween DoFloat(GameObject* owner, const void* target, std::function<float()> get, std::function<void(float)> set,
              float to, float duration) {
  return GenericTween(Kind::Float, owner, target, std::move(get), std::move(set), {to, 0, 0, 0}, duration);
}

Tween DoVector3(GameObject* owner, const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                Vector3 to, float duration) {
  return GenericTween(Kind::Vector, owner, target, std::move(get), std::move(set), detail::FromVector(to), duration);
}

Tween DoColor(GameObject* owner, const void* target, std::function<Color()> get, std::function<void(Color)> set,
              Color to, float duration) {
  return GenericTween(Kind::Colour, owner, target, std::move(get), std::move(set), detail::FromColor(to), duration);
}

Tween DoColorField(GameObject* owner, const void* target, Color* field, Color to, float duration) {
  if (!field) return {};
  // The lambdas hold the raw field pointer, so the field must live as long as the tween can run;
  // passing the owner of the field ties the two together.
  return DoColor(
      owner, target, [field] { return *field; }, [field](Color c) { *field = c; }, to, duration);
}

Tween DoAlphaField(GameObject* owner, const void* target, Color* field, float alpha, float duration) {
  if (!field) return {};
  // Touches the alpha alone, so red, green and blue can change meanwhile. DoColorField writes all
  // four, so the two overwrite each other's alpha when run together.
  return DoFloat(
      owner, target, [field] { return field->a; }, [field](float a) { field->a = a; }, alpha, duration);
}

}  // namespace engine
