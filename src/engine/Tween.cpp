#include "engine/Tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace detail {

namespace {

enum class Kind {
  Move,
  LocalMove,
  LocalMoveX,
  LocalMoveY,
  Rotate,
  LocalRotate,
  Scale,
  PunchScale,
  ShakePosition,
  ShakeRotation,
  Path,
  Float,
  Vector,
  Colour,
  Sequence,
};

using Values = std::array<float, 4>;

Values FromVector(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Vector3 ToVector(const Values& v) { return {v[0], v[1], v[2]}; }
Values FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(const Values& v) { return {v[0], v[1], v[2], v[3]}; }

float SignedAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

Vector3 SignedAngles(Vector3 e) { return {SignedAngle(e.x), SignedAngle(e.y), SignedAngle(e.z)}; }

Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
  float v = 1 - u;
  return p0 * (v * v * v) + p1 * (3 * v * v * u) + p2 * (3 * v * u * u) + p3 * (u * u * u);
}

// Offset of a punch at eased progress e, as a fraction of the punch: `vibrato`
// half-waves, each weaker than the one before; the swings back past the
// start are scaled by the elasticity.
float PunchWave(float e, int vibrato, float elasticity) {
  if (e <= 0 || e >= 1) return 0;
  int n = std::max(1, vibrato);
  float s = e * static_cast<float>(n);
  int k = std::min(static_cast<int>(s), n - 1);
  float wave = std::sin(Pi * s) * static_cast<float>(n - k) / static_cast<float>(n);
  if (k % 2 == 1) wave *= std::clamp(elasticity, 0.0f, 1.0f);
  return wave;
}

}  // namespace

struct GenericAccess {
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<Vector3()> getVector;
  std::function<void(Vector3)> setVector;
  std::function<Color()> getColor;
  std::function<void(Color)> setColor;
};

struct SequenceItem {
  std::shared_ptr<TweenCore> tween;
  double start;
  double length;  // its delay plus all its loops
};

struct SequenceCallback {
  double time;
  uint64_t id;
  std::function<void()> fn;
};

struct TweenCore {
  explicit TweenCore(Kind k, float d) : kind(k), duration(std::max(0.0f, d)) {
    if (kind == Kind::Sequence) ease = Ease::Linear;  // a timeline runs at the pace of the clock
  }

  Kind kind;
  double duration;  // one loop; a sequence's is its timeline's length
  float delay = 0;
  Ease ease = DefaultEase;
  float overshoot = DefaultOvershoot;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool unscaled = false;
  bool autoKill = true;

  TweenManager* manager = nullptr;
  Transform* transform = nullptr;
  GameObject* owner = nullptr;
  const void* target = nullptr;

  bool killed = false;
  bool paused = false;
  bool complete = false;
  bool started = false;  // start values captured
  bool nested = false;   // run by a sequence
  bool skipFirstDelta = false;
  uint64_t startFrame = 0;
  uint32_t generation = 0;  // bumped by Restart and Complete, so a walk in progress knows to stop
  double elapsed = 0;       // a root's time since it was (re)started, delay included
  double rendered = -1;     // the last position shown
  Completion done = Completion::Pending();
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  int applying = 0;  // inside a generic setter
  bool releasePending = false;

  Values to{};    // as given
  Values from{};  // captured at start
  Values end{};   // resolved at start (relative or not)
  Vector3 strength;
  int vibrato = 10;
  float elasticity = 1;
  float randomness = 90;
  bool snapping = false;
  bool fadeOut = true;
  std::vector<Vector3> points;  // path: control points (absolute after start); shake: offsets per jolt
  std::unique_ptr<GenericAccess> access;

  std::vector<SequenceItem> items;          // by start time
  std::vector<SequenceCallback> callbacks;  // by time
  uint64_t nextCallbackId = 1;
  double lastStart = 0;
  double seqPos = -1;  // -1: before the start
  int64_t seqLoop = 0;

