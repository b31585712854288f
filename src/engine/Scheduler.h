#pragma once
// Main-thread scheduler: delayed calls, per-frame calls and coroutine
// routines. Everything it runs belongs to an owner component (or to nobody)
// and runs only while the owner is enabled and active: routines, delayed
// calls (Invoke, InvokeRealtime) and per-frame calls alike are dropped when
// the owner is disabled, deactivated or destroyed, and do not come back when
// it is enabled again.
//
// An owner that is disabled, inactive or being destroyed (the component, or
// the object it is on, even from inside their own teardown hooks) gets
// nothing new: Start returns a handle already done as Killed, the Invoke
// family returns 0, and the log says so. So does a scheduler being destroyed
// (to callbacks that run as it kills its routines' completions): nothing it
// started then would ever be freed or finish.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;
class Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : _time(time), _self(std::make_shared<Scheduler*>(this)) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait. Its handle's `done` finishes
  // Completed when the routine returns and Killed when it is stopped (by Stop,
  // with its owner, or with the scheduler) or was refused.
  RoutineHandle Start(Routine routine, Component* owner = nullptr);
  void Stop(uint64_t routineId);
  bool IsRunning(uint64_t routineId) const;

  // Game-time delay; returns an id for Cancel.
  uint64_t Invoke(float delaySeconds, std::function<void()> fn, Component* owner = nullptr);
  uint64_t InvokeRealtime(float delaySeconds, std::function<void()> fn, Component* owner = nullptr);
  // Called every frame until cancelled.
  uint64_t EveryFrame(std::function<void()> fn, Component* owner = nullptr);
  void Cancel(uint64_t callId);

  // Drops everything owned by this component.
  void StopAllOf(const Component* owner);
  void StopAllRoutinesOf(const Component* owner);
  void CancelInvokesOf(const Component* owner);

  // Runs what is due this frame: delayed calls, per-frame calls, routines
  // whose waits are over (in the order they became ready).
  void Step();

  size_t RoutineCount() const { return _routines.size(); }
  size_t CallCount() const { return _calls.size(); }  // delayed and per-frame calls not yet cancelled

  // For a caller that wants to sleep until work falls due: whether anything
  // runs on the next frame regardless of time (per-frame calls, routines
  // waiting a frame or ready to go), and how far off the earliest delayed call
  // or timed wait is, in game and in real seconds (infinity when none; zero or
  // less when already due). Routines waiting for a completion are not counted.
  bool HasWorkNextFrame() const;
  double GameSecondsUntilNextDue() const;
  double RealSecondsUntilNextDue() const;

  // Used by the awaiters.
  void ResumeAfterGameTime(uint64_t id, float seconds);
  void ResumeAfterRealTime(uint64_t id, float seconds);
  void ResumeNextFrame(uint64_t id);
  void ResumeWhen(uint64_t id, const Completion& completion);

 private:
  enum class Wait { None, GameTime, RealTime, Frame, Completion, Ready };
  struct Entry {
    Routine::Handle handle;
    const Component* owner = nullptr;
    Wait wait = Wait::None;
    double until = 0;
    uint64_t frame = 0;
    std::optional<Completion> awaited;  // what a Wait::Completion waits on
    uint64_t awaitedCallback = 0;       // its wake-up callback there, taken off if the routine stops first
  };
  struct Call {
    std::function<void()> fn;
    const Component* owner = nullptr;
    double until = 0;
    bool realtime = false;
    bool everyFrame = false;
  };
  // True (with a log line) when `owner` is a component being destroyed or on an object being destroyed.
  // The same while this scheduler is being destroyed.
  bool Refuses(const Component* owner, const char* what) const;
  void Resume(uint64_t id);
  void Finish(uint64_t id, CompletionOutcome outcome);

  const Time& _time;
  // Completion callbacks hold this weakly, so one firing after the scheduler is gone does nothing.
  std::shared_ptr<Scheduler*> _self;
  uint64_t _nextId = 1;
  std::map<uint64_t, Entry> _routines;  // ordered by start, so resumption order is stable
  std::map<uint64_t, Call> _calls;
  std::vector<uint64_t> _runningStack;  // routines mid-resume, innermost last
  std::set<uint64_t> _stopRequested;    // stops deferred until the routine suspends
  bool _destroying = false;
};

}  // namespace engine
