#pragma once
// Tweens: timed changes of a value (a position, a rotation, a scale, a
// colour, any float) along an ease curve, and sequences that lay tweens and
// callbacks out on a timeline. A tween owns no clock: the World's
// TweenManager advances every tween once per frame by that frame's game time
// (or real time, for unscaled tweens), so animations run on a test's virtual
// clock exactly as in the game.
//
// A Tween is a cheap handle; copies control the same tween, and an empty or
// killed handle ignores every call. A tween starts on the next Step after it
// is made and reads its start value when it first runs (after its delay), so
// a tween put into a sequence starts from wherever the sequence has brought
// the value by then. Tweens inside a sequence are run by the sequence.
//
//   Sequence s = MakeSequence(world);
//   s.Append(DoLocalMove(card, rest, 0.3f).SetEase(Ease::Linear))
//       .Join(DoScale(card, 1.0f, 0.3f))
//       .AppendCallback([] { ... });
//   co_await s;  // in a routine: resumes when the sequence ends or is killed
//   // (the co_await gives CompletionOutcome::Completed or ::Killed)

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Completion.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Time;
class Transform;
class World;
class TweenManager;

namespace detail {
struct TweenCore;
}

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease, float overshoot = DefaultOvershoot);
  // -1 loops for ever. A yoyo loop plays forward, then back, and so on; an
  // even count therefore ends where it began.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetRelative(bool relative = true);  // the end value is an offset from the start value
  Tween& SetUnscaled(bool unscaled = true);  // runs on real time, ignores the time scale
  Tween& SetAutoKill(bool autoKill);         // false: kept after it completes, can Restart()
  Tween& SetDelay(float seconds);            // before the first loop only
  // The object whose destruction kills this tween (transform tweens have their
  // transform's object already); for sequences whose callbacks touch an object.
  // An owner that is being destroyed kills the tween at once.
  Tween& SetOwner(GameObject* owner);
  // The identity KillTweensOf / IsTweening look for.
  Tween& SetTarget(const void* target);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);  // after every change of the value

  void Play();
  void Pause();
  // Back to the start values (delay included) and playing again; works on a
  // completed tween that was kept (SetAutoKill(false)).
  void Restart();
  // Jumps to the end values and fires OnComplete.
  void Complete();
  // Stops for good. done() completes; OnComplete fires only with complete = true
  // (which first jumps to the end).
  void Kill(bool complete = false);

  bool IsActive() const;   // not killed (a kept, completed tween is still active)
  bool IsPlaying() const;  // active, not paused, not complete
  bool IsComplete() const;
  float Duration() const;  // one loop, without the delay
  // Finishes when the tween completes (outcome Completed, also after Kill(true))
  // or is killed without completing, by Kill() or with its object (Killed). An
  // empty handle, such as a tween refused for a dying object, reads as Killed.
  Completion done() const;
  explicit operator bool() const { return IsActive(); }

 protected:
  friend class TweenManager;
  friend class Sequence;
  friend struct detail::TweenCore;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> _core;
};

// A routine can `co_await tween;`.
CompletionAwaiter operator co_await(const Tween& t);

// Transform tweens: the target is the Transform*; destroying its object kills them.
// No tween starts on an object that is being destroyed (Destroy was called, even
// from its own teardown hooks or a completion callback): these return an empty
// handle and say so in the log. The same holds for the owner of the value tweens.
Tween DoMove(Transform* t, Vector3 to, float duration);  // world position
Tween DoLocalMove(Transform* t, Vector3 to, float duration);
Tween DoLocalMoveX(Transform* t, float x, float duration);  // the other coordinates are left alone
Tween DoLocalMoveY(Transform* t, float y, float duration);
// Euler angles in degrees, interpolated angle by angle, so 720 turns twice.
// The start angle is read as the current angle in (-180, 180].
Tween DoRotate(Transform* t, Vector3 euler, float duration);  // world
Tween DoLocalRotate(Transform* t, Vector3 euler, float duration);
Tween DoScale(Transform* t, Vector3 to, float duration);  // local scale
Tween DoScale(Transform* t, float uniform, float duration);
// Swings the scale towards start + punch and back, `vibrato` times, dying
// away; elasticity 0..1 is how far it swings past the start. Ends at the start.
Tween DoPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Random jolts of the local position / local rotation up to `strength` per
// axis, about `vibrato` per second; randomness in degrees (0 shakes along one
// line, 90 in any direction); ends at the start value.
Tween DoShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DoShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
// Cubic Bezier curves in world space from the current position: the points
// come in triples (control 1, control 2, end), one triple per curve.
Tween DoPath(Transform* t, std::vector<Vector3> bezierPoints, float duration);

// Tweens on any value. owner: the object whose destruction kills the tween
// (may be null); target: the identity for KillTweensOf.
Tween DoFloat(GameObject* owner, const void* target, std::function<float()> get, std::function<void(float)> set,
              float to, float duration);
Tween DoVector3(GameObject* owner, const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                Vector3 to, float duration);
Tween DoColor(GameObject* owner, const void* target, std::function<Color()> get, std::function<void(Color)> set,
              Color to, float duration);
// The colour field (or just its alpha) of a drawn thing living on `owner`;
// `target` is the drawn thing, so KillTweensOf(it) stops these too.
Tween DoColorField(GameObject* owner, const void* target, Color* field, Color to, float duration);
Tween DoAlphaField(GameObject* owner, const void* target, Color* field, float alpha, float duration);

// A timeline of tweens and callbacks. Its own ease is Linear unless set (a
// set ease bends the whole timeline). Callbacks fire at their times in time
// order, even when one frame passes several, and before tweens that start
// at the same moment.
class Sequence : public Tween {
 public:
  Sequence() = default;
  Sequence& Append(Tween t);  // after everything so far
  Sequence& Join(Tween t);    // starts with the last appended / inserted one
  Sequence& Insert(float atTime, Tween t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);  // pushes everything later
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atTime, std::function<void()> fn);

 private:
  friend Sequence MakeSequence(World& world);
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
  void Place(double atTime, Tween& t);
};

Sequence MakeSequence(World& world);

// One per World (world.tweens()).
class TweenManager {
 public:
  explicit TweenManager(const Time& time);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances every playing tween by this frame's delta (scaled or real).
  void Step();
  void KillAll(bool complete = false);
  // Kills every tween and sequence with this target or owner (a sequence also
  // when a tween inside it has); returns how many were killed.
  int KillTweensOf(const void* target, bool complete = false);
  bool IsTweening(const void* target) const;  // a live, unfinished tween of it
  // Kills (without completing) everything owned by the object or tweening its
  // transform; the World calls this before an object is freed.
  void OnObjectDestroyed(GameObject* object);
  int ActiveCount() const;   // tweens and sequences not inside a sequence and not killed
  int PlayingCount() const;  // those of them neither paused nor complete (delays included)

 private:
  friend struct detail::TweenCore;
  friend Sequence MakeSequence(World& world);
  void Add(const std::shared_ptr<detail::TweenCore>& core);
  void MarkStart(detail::TweenCore& core) const;  // when its first Step comes
  void Enter() { ++_busy; }
  void Leave();

  const Time& _time;
  std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
  std::vector<std::shared_ptr<detail::TweenCore>> _added;  // made while the list was being walked
  int _busy = 0;                                           // walks of the list under way
  bool _stepping = false;
  uint64_t _steppedFrame = 0;
};

}  // namespace engine
