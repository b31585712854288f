#pragma once
// A one-shot "this has finished" signal. Tweens, sequences and routines each
// own one; a routine can co_await it, and callbacks can be attached. Copies
// share the same state. A default-constructed Completion is already done.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Completion {
 public:
  // An already-finished completion.
  Completion();
  static Completion Pending();

  bool IsDone() const { return _state->done; }
  // Marks done and runs the callbacks once, in the order they were added.
  void Complete() const;
  // Runs `fn` when done (at once if it already is).
  void OnDone(std::function<void()> fn) const;

  bool operator==(const Completion& o) const { return _state == o._state; }

 private:
  struct State {
    bool done = false;
    std::vector<std::function<void()>> callbacks;
  };
  explicit Completion(std::shared_ptr<State> s) : _state(std::move(s)) {}
  std::shared_ptr<State> _state;
};

// Done once every given completion is done (immediately for an empty list).
Completion WhenAll(const std::vector<Completion>& all);

}  // namespace engine
