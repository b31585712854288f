#pragma once
// (placeholder; the tween service is being written)
namespace engine {
class Time;
class GameObject;
class TweenManager {
 public:
  explicit TweenManager(const Time& time) : _time(time) {}
  void Step() {}
  void KillAll() {}
  void OnObjectDestroyed(GameObject*) {}
 private:
  const Time& _time;
};
}  // namespace engine
