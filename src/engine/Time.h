#pragma once
// Frame time, sampled once per frame. Game time advances by the real delta
// times the time scale; real (unscaled) time always advances.

#include <cstdint>

namespace engine {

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
