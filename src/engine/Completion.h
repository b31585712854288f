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
  };
  explicit Completion(std::shared_ptr<State> s) : _state(std::move(s)) {}
  void Finish(CompletionOutcome outcome) const;
  std::shared_ptr<State> _state;
};

// Done once every given completion is done (immediately for an empty list);
// Killed when any of them was killed, else Completed.
Completion WhenAll(const std::vector<Completion>& all);

}  // namespace engine