  static Tween Spawn(TweenManager& manager, std::shared_ptr<TweenCore> core) {
    core->manager = &manager;
    manager.Add(core);
    return Tween(std::move(core));
  }

  bool Infinite() const { return loops < 0; }
  double Length() const { return delay + duration * (Infinite() ? 1 : loops); }

  // ------------------------------------------------------------ playing

  // Shows the tween at `pos` seconds into its own time (delay included).
  void Goto(double pos, bool forceEnd = false) {
    if (killed) return;
    if (!HasReached(pos, delay) && !started && !forceEnd) return;
    double local = pos - delay;
    uint32_t gen = generation;
    rendered = pos;
    if (!started) {
      started = true;
      ++applying;  // a getter may kill the tween
      Capture();
      LeaveApply();
      if (killed) return;
    }
    if (local < 0 || forceEnd) local = std::max(0.0, local);

    int64_t loop = 0;
    double frac = 1;
    bool atEnd = false;
    if (duration <= 0) {
      loop = Infinite() ? 0 : loops - 1;
      atEnd = true;
    } else {
      double passed = local / duration;
      if (forceEnd) {
        loop = Infinite() ? static_cast<int64_t>(std::floor(passed)) : loops - 1;
        atEnd = true;
      } else if (!Infinite() && HasReached(local, duration * loops)) {
        loop = loops - 1;
        atEnd = true;
      } else {
        double whole = std::floor(passed);
        frac = passed - whole;
        if (HasReached(frac * duration, duration)) {  // the end of a loop, reached
          whole += 1;
          frac = 0;
        }
        loop = static_cast<int64_t>(whole);
      }
    }
    bool forward = loopType == LoopType::Restart || loop % 2 == 0;
    double t = forward ? frac : 1 - frac;
    if (kind == Kind::Sequence) {
      PlayTimeline(loop, t);
    } else {
      ++applying;
      Apply(EaseValue(ease, static_cast<float>(t), overshoot));
      LeaveApply();
    }
    if (killed || gen != generation) return;
    if (!atEnd) complete = false;  // a new loop of a tween inside a looping sequence
    Call(onUpdate);
    if (killed || gen != generation) return;
    if (atEnd && !complete) Finish();
  }

  void Finish() {
    complete = true;
    Call(onComplete);
    if (killed || !complete) return;  // killed or restarted by its own callback
    done.Complete();
    if (killed || !complete) return;
    if (!nested && autoKill) Kill(false);
  }

  void ForceComplete() {
    if (killed) return;
    ++generation;
    Goto(elapsed, true);
  }

  void Kill(bool completeFirst) {
    if (killed) return;
    if (completeFirst && !complete) {
      ForceComplete();
      if (killed) return;
    }
    killed = true;
    for (size_t i = 0; i < items.size(); ++i) items[i].tween->Kill(false);
    ReleaseFunctions();
    done.Kill();  // a no-op when it completed first
  }

  // Back to the start values, firing nothing.
  void Rewind() {
    if (!started || killed) return;
    if (kind == Kind::Sequence) {
      RewindItems();
      seqLoop = 0;
    } else {
      ++applying;
      Apply(0);
      LeaveApply();
    }
    rendered = 0;
    complete = false;
  }

  void Restart() {
    ++generation;
    Rewind();
    elapsed = 0;
    rendered = -1;
    complete = false;
    paused = false;
    if (done.IsDone()) done = Completion::Pending();
    if (manager) manager->MarkStart(*this);
  }

  // ------------------------------------------------------------ sequences

