/*
 * Implements the state rules of pressable widgets: who may be pressed, which tint shows it, and
 * how a toggle or slider changes its value. Changes go through one setter per widget, which stores
 * the new state, updates the visible parts and only then notifies, and which stays silent when
 * nothing changed. The per-frame UiStep refreshes the visible parts again, so parts assigned later
 * catch up without an event.
 */
#include "engine/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

// --- Selectable

void Selectable::Awake() { EnsureWidget(*this); }

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && GroupState::Of(gameObject()).interactable;
}

void Selectable::UpdateTint(bool canInteract) {
  Graphic* target = targetGraphic;
  if (!target && gameObject()) target = gameObject()->GetComponent<Graphic>();
  if (!target) return;
  if (!tintStates) {
    // Clears a tint left over from when state tinting was on.
    target->SetStateTint(Color::White());
    return;
  }
  // Disabled wins over pressed, so a widget switched off under the finger shows as disabled at
  // once.
  target->SetStateTint(!canInteract ? disabledColor : _pressed ? pressedColor : normalColor);
}

// --- Button

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

bool Button::Refuse() {
  // Only the button's own flag may be the reason: a hidden button or one in a blocked panel
  // reports nothing.
  if (interactable || !IsActiveAndEnabled() || !GroupState::Of(gameObject()).interactable) return false;
  onRefused.Invoke();
  return true;
}

// --- Toggle

void Toggle::SetIsOn(bool on) {
  // The early return also ends the loop when a listener sets the same state again.
  if (_isOn == on) return;
  _isOn = on;
  ShowState();
  onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowState();
}

void Toggle::Press() {
  if (!IsInteractable()) return;
  SetIsOn(!_isOn);
}

void Toggle::UiStep() { ShowState(); }

void Toggle::ShowState() {
  if (graphic) graphic->SetEnabled(_isOn);
}

// --- Slider

float Slider::ClampValue(float v) const {
  // Minimum and maximum may be given in reverse, but std::clamp needs them ordered.
  float lo = std::min(_min, _max), hi = std::max(_min, _max);
  v = std::clamp(v, lo, hi);
  if (_wholeNumbers) {
    v = std::round(v);
    // In a range of 0.4 to 2.6, 0.4 rounds to 0 and is lifted to 1, while 2.6 rounds to 3 and is
    // lowered to 2.
    if (v < lo) v = std::ceil(lo);  // keep a rounded value inside the range where one fits
    if (v > hi) v = std::floor(hi);
  }
  return v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A reversed one works: from 10 to 0, a value of 2.5 gives
  // 0.75.
  if (_max == _min) return 0;
  return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) {
    Log::Warning("Slider: ignored a value that is not a number");
    return;
  }
  v = ClampValue(v);
  if (v == _value) return;
  _value = v;
  UpdateParts();
  if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float min) {
  if (std::isnan(min)) return;
  _min = min;
  Set(_value, true);
  // Set returns early when the value is unchanged, yet its share of the range may differ: 5 in
  // 0..10 sits at 0.5, in 0..20 at 0.25.
  UpdateParts();
}

void Slider::SetMaxValue(float max) {
  if (std::isnan(max)) return;
  _max = max;
  Set(_value, true);
  UpdateParts();
}

void Slider::SetWholeNumbers(bool whole) {
  _wholeNumbers = whole;
  Set(_value, true);
}

void Slider::SetNormalizedValue(float normalized) {
  if (std::isnan(normalized)) return;
  SetValue(_min + (_max - _min) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetFromCanvasPoint(Vector2 canvasPoint) {
  Widget* w = gameObject() ? gameObject()->GetComponent<Widget>() : nullptr;
  if (!w) return;
  auto local = w->CanvasToLocal(canvasPoint);
  UiRect r = w->rect();
  if (!local || r.width <= 0) return;
  // With a rectangle from -100 and 200 wide, local x = 50 gives 0.75. Points beyond the ends are
  // clamped by SetNormalizedValue, so a drag may leave the slider.
  SetNormalizedValue((local->x - r.x) / r.width);
}

void Slider::OnPointerDown(Vector2 canvasPoint) { SetFromCanvasPoint(canvasPoint); }
void Slider::OnPointerDrag(Vector2 canvasPoint) { SetFromCanvasPoint(canvasPoint); }
void Slider::UiStep() { UpdateParts(); }

void Slider::UpdateParts() {
  float n = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin.x = 0;
    fillRect->anchorMax.x = n;
  }
  if (handleRect) {
    handleRect->anchorMin.x = n;
    handleRect->anchorMax.x = n;
  }
}

}  // namespace engine
