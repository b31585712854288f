#pragma once
// (placeholder; input is being written)
namespace engine {
class Input {
 public:
  void BeginFrame() {}
  void EndFrame() {}
};
}  // namespace engine