  void PlayTimeline(int64_t loop, double t) {
    double p =
        duration <= 0 ? 0 : std::clamp(EaseValue(ease, static_cast<float>(t), overshoot) * duration, 0.0, duration);
    uint32_t gen = generation;
    if (seqLoop > loop) {
      RewindItems();
      seqLoop = loop;
    }
    int wraps = 0;
    while (seqLoop < loop) {
      bool forward = loopType == LoopType::Restart || seqLoop % 2 == 0;
      SeekTimeline(forward ? duration : 0);
      if (killed || gen != generation) return;
      ++seqLoop;
      if (loopType == LoopType::Restart) RewindItems();
      // A frame that spans a great many loops plays the last ones only.
      if (++wraps > 64 && loop - seqLoop > 2) {
        int64_t skip = loop - seqLoop - 1;
        if (loopType == LoopType::Yoyo && skip % 2 == 1) --skip;
        seqLoop += skip;
      }
    }
    SeekTimeline(p);
  }

  void RewindItems() {
    for (size_t i = items.size(); i-- > 0;) items[i].tween->Rewind();
    seqPos = -1;
  }

  // Moves the timeline from seqPos to p, firing the callbacks passed on the way.
  void SeekTimeline(double p) {
    uint32_t gen = generation;
    double prev = seqPos;
    if (p >= prev) {
      for (size_t i = 0; i < callbacks.size(); ++i) {
        double time = callbacks[i].time;
        if (time <= prev) continue;
        if (!HasReached(p, time)) break;
        SeekItems(time, true, false);
        if (killed || gen != generation) return;
        seqPos = time;
        p = std::max(p, time);  // reached within the tolerance: the timeline is there
        i = FireCallback(i);
        if (killed || gen != generation) return;
      }
      SeekItems(p, true, true);
    } else {
      for (size_t i = callbacks.size(); i-- > 0;) {
        double time = callbacks[i].time;
        if (time >= prev) continue;
        if (time < p - TimeTolerance) break;
        SeekItems(time, false, true);
        if (killed || gen != generation) return;
        seqPos = time;
        p = std::min(p, time);
        i = FireCallback(i);
        if (killed || gen != generation) return;
      }
      SeekItems(p, false, true);
    }
    if (killed || gen != generation) return;
    seqPos = p;
  }

  // Fires callback i; returns its index afterwards (the list may have grown).
  size_t FireCallback(size_t i) {
    uint64_t id = callbacks[i].id;
    std::function<void()> fn = std::move(callbacks[i].fn);
    callbacks[i].fn = nullptr;
    if (fn) fn();
    if (i >= callbacks.size() || callbacks[i].id != id) {
      for (size_t j = 0; j < callbacks.size(); ++j)
        if (callbacks[j].id == id) i = j;
    }
    if (!killed && i < callbacks.size() && callbacks[i].id == id && !callbacks[i].fn) callbacks[i].fn = std::move(fn);
    return i;
  }

  // Shows every tween of the timeline at time q. Tweens that start exactly at
  // q are left for later when `startingAtQ` is false (a callback at q runs first).
  void SeekItems(double q, bool forward, bool startingAtQ) {
    uint32_t gen = generation;
    size_t n = items.size();
    for (size_t k = 0; k < n && k < items.size(); ++k) {
      size_t i = forward ? k : n - 1 - k;
      if (i >= items.size()) continue;
      TweenCore* c = items[i].tween.get();
      if (c->killed) continue;
      double local = q - items[i].start;
      if (local < 0 || (local == 0 && !startingAtQ)) {
        if (!c->started) continue;
        local = 0;
      }
      local = std::min(local, items[i].length);
      if (local == c->rendered) continue;
      c->Goto(local);
      if (killed || gen != generation) return;
    }
  }

  // ------------------------------------------------------------ values

