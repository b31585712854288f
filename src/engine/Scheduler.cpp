#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "engine/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_handle) _handle.destroy();
    _handle = o._handle;
    o._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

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

Scheduler::~Scheduler() {
  _self.reset();
  auto routines = std::move(_routines);
  for (auto& [id, e] : routines) {
    Completion done = e.handle.promise().done;
    e.handle.destroy();
    done.Complete();
  }
}

RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint64_t id = _nextId++;
  h.promise().scheduler = this;
  h.promise().id = id;
  RoutineHandle handle{id, h.promise().done};
  _routines[id] = Entry{h, owner, Wait::Ready, 0, 0};
  Resume(id);
  return handle;
}

void Scheduler::Resume(uint64_t id) {
  auto it = _routines.find(id);
  if (it == _routines.end()) return;
  it->second.wait = Wait::None;
  _runningStack.push_back(id);
  it->second.handle.resume();
  _runningStack.pop_back();
  bool stop = _stopRequested.erase(id) > 0;
  it = _routines.find(id);
  if (it != _routines.end() && (stop || it->second.handle.done())) Finish(id);
}

void Scheduler::Finish(uint64_t id) {
  auto it = _routines.find(id);
  if (it == _routines.end()) return;
  Routine::Handle h = it->second.handle;
  Completion done = h.promise().done;
  _routines.erase(it);
  h.destroy();
  done.Complete();
}

void Scheduler::Stop(uint64_t id) {
  // A routine that is running right now (itself, or one up the chain of
  // routines started from inside each other) is finished once it suspends.
  if (std::find(_runningStack.begin(), _runningStack.end(), id) != _runningStack.end()) {
    _stopRequested.insert(id);
    return;
  }
  Finish(id);
}

bool Scheduler::IsRunning(uint64_t id) const { return _routines.count(id) != 0 && !_stopRequested.count(id); }

uint64_t Scheduler::Invoke(float delay, std::function<void()> fn, Component* owner) {
  uint64_t id = _nextId++;
  _calls[id] = Call{std::move(fn), owner, _time.time() + delay, false, false};
  return id;
}

uint64_t Scheduler::InvokeRealtime(float delay, std::function<void()> fn, Component* owner) {
  uint64_t id = _nextId++;
  _calls[id] = Call{std::move(fn), owner, _time.unscaledTime() + delay, true, false};
  return id;
}

uint64_t Scheduler::EveryFrame(std::function<void()> fn, Component* owner) {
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
  std::vector<uint64_t> ids;
  for (auto& [id, e] : _routines)
    if (e.owner == owner) ids.push_back(id);
  for (uint64_t id : ids) Stop(id);
}

void Scheduler::CancelInvokesOf(const Component* owner) {
  if (!owner) return;
  for (auto it = _calls.begin(); it != _calls.end();)
    it = it->second.owner == owner ? _calls.erase(it) : std::next(it);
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
  it->second.frame = _time.frameCount();
}

void Scheduler::ResumeWhen(uint64_t id, const Completion& completion) {
  auto it = _routines.find(id);
  if (it == _routines.end()) return;
  it->second.wait = Wait::Completion;
  // The routine may be gone by the time this fires; it is looked up by id.
  completion.OnDone([weak = std::weak_ptr<Scheduler*>(_self), id] {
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
    if (c.everyFrame) due.push_back(id);
    else if ((c.realtime ? _time.unscaledTime() : _time.time()) >= c.until - 1e-9) due.push_back(id);
  }
  for (uint64_t id : due) {
    auto it = _calls.find(id);
    if (it == _calls.end()) continue;  // cancelled by an earlier call
    if (it->second.everyFrame) {
      auto fn = it->second.fn;
      fn();
    } else {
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
  for (int pass = 0; progress && pass < 1000; ++pass) {
    progress = false;
    std::vector<uint64_t> ready;
    for (auto& [id, e] : _routines) {
      bool go = false;
      switch (e.wait) {
        case Wait::GameTime: go = _time.time() >= e.until - 1e-9; break;
        case Wait::RealTime: go = _time.unscaledTime() >= e.until - 1e-9; break;
        case Wait::Frame: go = frame > e.frame; break;
        case Wait::Ready: go = true; break;
        default: break;
      }
      bool timed = e.wait != Wait::Ready;
      if (go && timed && !resumedOnTime.insert(id).second) go = false;
      if (go) ready.push_back(id);
    }
    for (uint64_t id : ready) {
      auto it = _routines.find(id);
      if (it == _routines.end()) continue;
      Resume(id);
      progress = true;
    }
  }
}

bool Scheduler::HasWorkNextFrame() const {
  for (auto& [id, c] : _calls)
    if (c.everyFrame) return true;
  for (auto& [id, e] : _routines)
    if (e.wait == Wait::Frame || e.wait == Wait::Ready) return true;
  return false;
}

double Scheduler::GameSecondsUntilNextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (auto& [id, c] : _calls)
    if (!c.everyFrame && !c.realtime) next = std::min(next, c.until - _time.time());
  for (auto& [id, e] : _routines)
    if (e.wait == Wait::GameTime) next = std::min(next, e.until - _time.time());
  return next;
}

double Scheduler::RealSecondsUntilNextDue() const {
  double next = std::numeric_limits<double>::infinity();
  for (auto& [id, c] : _calls)
    if (!c.everyFrame && c.realtime) next = std::min(next, c.until - _time.unscaledTime());
  for (auto& [id, e] : _routines)
    if (e.wait == Wait::RealTime) next = std::min(next, e.until - _time.unscaledTime());
  return next;
}

}  // namespace engine
