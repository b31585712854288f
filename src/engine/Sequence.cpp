// Sequences: tweens and callbacks laid out on one timeline (see Tween.h);
// the timeline itself is played by its TweenCore.
#include <algorithm>
#include <functional>
#include <memory>

#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/TweenCore.h"
#include "engine/World.h"

namespace engine {

using detail::Kind;
using detail::Live;
using detail::TweenCore;

// The sequence starts with zero length and grows as items are placed; the world's tweens and the
// returned handle share the same core.
Sequence MakeSequence(World& world) {
  auto core = std::make_shared<TweenCore>(Kind::Sequence, 0.0f);
  TweenCore::Spawn(world.tweens(), core);
  return Sequence(std::move(core));
}

// Shared by Append, Join and Insert. A refused tween leaves the timeline untouched; an accepted
// one is marked nested, which bars it from a second sequence.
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
  // Nesting a sequence in itself, directly or through another one, would make a cycle.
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
  // Read after the loop count is settled, because the stored length also decides where the next
  // Append starts.
  double length = c->Length();
  // Keeps the items sorted by start; one with an equal start goes behind those already there.
  auto at = std::upper_bound(seq->items.begin(), seq->items.end(), atTime,
                             [](double time, const detail::SequenceItem& item) { return time < item.start; });
  seq->items.insert(at, detail::SequenceItem{t._core, atTime, length});
  seq->lastStart = atTime;
  // An item placed inside the timeline does not shorten it: in a sequence of 2 s, 0.5 s placed at
  // 1 leaves 2, while 3 s placed at 1 gives 4.
  seq->duration = std::max(seq->duration, atTime + length);
}

// After a tween of 1 s, an appended one starts at 1, and a Join then starts at 1 too. With the
// sequence gone, Place is still called so that it can kill the tween.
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
  // Written as a negation so that NaN is turned away as well.
  if (!seq || !(seconds > 0)) return *this;
  // Everything moves by the same amount, lastStart included, so both lists stay sorted and a later
  // Join still lines up.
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
  // Callbacks set for the same time keep the order in which they were added.
  auto at = std::upper_bound(seq->callbacks.begin(), seq->callbacks.end(), time,
                             [](double t, const detail::SequenceCallback& c) { return t < c.time; });
  seq->callbacks.insert(at, detail::SequenceCallback{time, seq->nextCallbackId++, std::move(fn)});
  // A callback past the end lengthens the sequence, but lastStart stays, so Join still refers to
  // the last tween placed.
  seq->duration = std::max(seq->duration, time);
  return *this;
}

}  // namespace engine