  void Capture() {
    switch (kind) {
      case Kind::Move: from = FromVector(transform->position()); break;
      case Kind::LocalMove: from = FromVector(transform->localPosition()); break;
      case Kind::LocalMoveX: from[0] = transform->localPosition().x; break;
      case Kind::LocalMoveY: from[0] = transform->localPosition().y; break;
      case Kind::Rotate: from = FromVector(SignedAngles(transform->eulerAngles())); break;
      case Kind::LocalRotate: from = FromVector(SignedAngles(transform->localEulerAngles())); break;
      case Kind::Scale:
      case Kind::PunchScale: from = FromVector(transform->localScale()); break;
      case Kind::ShakePosition:
        from = FromVector(transform->localPosition());
        MakeShake();
        break;
      case Kind::ShakeRotation:
        from = FromVector(transform->localEulerAngles());
        MakeShake();
        break;
      case Kind::Path: {
        Vector3 start = transform->position();
        from = FromVector(start);
        if (relative)
          for (Vector3& p : points) p += start;
        points.insert(points.begin(), start);
        break;
      }
      case Kind::Float: from[0] = access->getFloat(); break;
      case Kind::Vector: from = FromVector(access->getVector()); break;
      case Kind::Colour: from = FromColor(access->getColor()); break;
      case Kind::Sequence: break;
    }
    for (size_t i = 0; i < 4; ++i) end[i] = relative ? from[i] + to[i] : to[i];
  }

  // One jolt per 1/vibrato seconds, each in a direction turned by about half a
  // turn (give or take `randomness` degrees) from the one before.
  void MakeShake() {
    int jolts = std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
    float spread = std::clamp(randomness, 0.0f, 180.0f);
    float angle = (std::fabs(strength.x) >= std::fabs(strength.y) ? 0.0f : 90.0f) + Random::RangeFloat(-spread, spread);
    float zSign = Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    points.assign(static_cast<size_t>(jolts) + 1, Vector3::Zero());
    for (int i = 1; i < jolts; ++i) {
      if (i > 1) {
        angle += 180 + Random::RangeFloat(-spread, spread);
        zSign = -zSign;
      }
      float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(jolts) : 1;
      float zAmount = spread > 0 ? Random::RangeFloat(1 - spread / 360.0f, 1) : 1;
      points[static_cast<size_t>(i)] = Vector3(std::cos(angle * Deg2Rad) * strength.x,
                                               std::sin(angle * Deg2Rad) * strength.y, zSign * zAmount * strength.z) *
                                       fade;
    }
  }

  Vector3 ShakeOffset(float e) const {
    e = std::clamp(e, 0.0f, 1.0f);
    size_t segments = points.size() - 1;
    float s = e * static_cast<float>(segments);
    size_t k = std::min(static_cast<size_t>(s), segments - 1);
    return Vector3::Lerp(points[k], points[k + 1], s - static_cast<float>(k));
  }

  Vector3 PathPoint(float e) const {
    size_t curves = (points.size() - 1) / 3;
    if (curves == 0) return points.front();
    float s = e * static_cast<float>(curves);
    size_t k = static_cast<size_t>(std::clamp(std::floor(s), 0.0f, static_cast<float>(curves - 1)));
    const Vector3* p = &points[k * 3];
    return Bezier(p[0], p[1], p[2], p[3], s - static_cast<float>(k));
  }

  Values Lerp(float e) const {
    Values v;
    for (size_t i = 0; i < 4; ++i) v[i] = from[i] + (end[i] - from[i]) * e;
    return v;
  }

