#pragma once
// Tweens of widget values: fades, fills, tints, sizes and scroll positions.
// Each tween's target is the widget component (KillTweensOf(image) stops
// it) and its owner the widget's object (destroying the object kills it).
// A null widget gives an empty, inert tween.

#include "engine/Tween.h"

namespace engine {

class UiImage;
class Text;
class PanelGroup;
class Widget;
class ScrollView;

Tween DoFade(UiImage* image, float alpha, float duration);
Tween DoFade(Text* text, float alpha, float duration);
Tween DoFade(PanelGroup* group, float alpha, float duration);
Tween DoFillAmount(UiImage* image, float amount, float duration);  // amount limited to 0..1
Tween DoColor(UiImage* image, Color color, float duration);
Tween DoColor(Text* text, Color color, float duration);
Tween DoSize(Widget* widget, Vector2 size, float duration);
Tween DoNormalizedPosition(ScrollView* view, Vector2 position, float duration);

}  // namespace engine
