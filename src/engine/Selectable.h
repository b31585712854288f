#pragma once
// Widgets the player presses: Button, Toggle and Slider share Selectable
// (the interactable flag and the tint of the graphic that shows their state).
// A press is a touch that begins and ends over the same widget; Ui routes
// touches here, and Press() lets code and tests press directly (ignored when
// the widget cannot be pressed).

#include "engine/Graphic.h"
#include "engine/Widget.h"

namespace engine {

class Ui;

class Selectable : public Component {
 public:
  bool interactable = true;
  // The graphic tinted by the state; null: the first graphic on this object.
  Graphic* targetGraphic = nullptr;
  bool tintStates = true;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void Awake() override;
  Widget* widget() const { return EnsureWidget(*this); }

  // Its own flag, enabled on an active object, and every panel group above it interactable.
  bool IsInteractable() const;
  // A finger is down on it.
  bool isPressed() const { return _pressed; }

  // A completed press (touch down and up over it).
  virtual void Press() {}

 protected:
  friend class Ui;
  // The finger went down on it (sliders take their value from here).
  virtual void OnPointerDown(Vector2 /*canvasPoint*/) {}
  // The finger moved while it owns the drag (sliders only).
  virtual void OnPointerDrag(Vector2 /*canvasPoint*/) {}
  virtual bool DragsItself() const { return false; }
  // Called by Ui once a frame.
  virtual void UiStep() {}
  void UpdateTint(bool interactable);
  bool _pressed = false;
};

class Button : public Selectable {
 public:
  UiEvent<> onClick;
  // A press on the button while its own flag is off (it shows dark) but it
  // is shown and its panels take presses: the place to say why not.
  UiEvent<> onRefused;
  void Press() override;
  // Reports a refused press (see onRefused); false when it would not be one.
  bool Refuse();
};

class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;
  // Shown while the toggle is on (for example a check mark); may be null.
  Graphic* graphic = nullptr;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on);  // notifies when the state changes
  void SetIsOnWithoutNotify(bool on);
  void Press() override;  // flips the state

 protected:
  void UiStep() override;

 private:
  void ShowState();
  bool _isOn = true;
};

// A value between minValue and maxValue, set by code or by dragging along the
// slider's rectangle (left = minimum). With wholeNumbers the value is rounded.
class Slider : public Selectable {
 public:
  UiEvent<float> onValueChanged;
  // Optional parts kept in step with the value: the fill stretches from the
  // left edge to the value, the handle sits at the value.
  Widget* fillRect = nullptr;
  Widget* handleRect = nullptr;

  float value() const { return _value; }
  float minValue() const { return _min; }
  float maxValue() const { return _max; }
  bool wholeNumbers() const { return _wholeNumbers; }
  float normalizedValue() const;

  // Each keeps the value inside the range and notifies when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  void SetMinValue(float min);
  void SetMaxValue(float max);
  void SetWholeNumbers(bool whole);
  void SetNormalizedValue(float normalized);

  // The value `v` would become (clamped, rounded).
  float ClampValue(float v) const;

 protected:
  void OnPointerDown(Vector2 canvasPoint) override;
  void OnPointerDrag(Vector2 canvasPoint) override;
  bool DragsItself() const override { return true; }
  void UiStep() override;

 private:
  void Set(float v, bool notify);
  void SetFromCanvasPoint(Vector2 canvasPoint);
  void UpdateParts();
  float _value = 0;
  float _min = 0;
  float _max = 1;
  bool _wholeNumbers = false;
};

}  // namespace engine
