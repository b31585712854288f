#pragma once
// One tween's state and how it plays, behind the Tween handles: its settings,
// its start and end values, its loops and callbacks, and, for a sequence, the
// timeline of tweens and callbacks it runs. Goto shows the tween at a point
// of its own time; the TweenManager (for a root) or the sequence holding it
// calls Goto with the time that has passed.
//
// Internal to the tween service (Tween.cpp, Sequence.cpp, TweenManager.cpp);
// nothing outside the engine's tween files includes it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween.h"

namespace engine {
namespace detail {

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

inline Values FromVector(Vector3 v) { return {v.x, v.y, v.z, 0}; }
inline Vector3 ToVector(const Values& v) { return {v[0], v[1], v[2]}; }
inline Values FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
inline Color ToColor(const Values& v) { return {v[0], v[1], v[2], v[3]}; }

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

  // --- playing
  // Shows the tween at `pos` seconds into its own time (delay included).
  void Goto(double pos, bool forceEnd = false);
  void Finish();
  void ForceComplete();
  void Kill(bool completeFirst);
  // Back to the start values, firing nothing.
  void Rewind();
  void Restart();

  // --- sequences
  void PlayTimeline(int64_t loop, double t);
  void RewindItems();
  // Moves the timeline from seqPos to p, firing the callbacks passed on the way.
  void SeekTimeline(double p);
  // Fires callback i; returns its index afterwards (the list may have grown).
  size_t FireCallback(size_t i);
  // Shows every tween of the timeline at time q. Tweens that start exactly at
  // q are left for later when `startingAtQ` is false (a callback at q runs first).
  void SeekItems(double q, bool forward, bool startingAtQ);

  // --- values
  void Capture();
  // One jolt per 1/vibrato seconds, each in a direction turned by about half a
  // turn (give or take `randomness` degrees) from the one before.
  void MakeShake();
  Vector3 ShakeOffset(float e) const;
  Vector3 PathPoint(float e) const;
  Values Lerp(float e) const;
  void Apply(float e);

  // --- bookkeeping
  // Runs a callback slot; the callback may replace itself or kill the tween.
  void Call(std::function<void()>& slot);
  void LeaveApply();
  // Drops everything the tween's functions hold (they may hold handles to it).
  void ReleaseFunctions();
  bool Involves(const void* what) const;
  bool UsesObject(const GameObject* object) const;
  bool Contains(const TweenCore* other) const;
};

// The tween behind a handle, when it has not been killed.
inline TweenCore* Live(const std::shared_ptr<TweenCore>& core) { return core && !core->killed ? core.get() : nullptr; }

}  // namespace detail
}  // namespace engine
