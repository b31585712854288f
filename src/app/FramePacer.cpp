#include "app/FramePacer.h"

#include <algorithm>

namespace app {

float FramePacer::BeginFrame(double now) {
  double elapsed = _started ? now - _frameStart : FramePeriod;
  _started = true;
  _frameStart = now;
  // After a rest nothing was moving, so the whole pause counts (timers stay on
  // time); while moving a long stall is cut short.
  double cap = _resting ? RestCheckSeconds + 1.0 : MaxMovingStep;
  return static_cast<float>(std::clamp(elapsed, 0.0, cap));
}

FramePacer::Plan FramePacer::AfterFrame(const engine::WorldActivity& activity, bool changed, bool hadEvents,
                                        double now) {
  const double nextFrame = std::max(0.0, _frameStart + FramePeriod - now);
  _resting = !(activity.animating || changed || hadEvents || activity.secondsUntilDue <= FramePeriod);
  if (!_resting) return {false, nextFrame};
  return {true, std::max(nextFrame, std::min(activity.secondsUntilDue, RestCheckSeconds))};
}

namespace {
bool SameColor(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameItem(const engine::DrawItem& a, const engine::DrawItem& b) {
  if (a.kind != b.kind || a.center.x != b.center.x || a.center.y != b.center.y || a.size.x != b.size.x ||
      a.size.y != b.size.y || a.rotationDegrees != b.rotationDegrees || a.flipX != b.flipX || a.flipY != b.flipY ||
      !SameColor(a.color, b.color))
    return false;
  if (a.kind == engine::DrawItem::Kind::Sprite &&
      (a.sprite != b.sprite || (a.sprite && b.sprite && a.sprite->image != b.sprite->image) ||
       a.fillMethod != b.fillMethod || a.fillAmount != b.fillAmount || a.fillOrigin != b.fillOrigin))
    return false;
  if (a.kind == engine::DrawItem::Kind::Text &&
      (a.text != b.text || a.fontSize != b.fontSize || a.align != b.align || a.bold != b.bold))
    return false;
  if (a.clip.has_value() != b.clip.has_value()) return false;
  if (a.clip && (a.clip->x != b.clip->x || a.clip->y != b.clip->y || a.clip->width != b.clip->width ||
                 a.clip->height != b.clip->height))
    return false;
  return true;
}
}  // namespace

bool SameFrame(const engine::DrawList& a, const engine::DrawList& b) {
  if (!SameColor(a.background, b.background) || a.items.size() != b.items.size()) return false;
  for (size_t i = 0; i < a.items.size(); ++i)
    if (!SameItem(a.items[i], b.items[i])) return false;
  return true;
}

}  // namespace app
