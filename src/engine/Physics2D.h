#pragma once
// (placeholder; physics is being written)
namespace engine {
class Physics2D {
 public:
  void Step() {}
};
}  // namespace engine
