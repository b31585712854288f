/*
 * Keeps named reset functions in one map and runs them in name order.
 */
#include "engine/StaticState.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::function<void()>>& Registry() {
  // Built on first use, so static initialisers in other files can register.
  static std::map<std::string, std::function<void()>> registry;
  return registry;
}
}  // namespace

bool StaticState::Register(const std::string& name, std::function<void()> reset) {
  Registry()[name] = std::move(reset);
  return true;
}

void StaticState::ResetAll() {
  for (auto& [name, reset] : Registry()) reset();
}

}  // namespace engine
