#include "engine/Completion.h"

#include <algorithm>

namespace engine {

Completion::State::~State() {
  // Nothing can see this combinator any more: its inputs need not call it.
  TakeOffInputs();
}

void Completion::State::TakeOffInputs() {
  auto taken = std::move(inputs);
  inputs.clear();
  for (auto& [input, id] : taken)
    if (auto state = input.lock()) Completion(std::move(state)).RemoveOnDone(id);
}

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
  std::shared_ptr<State> keep = _state;  // a callback may drop the handle this was called on
  keep->outcome = outcome;
  auto callbacks = std::move(keep->callbacks);
  keep->callbacks.clear();
  HoldByInputs(false);
  keep->TakeOffInputs();  // all fired by now, for WhenAll
  for (auto& entry : callbacks) entry.second();
}

void Completion::HoldByInputs(bool hold) const {
  if (auto slot = _state->heldByInputs.lock()) {
    if (hold)
      *slot = _state;
    else
      slot->reset();  // `_state` still holds it
  }
}

uint64_t Completion::OnDone(std::function<void()> fn) const {
  if (IsDone()) {
    fn();
    return 0;
  }
  uint64_t id = _state->nextId++;
  _state->callbacks.emplace_back(id, std::move(fn));
  if (_state->callbacks.size() == 1) HoldByInputs(true);
  return id;
}

void Completion::RemoveOnDone(uint64_t id) const {
  auto& callbacks = _state->callbacks;
  auto it = std::find_if(callbacks.begin(), callbacks.end(), [id](const auto& entry) { return entry.first == id; });
  if (it == callbacks.end()) return;
  // Freed once the list is whole again: what it holds may take callbacks off in turn.
  std::function<void()> removed = std::move(it->second);
  callbacks.erase(it);
  if (callbacks.empty()) HoldByInputs(false);
}

Completion WhenAll(const std::vector<Completion>& all) {
  Completion result = Completion::Pending();
  // Shared by the callbacks on the inputs; it sees the result weakly, but holds
  // it while something waits on it.
  struct Join {
    std::weak_ptr<Completion::State> result;
    std::shared_ptr<Completion::State> hold;
    size_t remaining = 0;
    bool anyKilled = false;
  };
  auto join = std::make_shared<Join>();
  for (const auto& c : all) {
    if (!c.IsDone())
      ++join->remaining;
    else if (c.WasKilled())
      join->anyKilled = true;
  }
  if (join->remaining == 0) {
    if (join->anyKilled)
      result.Kill();
    else
      result.Complete();
    return result;
  }
  join->result = result._state;
  result._state->heldByInputs = std::shared_ptr<std::shared_ptr<Completion::State>>(join, &join->hold);
  for (const auto& c : all) {
    if (c.IsDone()) continue;
    // Weakly: the callback lives in that very state.
    uint64_t id = c.OnDone([join, input = std::weak_ptr<Completion::State>(c._state)] {
      auto state = input.lock();
      if (state && state->outcome == CompletionOutcome::Killed) join->anyKilled = true;
      if (--join->remaining != 0) return;
      auto r = join->result.lock();
      if (!r) return;  // gone unseen; its callbacks were being taken off as this one ran
      Completion done(std::move(r));
      if (join->anyKilled)
        done.Kill();
      else
        done.Complete();
    });
    result._state->inputs.emplace_back(c._state, id);
  }
  return result;
}

}  // namespace engine
