/*
 * Maps linear tween progress to eased progress with stateless formulas: EaseValue settles both
 * ends first, then picks a curve, handing the bounce and back families to the helpers above it.
 */
#include "engine/Ease.h"

#include <cmath>

#include "engine/Math.h"

namespace engine {

namespace {

float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InBack(float t, float s) { return t * t * ((s + 1) * t - s); }

float OutBack(float t, float s) {
  float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}

// Both halves give 0.5 at t = 0.5 (u = 1, then u = -1) whatever s is, so the overshoot can vary
// without a jump.
float InOutBack(float t, float s) {
  s *= 1.525f;
  if (t < 0.5f) {
    float u = 2 * t;
    return 0.5f * u * u * ((s + 1) * u - s);
  }
  float u = 2 * t - 2;
  return 0.5f * (u * u * ((s + 1) * u + s) + 2);
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
  // The ends are exact whatever the curve's rounding, so a finished tween lands on its end value.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutSine: return std::sin(t * Pi * 0.5f);
    case Ease::InOutSine: return -0.5f * (std::cos(Pi * t) - 1);
    case Ease::InQuart: return t * t * t * t;
    case Ease::InBack: return InBack(t, overshoot);
    case Ease::OutBack: return OutBack(t, overshoot);
    case Ease::InOutBack: return InOutBack(t, overshoot);
    // At t = 1 this formula gives 1 - 2^-10, about 0.999; the early return above supplies the
    // exact 1.
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::OutBounce: return OutBounce(t);
  }
  return t;
}

const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InQuart: return "InQuart";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::OutExpo: return "OutExpo";
    case Ease::OutBounce: return "OutBounce";
  }
  return "?";
}

}  // namespace engine
