#pragma once
// Resumable routines as C++20 coroutines, run on the main thread by the
// Scheduler. A routine is written as a function returning Routine and may
//   co_await WaitSeconds(s);          // game time (stops while time scale is 0)
//   co_await WaitRealSeconds(s);      // real time
//   co_await NextFrame();
//   co_await someCompletion;          // a tween, a sequence, WhenAll(...), another routine
//                                     // (gives CompletionOutcome::Completed or ::Killed)
// A routine started by a component belongs to it and is destroyed with it,
// so nothing resumes into freed memory. A routine stopped while it awaits a
// completion takes its wake-up call off it; a WhenAll it was awaiting then
// goes too, taking its own callbacks off every input.

#include <coroutine>
#include <cstdint>
#include <exception>

#include "engine/Completion.h"

namespace engine {

class Scheduler;

class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    uint64_t id = 0;
    Completion done = Completion::Pending();

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine frame over (to the scheduler).
  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : _handle(h) {}
  Handle _handle;
};

// Identifies a started routine. Awaiting it waits for the routine to finish
// (Completed) or to be stopped (Killed).
struct RoutineHandle {
  uint64_t id = 0;
  Completion done;
  bool IsValid() const { return id != 0; }
  bool IsRunning() const { return id != 0 && !done.IsDone(); }
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Gives how the awaited thing finished: CompletionOutcome::Completed or ::Killed.
struct CompletionAwaiter {
  Completion completion;
  bool await_ready() const noexcept { return completion.IsDone(); }
  void await_suspend(Routine::Handle h) const;
  CompletionOutcome await_resume() const noexcept { return completion.outcome(); }
};

inline CompletionAwaiter operator co_await(Completion c) { return {std::move(c)}; }
inline CompletionAwaiter operator co_await(RoutineHandle r) { return {std::move(r.done)}; }

}  // namespace engine