  void Apply(float e) {
    switch (kind) {
      case Kind::Move: transform->SetPosition(ToVector(Lerp(e))); break;
      case Kind::LocalMove: transform->SetLocalPosition(ToVector(Lerp(e))); break;
      case Kind::LocalMoveX: {
        Vector3 p = transform->localPosition();
        p.x = Lerp(e)[0];
        transform->SetLocalPosition(p);
        break;
      }
      case Kind::LocalMoveY: {
        Vector3 p = transform->localPosition();
        p.y = Lerp(e)[0];
        transform->SetLocalPosition(p);
        break;
      }
      case Kind::Rotate: transform->SetEulerAngles(ToVector(Lerp(e))); break;
      case Kind::LocalRotate: transform->SetLocalEulerAngles(ToVector(Lerp(e))); break;
      case Kind::Scale: transform->SetLocalScale(ToVector(Lerp(e))); break;
      case Kind::PunchScale:
        transform->SetLocalScale(ToVector(from) + ToVector(to) * PunchWave(e, vibrato, elasticity));
        break;
      case Kind::ShakePosition: {
        Vector3 p = ToVector(from) + ShakeOffset(e);
        if (snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
        transform->SetLocalPosition(p);
        break;
      }
      case Kind::ShakeRotation: transform->SetLocalEulerAngles(ToVector(from) + ShakeOffset(e)); break;
      case Kind::Path: transform->SetPosition(PathPoint(e)); break;
      case Kind::Float: access->setFloat(Lerp(e)[0]); break;
      case Kind::Vector: access->setVector(ToVector(Lerp(e))); break;
      case Kind::Colour: access->setColor(ToColor(Lerp(e))); break;
      case Kind::Sequence: break;
    }
  }

  // ------------------------------------------------------------ bookkeeping

  // Runs a callback slot; the callback may replace itself or kill the tween.
  void Call(std::function<void()>& slot) {
    if (!slot) return;
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    fn();
    if (!slot && !killed) slot = std::move(fn);
  }

  void LeaveApply() {
    if (--applying == 0 && releasePending) ReleaseFunctions();
  }

  // Drops everything the tween's functions hold (they may hold handles to it).
  void ReleaseFunctions() {
    onComplete = nullptr;
    onUpdate = nullptr;
    for (auto& c : callbacks) c.fn = nullptr;
    if (applying > 0) {
      releasePending = true;  // a setter of ours is running
      return;
    }
    releasePending = false;
    access.reset();
  }

  bool Involves(const void* what) const {
    if (killed || !what) return false;
    if (target == what || owner == what) return true;
    for (const auto& item : items)
      if (item.tween->Involves(what)) return true;
    return false;
  }

  bool UsesObject(const GameObject* object) const {
    if (killed) return false;
    // The owner, or the object whose transform it moves (even when given another owner).
    if (owner == object || target == static_cast<const void*>(object->transform())) return true;
    for (const auto& item : items)
      if (item.tween->UsesObject(object)) return true;
    return false;
  }

  bool Contains(const TweenCore* other) const {
    if (this == other) return true;
    for (const auto& item : items)
      if (item.tween->Contains(other)) return true;
    return false;
  }
};

}  // namespace detail

using detail::Kind;
using detail::TweenCore;

// ---------------------------------------------------------------- Tween handle

namespace {

TweenCore* Live(const std::shared_ptr<TweenCore>& core) { return core && !core->killed ? core.get() : nullptr; }

// Play, pause and the like on a tween inside a sequence would fight the sequence.
TweenCore* LiveRoot(const std::shared_ptr<TweenCore>& core, const char* what) {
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
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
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
  if (TweenCore* c = Live(_core)) c->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetOwner(GameObject* owner) {
  if (TweenCore* c = Live(_core)) {
    if (owner && owner->IsDestroyed()) {
      // It would be bound to an object that is already going: it goes at once.
      Log::Info("Tween: '" + owner->name + "' is being destroyed; the tween given to it is killed");
      c->Kill(false);
      return *this;
    }
    c->owner = owner;
  }
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (TweenCore* c = Live(_core)) c->target = target;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (TweenCore* c = Live(_core)) c->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (TweenCore* c = Live(_core)) c->onUpdate = std::move(fn);
  return *this;
}

void Tween::Play() {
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
  if (TweenCore* c = Live(_core)) {
    if (complete && c->nested) complete = false;  // the sequence decides when it ends
    c->Kill(complete);
  }
}

bool Tween::IsActive() const { return Live(_core) != nullptr; }

bool Tween::IsPlaying() const {
  TweenCore* c = Live(_core);
  return c && !c->paused && !c->complete;
}

bool Tween::IsComplete() const { return _core && _core->complete; }

float Tween::Duration() const { return _core ? static_cast<float>(_core->duration) : 0.0f; }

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
  World* world = owner && owner->world() ? owner->world() : World::Current();
  if (!world) Log::Error("Tween: there is no world to run the tween in");
  return world ? &world->tweens() : nullptr;
}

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
  core->owner = t->gameObject();
  core->target = t;
  core->to = to;
  if (setUp) setUp(*core);
  return TweenCore::Spawn(*manager, std::move(core));
}

