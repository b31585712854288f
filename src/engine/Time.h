#pragma once
// Frame time, sampled once per frame. Game time advances by the real delta
// times the time scale; real (unscaled) time always advances.

#include <cstdint>

namespace engine {

// Frame times are floats summed up in a double, so a wait of 0.3 s stepped by
// 0.1 s frames lands a hair short of (double)0.3f. Moments closer than this are
// the same moment: delayed calls, routine waits, tweens and World::Run all
// decide "has it come?" with HasReached, so a wait of whole frames ends on its frame.
constexpr double TimeTolerance = 1e-6;  // seconds
constexpr bool HasReached(double now, double due) { return now >= due - TimeTolerance; }

class Time {
 public:
  double time() const { return _time; }
  float deltaTime() const { return _deltaTime; }
  double unscaledTime() const { return _unscaledTime; }
  float unscaledDeltaTime() const { return _unscaledDeltaTime; }
  float timeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  uint64_t frameCount() const { return _frameCount; }

  // Starts a new frame that lasted `realDelta` seconds.
  void Advance(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    _unscaledDeltaTime = realDelta;
    _deltaTime = realDelta * _timeScale;
    _unscaledTime += realDelta;
    _time += _deltaTime;
    ++_frameCount;
  }

 private:
  double _time = 0;
  float _deltaTime = 0;
  double _unscaledTime = 0;
  float _unscaledDeltaTime = 0;
  float _timeScale = 1;
  uint64_t _frameCount = 0;
};

}  // namespace engine
