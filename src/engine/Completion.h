#pragma once
// A one-shot "this has finished" signal. Tweens, sequences and routines each
// own one; a routine can co_await it, and callbacks can be attached. Copies
// share the same state. A default-constructed Completion is already done.
//
// It also says how it finished: Completed (ran to its end) or Killed (cut
// short: a tween killed without completing or whose object was destroyed, a
// routine stopped or dropped with its owner). `co_await` gives the outcome,
// so a routine can leave what it was doing when the thing it awaited died:
//   if (co_await DoLocalMove(card, rest, 0.3f) == CompletionOutcome::Killed) co_return;
//
// Whoever attaches a callback and may go before the completion finishes (a
// stopped routine, a destroyed owner) takes it off again with RemoveOnDone, so
// a completion that stays pending for long (a looping tween, an endless
// routine) gathers no dead callbacks.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

enum class CompletionOutcome { Pending, Completed, Killed };

class Completion {
 public:
  // An already-finished (Completed) completion.
  Completion();
  static Completion Pending();
  // An already-finished one that was cut short.
  static Completion AlreadyKilled();

  bool IsDone() const { return _state->outcome != CompletionOutcome::Pending; }
  CompletionOutcome outcome() const { return _state->outcome; }
  bool WasKilled() const { return _state->outcome == CompletionOutcome::Killed; }
  // Marks done (Completed) and runs the callbacks once, in the order they were added.
  void Complete() const;
  // Marks done as cut short (Killed); the callbacks run just as for Complete.
  void Kill() const;
  // Runs `fn` when done (at once if it already is). Returns an id for RemoveOnDone
  // (0 when it has already run).
  uint64_t OnDone(std::function<void()> fn) const;
  // Takes a waiting callback off (one whose waiter has gone); unknown ids are ignored.
  void RemoveOnDone(uint64_t id) const;
  // Callbacks waiting for it to finish.
  size_t CallbackCount() const { return _state->callbacks.size(); }

  bool operator==(const Completion& o) const { return _state == o._state; }

 private:
  friend Completion WhenAll(const std::vector<Completion>& all);
  struct State {
    CompletionOutcome outcome = CompletionOutcome::Pending;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    // A combinator's (WhenAll's) callbacks on its inputs, taken off when it goes
    // before they have all fired.
    std::vector<std::pair<std::weak_ptr<State>, uint64_t>> inputs;
    // Where its inputs' callbacks hold it alive; filled while callbacks wait on it.
    std::weak_ptr<std::shared_ptr<State>> heldByInputs;
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();
    void TakeOffInputs();
  };
  explicit Completion(std::shared_ptr<State> s) : _state(std::move(s)) {}
  void Finish(CompletionOutcome outcome) const;
  // Whether its inputs keep it alive: while callbacks wait on it and it is pending.
  void HoldByInputs(bool hold) const;
  std::shared_ptr<State> _state;
};

// Done once every given completion is done (immediately for an empty list);
// Killed when any of them was killed, else Completed.
//
// It listens to its inputs (a callback on each) only while it can be seen: while
// a copy of it is held or a callback waits on it. So `WhenAll(moves).OnDone(fn)`
// fires `fn` with no copy kept, and a routine awaiting a WhenAll that is stopped
// (or dropped with its owner) takes its callback off the WhenAll, the WhenAll
// then goes and takes its own callbacks off every input that is still pending,
// nested WhenAlls alike. An input that finishes afterwards finds nothing of it.
Completion WhenAll(const std::vector<Completion>& all);

}  // namespace engine
