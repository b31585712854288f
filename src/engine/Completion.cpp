#include "engine/Completion.h"

namespace engine {

Completion::Completion() : _state(std::make_shared<State>()) { _state->outcome = CompletionOutcome::Completed; }

Completion Completion::Pending() { return Completion(std::make_shared<State>()); }

Completion Completion::AlreadyKilled() {
  Completion c = Pending();
  c._state->outcome = CompletionOutcome::Killed;
  return c;
}

void Completion::Complete() const { Finish(CompletionOutcome::Completed); }

void Completion::Kill() const { Finish(CompletionOutcome::Killed); }

void Completion::Finish(CompletionOutcome outcome) const {
  if (IsDone()) return;
  _state->outcome = outcome;
  auto callbacks = std::move(_state->callbacks);
  _state->callbacks.clear();
  for (auto& entry : callbacks) entry.second();
}

uint64_t Completion::OnDone(std::function<void()> fn) const {
  if (IsDone()) {
    fn();
    return 0;
  }
  uint64_t id = _state->nextId++;
  _state->callbacks.emplace_back(id, std::move(fn));
  return id;
}

void Completion::RemoveOnDone(uint64_t id) const {
  auto& callbacks = _state->callbacks;
  for (auto it = callbacks.begin(); it != callbacks.end(); ++it)
    if (it->first == id) {
      callbacks.erase(it);
      return;
    }
}

Completion WhenAll(const std::vector<Completion>& all) {
  Completion result = Completion::Pending();
  struct Tally {
    size_t remaining = 0;
    bool anyKilled = false;
  };
  auto tally = std::make_shared<Tally>();
  for (const auto& c : all) {
    if (!c.IsDone()) ++tally->remaining;
    else if (c.WasKilled()) tally->anyKilled = true;
  }
  auto finish = [result](const Tally& t) {
    if (t.anyKilled) result.Kill();
    else result.Complete();
  };
  if (tally->remaining == 0) {
    finish(*tally);
    return result;
  }
  for (const auto& c : all)
    if (!c.IsDone())
      c.OnDone([tally, weak = std::weak_ptr<Completion::State>(c._state), finish] {
        // Weakly: the callback lives in that very state.
        auto state = weak.lock();
        if (state && state->outcome == CompletionOutcome::Killed) tally->anyKilled = true;
        if (--tally->remaining == 0) finish(*tally);
      });
  return result;
}

}  // namespace engine
