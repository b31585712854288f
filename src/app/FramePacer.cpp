#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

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

namespace {
// The canvas box an item can paint: its box turned by its rotation, with a
// margin for smoothed edges, cut to its clip.
struct Box {
  float x0, y0, x1, y1;
};
Box Covered(const engine::DrawItem& item) {
  float c = std::fabs(std::cos(item.rotationDegrees * engine::Deg2Rad));
  float s = std::fabs(std::sin(item.rotationDegrees * engine::Deg2Rad));
  float ex = (item.size.x * c + item.size.y * s) * 0.5f + 4, ey = (item.size.x * s + item.size.y * c) * 0.5f + 4;
  Box b{item.center.x - ex, item.center.y - ey, item.center.x + ex, item.center.y + ey};
  if (item.clip) {
    b.x0 = std::max(b.x0, item.clip->x);
    b.y0 = std::max(b.y0, item.clip->y);
    b.x1 = std::min(b.x1, item.clip->x + item.clip->width);
    b.y1 = std::min(b.y1, item.clip->y + item.clip->height);
  }
  return b;
}
}  // namespace

FrameChange CompareFrames(const engine::DrawList& before, const engine::DrawList& after) {
  FrameChange change;
  if (!SameColor(before.background, after.background) || before.items.size() != after.items.size()) return change;
  bool any = false;
  Box area{0, 0, 0, 0};
  auto add = [&](const Box& b) {
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
    area = any ? Box{std::min(area.x0, b.x0), std::min(area.y0, b.y0), std::max(area.x1, b.x1), std::max(area.y1, b.y1)}
               : b;
    any = true;
  };
  for (size_t i = 0; i < before.items.size(); ++i) {
    const engine::DrawItem &a = before.items[i], &b = after.items[i];
    if (SameItem(a, b)) continue;
    if (a.kind != b.kind || a.kind == engine::DrawItem::Kind::Text) return change;
    add(Covered(a));
    add(Covered(b));
  }
  if (!any) {
    change.kind = FrameChange::Kind::None;
    return change;
  }
  area.x0 = std::max(area.x0, 0.0f);
  area.y0 = std::max(area.y0, 0.0f);
  area.x1 = std::min(area.x1, engine::CanvasWidth);
  area.y1 = std::min(area.y1, engine::CanvasHeight);
  float covered = std::max(0.0f, area.x1 - area.x0) * std::max(0.0f, area.y1 - area.y0);
  if (covered > 0.4f * engine::CanvasWidth * engine::CanvasHeight) return change;
  if (covered <= 0) {
    change.kind = FrameChange::Kind::None;  // every change lies off the canvas
    return change;
  }
  change.kind = FrameChange::Kind::Region;
  change.region = {area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
  return change;
}

}  // namespace app
