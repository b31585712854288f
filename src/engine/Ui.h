#pragma once
// (placeholder; widgets are being written)
namespace engine {
class World;
class Ui {
 public:
  void Step(World&) {}
};
}  // namespace engine
