/*
 * Runs delayed calls, per-frame calls and coroutines for their owner components, from one Step per
 * frame. An awaiter records in the routine's entry what it waits for, Step finds entries whose
 * wait is over, and Resume runs the coroutine to its next wait or its end. Routines and calls are
 * kept by id in ordered maps and looked up again after outside code has run, since that code may
 * start or stop others. Finish is the usual way out for a routine: it frees the frame and then
 * reports the outcome.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// The frame already held is destroyed before the new one is taken; the self check keeps a
// self-move from destroying its own frame.
Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_handle) _handle.destroy();
    _handle = o._handle;
    o._handle = {};
  }
  return *this;
}

// Frees a frame that was never handed over. After Release the handle is null, so the scheduler
// alone owns the frame.
Routine::~Routine() {
  if (_handle) _handle.destroy();
}

// The promise's scheduler pointer is valid here because a routine starts suspended and Start fills
// it in before the first resume.
void WaitSeconds::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->ResumeAfterGameTime(h.promise().id, seconds);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->ResumeAfterRealTime(h.promise().id, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->ResumeNextFrame(h.promise().id); }
void CompletionAwaiter::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->ResumeWhen(h.promise().id, completion);
}

// Teardown order matters. New work is refused first, then resetting _self silences wake-up
// callbacks, and moving the map out lets code run by Kill find no routines. Each completion is
// copied before its frame is destroyed, because the promise holding it lives in that frame.
Scheduler::~Scheduler() {
  _destroying = true;
  _self.reset();
  auto routines = std::move(_routines);
  for (auto& [id, e] : routines) {
    if (e.awaited) e.awaited->RemoveOnDone(e.awaitedCallback);
    Completion done = e.handle.promise().done;
    e.handle.destroy();
    done.Kill();
  }
}

bool Scheduler::Refuses(const Component* owner, const char* what) const {
  if (_destroying) {
    Log::Info(std::string("Scheduler: it is being destroyed; ") + what);
    return true;
  }
  // Work without an owner is refused only while the scheduler is being destroyed.
  if (!owner) return false;
  GameObject* object = owner->gameObject();
  auto name = [object] { return object ? "'" + object->name + "'" : std::string("a component with no object"); };
  if (owner->IsDestroyed() || (object && object->IsDestroyed())) {
    Log::Info("Scheduler: " + name() + " is being destroyed; " + what);
    return true;
  }
  if (object && !owner->IsActiveAndEnabled()) {
    Log::Info("Scheduler: a component of " + name() + " is disabled or inactive; " + what);
    return true;
  }
  return false;
}

// A refused routine is still held by the parameter, whose destructor frees the frame. The handle
// is built before Resume because a routine that never waits finishes there and its promise is gone
// on return.
RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
  if (Refuses(owner, "the routine is not started")) return {0, Completion::AlreadyKilled()};
  Routine::Handle h = routine.Release();
  if (!h) return {0, Completion::AlreadyKilled()};
  uint64_t id = _nextId++;
  h.promise().scheduler = this;
  h.promise().id = id;
  RoutineHandle handle{id, h.promise().done};
  Entry entry;
  entry.handle = h;
  entry.owner = owner;
  entry.wait = Wait::Ready;
  _routines[id] = std::move(entry);
  Resume(id);
  return handle;
}

// The wait is cleared first so that the awaiter reached during resume() can set the next one.
// Dropping `awaited` keeps Finish from removing a callback that belongs to the previous wait.
void Scheduler::Resume(uint64_t id) {
  auto it = _routines.find(id);
  if (it == _routines.end()) return;
  it->second.wait = Wait::None;
  it->second.awaited.reset();
  _runningStack.push_back(id);
  it->second.handle.resume();
  _runningStack.pop_back();
  // The deferred stop is consumed even if the entry is gone. A routine that returns despite a
  // pending stop counts as Completed, since done() is tested first.
  bool stop = _stopRequested.erase(id) > 0;
  it = _routines.find(id);
  if (it == _routines.end()) return;
  if (it->second.handle.done())
    Finish(id, CompletionOutcome::Completed);
  else if (stop)
    Finish(id, CompletionOutcome::Killed);
}

// The entry is erased and the frame destroyed before the completion fires, so its callbacks
// already see the routine as gone. `done` is copied because the original dies with the frame.
void Scheduler::Finish(uint64_t id, CompletionOutcome outcome) {
  auto it = _routines.find(id);
  if (it == _routines.end()) return;
  Routine::Handle h = it->second.handle;
  Completion done = h.promise().done;
  // A stopped awaiter takes its wake-up call off what it awaited.
  if (it->second.awaited) it->second.awaited->RemoveOnDone(it->second.awaitedCallback);
  _routines.erase(it);
  h.destroy();
  if (outcome == CompletionOutcome::Killed)
    done.Kill();
  else
    done.Complete();
}

void Scheduler::Stop(uint64_t id) {
  // A routine that is running right now (itself, or one up the chain of
  // routines started from inside each other) is finished once it suspends.
  if (std::find(_runningStack.begin(), _runningStack.end(), id) != _runningStack.end()) {
    _stopRequested.insert(id);
    return;
  }
  Finish(id, CompletionOutcome::Killed);
}

// A routine with a deferred stop already counts as not running, though its entry remains until it
// suspends.
bool Scheduler::IsRunning(uint64_t id) const { return _routines.count(id) != 0 && !_stopRequested.count(id); }

uint64_t Scheduler::Invoke(float delay, std::function<void()> fn, Component* owner) {
  if (Refuses(owner, "the delayed call is dropped")) return 0;
  uint64_t id = _nextId++;
  // The due time is absolute: a delay of 2.5 made at game time 10 is stored as 12.5. Ids start at
  // 1, so 0 can mean refused.
  _calls[id] = Call{std::move(fn), owner, _time.time() + delay, false, false};
  return id;
}

uint64_t Scheduler::InvokeRealtime(float delay, std::function<void()> fn, Component* owner) {
  if (Refuses(owner, "the delayed call is dropped")) return 0;
  uint64_t id = _nextId++;
  _calls[id] = Call{std::move(fn), owner, _time.unscaledTime() + delay, true, false};
  return id;
}

// A call added while Step is running its due list first runs in the next Step, because that list
// is already collected.
uint64_t Scheduler::EveryFrame(std::function<void()> fn, Component* owner) {
  if (Refuses(owner, "the per-frame call is dropped")) return 0;
  uint64_t id = _nextId++;
  _calls[id] = Call{std::move(fn), owner, 0, false, true};
  return id;
}

void Scheduler::Cancel(uint64_t id) { _calls.erase(id); }

void Scheduler::StopAllOf(const Component* owner) {
  StopAllRoutinesOf(owner);
  CancelInvokesOf(owner);
}

void Scheduler::StopAllRoutinesOf(const Component* owner) {
  if (!owner) return;
  // Ids are gathered first because Stop erases entries and can run completion callbacks, either of
  // which would upset a loop over the map.
  std::vector<uint64_t> ids;
  for (auto& [id, e] : _routines)
    if (e.owner == owner) ids.push_back(id);
  for (uint64_t id : ids) Stop(id);
}

void Scheduler::CancelInvokesOf(const Component* owner) {
  if (!owner) return;
  for (auto it = _calls.begin(); it != _calls.end();) it = it->second.owner == owner ? _calls.erase(it) : std::next(it);
}

void Scheduler::ResumeAfterGameTime(uint64_t id, float seconds) {
  auto it = _routines.find(id);
  if (it == _routines.end()) return;
  it->second.wait = Wait::GameTime;
  it->second.until = _time.time() + seconds;
}

void Scheduler::ResumeAfterRealTime(uint64_t id, float seconds) {
  auto it = _routines.find(id);
  if (it == _routines.end()) return;
  it->second.wait = Wait::RealTime;
  it->second.until = _time.unscaledTime() + seconds;
}

void Scheduler::ResumeNextFrame(uint64_t id) {
  auto it = _routines.find(id);
  if (it == _routines.end()) return;
  it->second.wait = Wait::Frame;
  // Step needs a frame count greater than this one, so a wait begun in frame 7 ends in frame 8 at
  // the earliest.
  it->second.frame = _time.frameCount();
}

void Scheduler::ResumeWhen(uint64_t id, const Completion& completion) {
  auto it = _routines.find(id);
  if (it == _routines.end()) return;
  it->second.wait = Wait::Completion;
  it->second.awaited = completion;
  // The routine may be gone by the time this fires; it is looked up by id.
  it->second.awaitedCallback = completion.OnDone([weak = std::weak_ptr<Scheduler*>(_self), id] {
    auto self = weak.lock();
    if (!self) return;
    auto& routines = (*self)->_routines;
    auto r = routines.find(id);
    if (r != routines.end() && r->second.wait == Wait::Completion) r->second.wait = Wait::Ready;
  });
}

void Scheduler::Step() {
  // Delayed and per-frame calls due now, in the order they were made.
  std::vector<uint64_t> due;
  for (auto& [id, c] : _calls) {
    if (c.everyFrame)
      due.push_back(id);
    else if (HasReached(c.realtime ? _time.unscaledTime() : _time.time(), c.until))
      due.push_back(id);
  }
  for (uint64_t id : due) {
    auto it = _calls.find(id);
    if (it == _calls.end()) continue;  // cancelled by an earlier call
    if (it->second.everyFrame) {
      // A copy is called, so a function that cancels itself does not destroy the object being
      // executed.
      auto fn = it->second.fn;
      fn();
    } else {
      // One-shot calls leave the map before they run, so they run once and may freely add or
      // cancel calls.
      auto fn = std::move(it->second.fn);
      _calls.erase(it);
      fn();
    }
  }

  // Routines: resume every one whose wait is over. A routine that becomes
  // ready during this pass (its completion fired) is resumed in the same pass.
  // Time and frame waits resume a routine at most once per step (so a zero
  // wait cannot spin); completion wake-ups may chain within the step.
  std::set<uint64_t> resumedOnTime;
  bool progress = true;
  uint64_t frame = _time.frameCount();
  // The cap bounds routines that keep waking each other; those still Ready after 1000 passes wait
  // for the next Step.
  for (int pass = 0; progress && pass < 1000; ++pass) {
    progress = false;
    std::vector<uint64_t> ready;
    for (auto& [id, e] : _routines) {
      bool go = false;
      switch (e.wait) {
        case Wait::GameTime: go = HasReached(_time.time(), e.until); break;
        case Wait::RealTime: go = HasReached(_time.unscaledTime(), e.until); break;
        case Wait::Frame: go = frame > e.frame; break;
        case Wait::Ready: go = true; break;
        default: break;
      }
      bool timed = e.wait != Wait::Ready;
      // A second timed wake-up in this Step is held back: a routine resumed at time 5 that waits 0
      // seconds is due at 5 again, but insert fails and it stays for the next Step.
      if (go && timed && !resumedOnTime.insert(id).second) go = false;
      if (go) ready.push_back(id);
    }
    for (uint64_t id : ready) {
      auto it = _routines.find(id);
      // A routine resumed earlier in this batch may have stopped this one.
      if (it == _routines.end()) continue;
      Resume(id);
      progress = true;
    }
  }
}

// Ready counts too, since a completion can fire after Step has ended and leave a routine waiting
// for the next one.
bool Scheduler::HasWorkNextFrame() const {
  for (auto& [id, c] : _calls)
    if (c.everyFrame) return true;
  for (auto& [id, e] : _routines)
    if (e.wait == Wait::Frame || e.wait == Wait::Ready) return true;
  return false;
}

// Overdue work gives a negative result: at time 10, an entry due at 9.5 yields -0.5.
double Scheduler::GameSecondsUntilNextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (auto& [id, c] : _calls)
    if (!c.everyFrame && !c.realtime) next = std::min(next, c.until - _time.time());
  for (auto& [id, e] : _routines)
    if (e.wait == Wait::GameTime) next = std::min(next, e.until - _time.time());
  return next;
}

// Same search as for game time, but against the unscaled clock and only over real-time calls and
// waits.
double Scheduler::RealSecondsUntilNextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (auto& [id, c] : _calls)
    if (!c.everyFrame && c.realtime) next = std::min(next, c.until - _time.unscaledTime());
  for (auto& [id, e] : _routines)
    if (e.wait == Wait::RealTime) next = std::min(next, e.until - _time.unscaledTime());
  return next;
}

}  // namespace engine
