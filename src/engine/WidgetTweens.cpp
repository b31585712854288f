/*
 * Turns a change of one widget value into a tween built from the engine's generic helpers. Each
 * public function first lets Present check its pointer, then passes on the object as owner, the
 * component as target, and either the field's address or a getter and setter pair. Those addresses
 * and lambdas hold the raw component pointer, so a tween has to end before its component is freed;
 * World's teardown kills the component's tweens for that reason.
 */
#include "engine/WidgetTweens.h"

#include <algorithm>
#include <cmath>

#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"

namespace engine {

namespace {

// The result lets the callers hand back an empty Tween before anything dereferences the null
// pointer.
bool Present(const void* widget, const char* what) {
  if (!widget) Log::Warning(std::string(what) + ": no widget to tween");
  return widget != nullptr;
}

// Dereferences g at once, so callers go through Present first.
Tween FadeGraphic(Graphic* g, float alpha, float duration) {
  return DoAlphaField(g->gameObject(), g, &g->color, alpha, duration);
}

Tween TintGraphic(Graphic* g, Color color, float duration) {
  return DoColorField(g->gameObject(), g, &g->color, color, duration);
}

}  // namespace

Tween DoFade(UiImage* image, float alpha, float duration) {
  return Present(image, "DoFade") ? FadeGraphic(image, alpha, duration) : Tween{};
}

Tween DoFade(Text* text, float alpha, float duration) {
  return Present(text, "DoFade") ? FadeGraphic(text, alpha, duration) : Tween{};
}

Tween DoFade(PanelGroup* group, float alpha, float duration) {
  if (!Present(group, "DoFade")) return {};
  // The setter clamps every written value, so 1.1 is stored as 1 and the group's alpha stays a
  // valid factor.
  return DoFloat(
      group->gameObject(), group, [group] { return group->alpha; },
      [group](float a) { group->alpha = std::clamp(a, 0.0f, 1.0f); }, alpha, duration);
}

Tween DoFillAmount(UiImage* image, float amount, float duration) {
  if (!Present(image, "DoFillAmount")) return {};
  // std::clamp lets NaN through because both its comparisons are false, so NaN becomes 0 first;
  // 1.4 becomes 1.
  amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  return DoFloat(
      image->gameObject(), image, [image] { return image->ClampedFillAmount(); },
      [image](float f) { image->fillAmount = std::clamp(f, 0.0f, 1.0f); }, amount, duration);
}

Tween DoColor(UiImage* image, Color color, float duration) {
  return Present(image, "DoColor") ? TintGraphic(image, color, duration) : Tween{};
}

Tween DoColor(Text* text, Color color, float duration) {
  return Present(text, "DoColor") ? TintGraphic(text, color, duration) : Tween{};
}

Tween DoSize(Widget* widget, Vector2 size, float duration) {
  if (!Present(widget, "DoSize")) return {};
  // The size travels as a Vector3 and XY() drops the unused z on the way back.
  return DoVector3(
      widget->gameObject(), widget, [widget] { return Vector3(widget->size); },
      [widget](Vector3 v) { widget->size = v.XY(); }, Vector3(size), duration);
}

Tween DoNormalizedPosition(ScrollView* view, Vector2 position, float duration) {
  if (!Present(view, "DoNormalizedPosition")) return {};
  // Writes through SetNormalizedPosition, so the view itself takes in each step.
  return DoVector3(
      view->gameObject(), view, [view] { return Vector3(view->normalizedPosition()); },
      [view](Vector3 v) { view->SetNormalizedPosition(v.XY()); }, Vector3(position), duration);
}

}  // namespace engine