template <class Get, class Set>
Tween GenericTween(Kind kind, GameObject* owner, const void* target, Get get, Set set, detail::Values to,
                   float duration) {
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
  return TransformTween(Kind::PunchScale, t, detail::FromVector(punch), duration, [&](TweenCore& c) {
    c.vibrato = vibrato;
    c.elasticity = elasticity;
  });
}

Tween DoShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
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
    Log::Warning("Tween: a path takes its points in threes (control, control, end); the last " +
                 std::to_string(bezierPoints.size() % 3) + " are left out");
    bezierPoints.resize(bezierPoints.size() - bezierPoints.size() % 3);
  }
  detail::Values to{};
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
  return DoColor(owner, target, [field] { return *field; }, [field](Color c) { *field = c; }, to, duration);
}

Tween DoAlphaField(GameObject* owner, const void* target, Color* field, float alpha, float duration) {
  if (!field) return {};
  return DoFloat(owner, target, [field] { return field->a; }, [field](float a) { field->a = a; }, alpha, duration);
}

// ---------------------------------------------------------------- sequences

Sequence MakeSequence(World& world) {
  auto core = std::make_shared<TweenCore>(Kind::Sequence, 0.0f);
  TweenCore::Spawn(world.tweens(), core);
  return Sequence(std::move(core));
}

void Sequence::Place(double atTime, Tween& t) {
  TweenCore* seq = Live(_core);
  TweenCore* c = Live(t._core);
  if (!c) return;
  if (!seq) {
    // A tween made for a sequence that is gone would otherwise run on its own.
    if (!c->nested) c->Kill(false);
    return;
  }
  if (c->nested) {
    Log::Warning("Tween: a tween can be in one sequence only; this one stays where it is");
    return;
  }
  if (c->Contains(seq)) {
    Log::Warning("Tween: a sequence cannot contain itself");
    return;
  }
  if (c->Infinite()) {
    Log::Warning("Tween: a tween inside a sequence cannot loop for ever; it plays once");
    c->loops = 1;
  }
  c->nested = true;
  c->paused = false;
  double length = c->Length();
  auto at = std::upper_bound(seq->items.begin(), seq->items.end(), atTime,
                             [](double time, const detail::SequenceItem& item) { return time < item.start; });
  seq->items.insert(at, detail::SequenceItem{t._core, atTime, length});
  seq->lastStart = atTime;
  seq->duration = std::max(seq->duration, atTime + length);
}

Sequence& Sequence::Append(Tween t) {
  if (TweenCore* seq = Live(_core))
    Place(seq->duration, t);
  else
    Place(0, t);
  return *this;
}

Sequence& Sequence::Join(Tween t) {
  if (TweenCore* seq = Live(_core))
    Place(seq->lastStart, t);
  else
    Place(0, t);
  return *this;
}

Sequence& Sequence::Insert(float atTime, Tween t) {
  Place(std::max(0.0f, atTime), t);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenCore* seq = Live(_core)) seq->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  TweenCore* seq = Live(_core);
  if (!seq || !(seconds > 0)) return *this;
  for (auto& item : seq->items) item.start += seconds;
  for (auto& callback : seq->callbacks) callback.time += seconds;
  seq->lastStart += seconds;
  seq->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (TweenCore* seq = Live(_core)) InsertCallback(static_cast<float>(seq->duration), std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
  TweenCore* seq = Live(_core);
  if (!seq || !fn) return *this;
  double time = std::max(0.0f, atTime);
  auto at = std::upper_bound(seq->callbacks.begin(), seq->callbacks.end(), time,
                             [](double t, const detail::SequenceCallback& c) { return t < c.time; });
  seq->callbacks.insert(at, detail::SequenceCallback{time, seq->nextCallbackId++, std::move(fn)});
  seq->duration = std::max(seq->duration, time);
  return *this;
}

