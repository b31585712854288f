/*
 * Turns a position in time into values. Goto takes a position that includes the delay, finds the
 * loop and the fraction within it, and passes the eased fraction to Apply, which writes the
 * transform or calls the setter. The first Goto past the delay captures the start values, and
 * Rewind keeps them. A sequence has no value of its own: PlayTimeline seeks through its callbacks
 * and items, and each item gets its own Goto. Callbacks and setters may kill or restart the tween
 * in the middle, so the playing code checks killed and generation after calling out and stops if
 * either changed.
 */
#include "engine/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace engine {
namespace detail {

namespace {

float SignedAngle(float degrees) {
  // Brings any angle into (-180, 180]: 270 becomes -90, and -180 becomes 180.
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
  // With vibrato 4 and e = 0.375, s is 1.5 and k is 1: the sine is -1 and the weight 3/4, giving
  // -0.75 times the elasticity.
  float s = e * static_cast<float>(n);
  int k = std::min(static_cast<int>(s), n - 1);
  float wave = std::sin(Pi * s) * static_cast<float>(n - k) / static_cast<float>(n);
  if (k % 2 == 1) wave *= std::clamp(elasticity, 0.0f, 1.0f);
  return wave;
}

}  // namespace

// ------------------------------------------------------------ playing

void TweenCore::Goto(double pos, bool forceEnd) {
  if (killed) return;
  // During the delay nothing is captured or written. A forced end skips the wait, so it captures
  // first and then jumps.
  if (!HasReached(pos, delay) && !started && !forceEnd) return;
  double local = pos - delay;
  // Restart and ForceComplete raise the generation; a different number after a call out means this
  // pass is stale.
  uint32_t gen = generation;
  rendered = pos;
  if (!started) {
    started = true;
    ++applying;  // a getter may kill the tween
    Capture();
    LeaveApply();
    if (killed) return;
  }
  // The tolerance can start a tween a hair before its delay is over, and a started tween can be
  // sent back into its delay; both show the start value.
  if (local < 0 || forceEnd) local = std::max(0.0, local);

  int64_t loop = 0;
  double frac = 1;
  bool atEnd = false;
  if (duration <= 0) {
    // With no duration it goes straight to the last loop's end. A yoyo of 2 loops has last loop 1,
    // which runs backwards, so it ends at its start value.
    loop = Infinite() ? 0 : loops - 1;
    atEnd = true;
  } else {
    double passed = local / duration;
    if (forceEnd) {
      // A tween that loops for ever has no last loop, so it is completed at the end of the one it
      // is in.
      loop = Infinite() ? static_cast<int64_t>(std::floor(passed)) : loops - 1;
      atEnd = true;
    } else if (!Infinite() && HasReached(local, duration * loops)) {
      loop = loops - 1;
      atEnd = true;
    } else {
      // At local 0.6 with duration 0.5, passed is 1.2: loop 1, fraction 0.2. A yoyo plays that
      // loop backwards, so t becomes 0.8.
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
  // The setter or a sequence callback may have killed or restarted the tween; its OnUpdate must
  // not fire for the old position.
  if (killed || gen != generation) return;
  if (!atEnd) complete = false;  // a new loop of a tween inside a looping sequence
  Call(onUpdate);
  if (killed || gen != generation) return;
  if (atEnd && !complete) Finish();
}

void TweenCore::Finish() {
  // Set before the callback, so a Restart from inside it shows as complete being false again and
  // the waiters are not released.
  complete = true;
  Call(onComplete);
  if (killed || !complete) return;  // killed or restarted by its own callback
  done.Complete();
  if (killed || !complete) return;
  if (!nested && autoKill) Kill(false);
}

void TweenCore::ForceComplete() {
  if (killed) return;
  // If a callback asks for completion in mid-Goto, the outer Goto sees the new generation and
  // stops instead of going on from its older position.
  ++generation;
  Goto(elapsed, true);
}

void TweenCore::Kill(bool completeFirst) {
  if (killed) return;
  if (completeFirst && !complete) {
    ForceComplete();
    // Finish has already killed it when autoKill is set.
    if (killed) return;
  }
  // Set first, so a Kill made from anything below returns at once.
  killed = true;
  for (size_t i = 0; i < items.size(); ++i) items[i].tween->Kill(false);
  ReleaseFunctions();
  done.Kill();  // a no-op when it completed first
}

void TweenCore::Rewind() {
  // A tween that never started has changed nothing. `started` stays set, so Capture does not run
  // twice; for a path, that would insert the start point again.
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

void TweenCore::Restart() {
  ++generation;
  Rewind();
  elapsed = 0;
  // Positions are never negative in SeekItems, so -1 matches none and the next one is applied.
  rendered = -1;
  complete = false;
  paused = false;
  // A finished completion is replaced so that done() can be awaited for the new run; one still
  // pending is kept with its waiters.
  if (done.IsDone()) done = Completion::Pending();
  if (manager) manager->MarkStart(*this);
}

// ------------------------------------------------------------ sequences

void TweenCore::PlayTimeline(int64_t loop, double t) {
  // The clamp holds an overshooting ease inside the timeline.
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
    // Every loop passed is played to its end, or back to 0 on a yoyo's return, so its callbacks
    // fire even if one frame spans the turn.
    SeekTimeline(forward ? duration : 0);
    if (killed || gen != generation) return;
    ++seqLoop;
    if (loopType == LoopType::Restart) RewindItems();
    // A frame that spans a great many loops plays the last ones only.
    if (++wraps > 64 && loop - seqLoop > 2) {
      int64_t skip = loop - seqLoop - 1;
      // Skipping an even number keeps a yoyo's direction in step with where the timeline stands.
      // For loop 1000, the 65th wrap skips 934 and lands on 999, leaving one loop to finish; the
      // callbacks of skipped loops do not fire.
      if (loopType == LoopType::Yoyo && skip % 2 == 1) --skip;
      seqLoop += skip;
    }
  }
  SeekTimeline(p);
}

void TweenCore::RewindItems() {
  // Last to first, so when several items change the same value, the earliest one's start is
  // written last and stands.
  for (size_t i = items.size(); i-- > 0;) items[i].tween->Rewind();
  // Before 0, so that callbacks at time 0 fire again.
  seqPos = -1;
}

void TweenCore::SeekTimeline(double p) {
  uint32_t gen = generation;
  double prev = seqPos;
  if (p >= prev) {
    for (size_t i = 0; i < callbacks.size(); ++i) {
      double time = callbacks[i].time;
      // Already fired on the way here. The break below needs the callbacks to be in time order.
      if (time <= prev) continue;
      if (!HasReached(p, time)) break;
      // Brings the items up to the callback's time but holds back those that start exactly then,
      // so the callback runs before they capture their start values.
      SeekItems(time, true, false);
      if (killed || gen != generation) return;
      seqPos = time;
      p = std::max(p, time);  // reached within the tolerance: the timeline is there
      // The callback may have changed the list, so the walk goes on from wherever its entry is
      // now.
      i = FireCallback(i);
      if (killed || gen != generation) return;
    }
    SeekItems(p, true, true);
  } else {
    for (size_t i = callbacks.size(); i-- > 0;) {
      double time = callbacks[i].time;
      // Leaves out a callback at the turning point itself, which fired on the way forward; a yoyo
      // thus fires it once per turn.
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

size_t TweenCore::FireCallback(size_t i) {
  uint64_t id = callbacks[i].id;
  // Moved out while it runs, so a callback that grows the list or kills the sequence does not
  // destroy the function being executed.
  std::function<void()> fn = std::move(callbacks[i].fn);
  callbacks[i].fn = nullptr;
  if (fn) fn();
  // Indices shift if the callback inserted an earlier one: an entry moved from 1 to 2 is found by
  // its id, and the caller continues at 3.
  if (i >= callbacks.size() || callbacks[i].id != id) {
    for (size_t j = 0; j < callbacks.size(); ++j)
      if (callbacks[j].id == id) i = j;
  }
  if (!killed && i < callbacks.size() && callbacks[i].id == id && !callbacks[i].fn) callbacks[i].fn = std::move(fn);
  return i;
}

void TweenCore::SeekItems(double q, bool forward, bool startingAtQ) {
  uint32_t gen = generation;
  // Fixed on entry, so items added by a callback do not lengthen this walk; the size is checked
  // again in case the list shrank.
  size_t n = items.size();
  for (size_t k = 0; k < n && k < items.size(); ++k) {
    size_t i = forward ? k : n - 1 - k;
    if (i >= items.size()) continue;
    TweenCore* c = items[i].tween.get();
    if (c->killed) continue;
    double local = q - items[i].start;
    if (local < 0 || (local == 0 && !startingAtQ)) {
      // An item that has not begun is left alone; one that has is taken back to its start.
      if (!c->started) continue;
      local = 0;
    }
    // An item with start 0.2 and length 0.3 gets 0.2 at q = 0.4, and stays at 0.3 from q = 0.5 on.
    local = std::min(local, items[i].length);
    // A finished item is not written again on each seek, so it does not overwrite a later item on
    // the same value.
    if (local == c->rendered) continue;
    c->Goto(local);
    if (killed || gen != generation) return;
  }
}

// ------------------------------------------------------------ values

void TweenCore::Capture() {
  switch (kind) {
    case Kind::Move: from = FromVector(transform->position()); break;
    case Kind::LocalMove: from = FromVector(transform->localPosition()); break;
    case Kind::LocalMoveX: from[0] = transform->localPosition().x; break;
    case Kind::LocalMoveY: from[0] = transform->localPosition().y; break;
    // Read as signed angles, so a turn from 350 to 0 goes 10 degrees forward from -10 instead of
    // 350 back.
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
      // The current position becomes point 0, so two curves have 7 points and curve k begins at
      // index 3k, where the one before it ended.
      points.insert(points.begin(), start);
      break;
    }
    case Kind::Float: from[0] = access->getFloat(); break;
    case Kind::Vector: from = FromVector(access->getVector()); break;
    case Kind::Colour: from = FromColor(access->getColor()); break;
    case Kind::Sequence: break;
  }
  // From 2 with `to` 3, a relative tween ends at 5, an absolute one at 3.
  for (size_t i = 0; i < 4; ++i) end[i] = relative ? from[i] + to[i] : to[i];
}

void TweenCore::MakeShake() {
  // Vibrato 10 over 0.5 s gives 5 jolts and so 6 points. The first and last stay zero, which
  // brings the shake back to its start.
  int jolts = std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
  float spread = std::clamp(randomness, 0.0f, 180.0f);
  float angle = (std::fabs(strength.x) >= std::fabs(strength.y) ? 0.0f : 90.0f) + Random::RangeFloat(-spread, spread);
  float zSign = Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
  points.assign(static_cast<size_t>(jolts) + 1, Vector3::Zero());
  for (int i = 1; i < jolts; ++i) {
    if (i > 1) {
      // Turns about half way round each time, so successive jolts pull to opposite sides, give or
      // take the spread.
      angle += 180 + Random::RangeFloat(-spread, spread);
      zSign = -zSign;
    }
    // With 5 jolts the strengths fall 0.8, 0.6, 0.4, 0.2.
    float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(jolts) : 1;
    float zAmount = spread > 0 ? Random::RangeFloat(1 - spread / 360.0f, 1) : 1;
    points[static_cast<size_t>(i)] = Vector3(std::cos(angle * Deg2Rad) * strength.x,
                                             std::sin(angle * Deg2Rad) * strength.y, zSign * zAmount * strength.z) *
                                     fade;
  }
}

Vector3 TweenCore::ShakeOffset(float e) const {
  // An overshooting ease would otherwise index outside the points.
  e = std::clamp(e, 0.0f, 1.0f);
  size_t segments = points.size() - 1;
  float s = e * static_cast<float>(segments);
  // With 5 segments, e = 0.5 gives s = 2.5, half way from point 2 to point 3; at e = 1 the minimum
  // keeps k + 1 in range.
  size_t k = std::min(static_cast<size_t>(s), segments - 1);
  return Vector3::Lerp(points[k], points[k + 1], s - static_cast<float>(k));
}

Vector3 TweenCore::PathPoint(float e) const {
  size_t curves = (points.size() - 1) / 3;
  if (curves == 0) return points.front();
  float s = e * static_cast<float>(curves);
  // With 2 curves, e = 0.75 falls half way along curve 1. Only k is clamped, so an overshooting
  // ease runs on past the end of the last curve.
  size_t k = static_cast<size_t>(std::clamp(std::floor(s), 0.0f, static_cast<float>(curves - 1)));
  const Vector3* p = &points[k * 3];
  return Bezier(p[0], p[1], p[2], p[3], s - static_cast<float>(k));
}

Values TweenCore::Lerp(float e) const {
  Values v;
  for (size_t i = 0; i < 4; ++i) v[i] = from[i] + (end[i] - from[i]) * e;
  return v;
}

void TweenCore::Apply(float e) {
  switch (kind) {
    case Kind::Move: transform->SetPosition(ToVector(Lerp(e))); break;
    case Kind::LocalMove: transform->SetLocalPosition(ToVector(Lerp(e))); break;
    case Kind::LocalMoveX: {
      // Reads the position afresh, so another tween can move the other coordinates at the same
      // time.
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

void TweenCore::Call(std::function<void()>& slot) {
  if (!slot) return;
  // Emptied while it runs: the callback can replace itself or kill the tween without destroying
  // the function being executed, and cannot be entered twice.
  std::function<void()> fn = std::move(slot);
  slot = nullptr;
  fn();
  if (!slot && !killed) slot = std::move(fn);
}

void TweenCore::LeaveApply() {
  // Calls can nest, so only the outermost one carries out a release that was put off.
  if (--applying == 0 && releasePending) ReleaseFunctions();
}

void TweenCore::ReleaseFunctions() {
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

bool TweenCore::Involves(const void* what) const {
  if (killed || !what) return false;
  // A sequence matches through its items as well, at any depth.
  if (target == what || owner == what) return true;
  for (const auto& item : items)
    if (item.tween->Involves(what)) return true;
  return false;
}

bool TweenCore::UsesObject(const GameObject* object) const {
  if (killed) return false;
  // The owner, or the object whose transform it moves (even when given another owner).
  if (owner == object || target == static_cast<const void*>(object->transform())) return true;
  for (const auto& item : items)
    if (item.tween->UsesObject(object)) return true;
  return false;
}

bool TweenCore::Contains(const TweenCore* other) const {
  // A tween counts as containing itself.
  if (this == other) return true;
  for (const auto& item : items)
    if (item.tween->Contains(other)) return true;
  return false;
}

}  // namespace detail
}  // namespace engine
