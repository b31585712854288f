#pragma once
// Class-wide state (singleton Instance fields, the player record's static
// fields) registers a reset here; tests call ResetAll() so nothing leaks from
// one test into the next.

#include <functional>
#include <string>

namespace engine {

class StaticState {
 public:
  // Returns true so it can initialise a static: `static bool r = StaticState::Register(...)`.
  static bool Register(const std::string& name, std::function<void()> reset);
  static void ResetAll();
};

}  // namespace engine