// ---------------------------------------------------------------- manager

TweenManager::TweenManager(const Time& time) : _time(time) {}

TweenManager::~TweenManager() {
  KillAll(false);
  // Whatever the last kills' callbacks made goes too; no handle may reach this manager again.
  while (!_tweens.empty() || !_added.empty()) {
    auto all = std::move(_tweens);
    all.insert(all.end(), _added.begin(), _added.end());
    _tweens.clear();
    _added.clear();
    ++_busy;
    for (auto& core : all) core->Kill(false);
    --_busy;
  }
}

void TweenManager::Add(const std::shared_ptr<TweenCore>& core) {
  MarkStart(*core);
  (_busy > 0 ? _added : _tweens).push_back(core);
}

void TweenManager::MarkStart(TweenCore& core) const {
  // A tween made during a frame, before the tweens have been stepped, starts
  // from that frame's Step without taking the frame's time: it begins now.
  // One made after (or between frames) takes the next frame's full time.
  core.startFrame = _time.frameCount();
  core.skipFirstDelta = !_stepping && _steppedFrame != core.startFrame;
}

void TweenManager::Leave() {
  if (--_busy > 0) return;
  _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                               [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->nested; }),
                _tweens.end());
  if (!_added.empty()) {
    for (auto& core : _added)
      if (!core->killed && !core->nested) _tweens.push_back(std::move(core));
    _added.clear();
  }
}

void TweenManager::Step() {
  Enter();
  _stepping = true;
  uint64_t frame = _time.frameCount();
  float scaled = _time.deltaTime();
  float real = _time.unscaledDeltaTime();
  for (size_t i = 0, n = _tweens.size(); i < n; ++i) {
    TweenCore* c = _tweens[i].get();
    if (c->killed || c->nested || c->paused || c->complete) continue;
    double dt = c->unscaled ? real : scaled;
    if (c->skipFirstDelta) {
      c->skipFirstDelta = false;
      if (c->startFrame == frame) dt = 0;
    }
    c->elapsed += dt;
    c->Goto(c->elapsed);
  }
  _steppedFrame = frame;
  _stepping = false;
  Leave();
}

void TweenManager::KillAll(bool complete) {
  Enter();
  std::vector<std::shared_ptr<TweenCore>> all = _tweens;
  all.insert(all.end(), _added.begin(), _added.end());
  for (auto& core : all)
    if (!core->nested) core->Kill(complete);
  Leave();
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
  if (!target) return 0;
  Enter();
  std::vector<std::shared_ptr<TweenCore>> hits;
  for (auto* list : {&_tweens, &_added})
    for (auto& core : *list)
      if (!core->nested && core->Involves(target)) hits.push_back(core);
  for (auto& core : hits) core->Kill(complete);
  Leave();
  return static_cast<int>(hits.size());
}

bool TweenManager::IsTweening(const void* target) const {
  for (auto* list : {&_tweens, &_added})
    for (auto& core : *list)
      if (!core->nested && !core->complete && core->Involves(target)) return true;
  return false;
}

void TweenManager::OnObjectDestroyed(GameObject* object) {
  if (!object) return;
  Enter();
  std::vector<std::shared_ptr<TweenCore>> hits;
  for (auto* list : {&_tweens, &_added})
    for (auto& core : *list)
      if (!core->nested && core->UsesObject(object)) hits.push_back(core);
  for (auto& core : hits) core->Kill(false);
  Leave();
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (auto* list : {&_tweens, &_added})
    for (auto& core : *list)
      if (!core->killed && !core->nested) ++n;
  return n;
}

int TweenManager::PlayingCount() const {
  int n = 0;
  for (auto* list : {&_tweens, &_added})
    for (auto& core : *list)
      if (!core->killed && !core->nested && !core->paused && !core->complete) ++n;
  return n;
}

}  // namespace engine
