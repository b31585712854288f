#include "engine/Completion.h"

namespace engine {

Completion::Completion() : _state(std::make_shared<State>()) { _state->done = true; }

Completion Completion::Pending() { return Completion(std::make_shared<State>()); }

void Completion::Complete() const {
  if (_state->done) return;
  _state->done = true;
  auto callbacks = std::move(_state->callbacks);
  _state->callbacks.clear();
  for (auto& fn : callbacks) fn();
}

void Completion::OnDone(std::function<void()> fn) const {
  if (_state->done) {
    fn();
    return;
  }
  _state->callbacks.push_back(std::move(fn));
}

Completion WhenAll(const std::vector<Completion>& all) {
  Completion result = Completion::Pending();
  auto remaining = std::make_shared<size_t>(0);
  for (const auto& c : all)
    if (!c.IsDone()) ++*remaining;
  if (*remaining == 0) {
    result.Complete();
    return result;
  }
  for (const auto& c : all)
    if (!c.IsDone())
      c.OnDone([remaining, result] {
        if (--*remaining == 0) result.Complete();
      });
  return result;
}

}  // namespace engine
