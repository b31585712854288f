#pragma once
// Named ease curves for tweens: each maps the linear progress t in [0, 1] to
// an eased progress that starts at exactly 0 and ends at exactly 1 (the back
// eases overshoot in between, by `overshoot`).

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  OutSine,
  InOutSine,
  InQuart,
  InBack,
  OutBack,
  InOutBack,
  OutExpo,
  OutBounce
};

// Used wherever a tween names no ease.
constexpr Ease DefaultEase = Ease::OutQuad;
constexpr float DefaultOvershoot = 1.70158f;

// t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t, float overshoot = DefaultOvershoot);

const char* EaseName(Ease ease);

}  // namespace engine
