/*
 * Decides when the next frame is due and how much of it has to be drawn. The two pacer methods
 * alternate: one marks a frame's start and returns its time step, the other plans the wait from
 * that mark and records whether the game rests, which sets the limit on the next step. The frame
 * comparison pairs draw items by index, turns the differing ones into canvas boxes and merges
 * those into a few regions. Wherever it cannot bound a change it returns the default result, which
 * means drawing everything.
 */
#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace app {

float FramePacer::BeginFrame(double now) {
  // The first frame has no predecessor, so it counts as one normal period.
  double elapsed = _started ? now - _frameStart : FramePeriod;
  _started = true;
  _frameStart = now;
  // After a rest nothing was moving, so the whole pause counts (timers stay on
  // time); while moving a long stall is cut short.
  double cap = _resting ? RestCheckSeconds + 1.0 : MaxMovingStep;
  return static_cast<float>(std::clamp(elapsed, 0.0, cap));
}

FramePacer::Plan FramePacer::AfterFrame(const engine::WorldActivity& activity, bool changed, bool hadEvents, double now,
                                        bool slowOnly) {
  const bool slow = slowOnly && !hadEvents;
  // Counted from the frame's start, so the work already done shortens the wait: with a 1/60 s
  // period, 5 ms of work leaves about 11.7 ms, and an overrun leaves 0.
  const double nextFrame = std::max(0.0, _frameStart + (slow ? SlowFramePeriod : FramePeriod) - now);
  // A timer due within one frame counts as motion, as there is no time to rest before it.
  _resting = !(activity.animating || changed || hadEvents || activity.secondsUntilDue <= FramePeriod);
  if (!_resting) return {false, nextFrame, slow};
  // Rests until the next timer, but no longer than RestCheckSeconds and no shorter than the rest
  // of the current frame period.
  return {true, std::max(nextFrame, std::min(activity.secondsUntilDue, RestCheckSeconds))};
}

namespace {
// Exact comparison on purpose of equality: the smallest difference counts as a change.
bool SameColor(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Decides whether an item can be left out of the redraw. Sprite and text fields are compared only
// for their own kind, so a stale value in the other kind's fields causes no drawing.
bool SameItem(const engine::DrawItem& a, const engine::DrawItem& b) {
  if (a.kind != b.kind || a.center.x != b.center.x || a.center.y != b.center.y || a.size.x != b.size.x ||
      a.size.y != b.size.y || a.rotationDegrees != b.rotationDegrees || a.flipX != b.flipX || a.flipY != b.flipY ||
      !SameColor(a.color, b.color))
    return false;
  if (a.kind == engine::DrawItem::Kind::Sprite &&
      (a.sprite != b.sprite || (a.sprite && b.sprite && !a.sprite->image.SameAs(b.sprite->image)) ||
       a.fillMethod != b.fillMethod || a.fillAmount != b.fillAmount || a.fillOrigin != b.fillOrigin))
    return false;
  if (a.kind == engine::DrawItem::Kind::Text &&
      (a.text != b.text || a.fontSize != b.fontSize || a.align != b.align || a.bold != b.bold ||
       a.outlineWidth != b.outlineWidth || !SameColor(a.outlineColor, b.outlineColor) ||
       !SameColor(a.backdrop, b.backdrop)))
    return false;
  if (a.clip.has_value() != b.clip.has_value()) return false;
  if (a.clip && (a.clip->x != b.clip->x || a.clip->y != b.clip->y || a.clip->width != b.clip->width ||
                 a.clip->height != b.clip->height))
    return false;
  return true;
}
}  // namespace

namespace {
// The canvas box an item can paint: its box turned by its rotation, with a
// margin for smoothed edges, cut to its clip.
struct Box {
  // Held as edges, so that joining and clipping are plain minimums and maximums; the regions turn
  // back into sizes at the end.
  float x0, y0, x1, y1;
};
// Text is drawn at its font's size around or beside its box and may run past
// it; no glyph of it is wider than an em or taller than one and a half.
bool TextReach(const engine::DrawItem& item, float& hx, float& hy) {
  size_t glyphs = 0;
  // Counts UTF-8 characters, not bytes: continuation bytes have the form 10xxxxxx and are skipped,
  // so a two-byte letter counts once.
  for (unsigned char ch : item.text) glyphs += (ch & 0xC0) != 0x80;
  // Five glyphs at size 48 give at most 240 by 72.
  float widest = glyphs * item.fontSize, tallest = item.fontSize * 1.5f;
  if (item.oneLine && item.size.x > 0) widest = std::min(widest, item.size.x);  // cut to its box
  if (item.size.x > 0 && widest > item.size.x) return false;                    // wrapped over lines: no bound here
  float rim = std::max(item.outlineWidth, 0.0f);
  if (item.backdrop.a > 0) rim += item.fontSize * engine::TextBackdropMargin;
  // Centred text spreads evenly to both sides. Otherwise it may run its full width past either
  // edge: a 300-wide box with 240 of text reaches 150 when centred, 390 when not.
  hx = (item.align == engine::TextAlign::Center ? std::max(item.size.x, widest) * 0.5f : item.size.x * 0.5f + widest) +
       rim;
  hy = std::max(item.size.y, tallest) * 0.5f + rim;
  return true;
}

// How far an item went between two frames (see FrameChange::largestStep).
float Step(const engine::DrawItem& a, const engine::DrawItem& b) {
  // Replaced content has no meaningful distance, so it counts as the largest possible step.
  if (a.sprite != b.sprite || a.text != b.text || a.fillMethod != b.fillMethod || a.flipX != b.flipX ||
      a.flipY != b.flipY || a.kind != b.kind)
    return std::numeric_limits<float>::infinity();
  float reach = std::max({a.size.x, a.size.y, b.size.x, b.size.y}) * 0.5f;
  float step = std::hypot(a.center.x - b.center.x, a.center.y - b.center.y);
  step = std::max(step, std::max(std::fabs(a.size.x - b.size.x), std::fabs(a.size.y - b.size.y)));
  // The arc travelled by the item's far end: 10 degrees on an item 200 long is about 17.5 units.
  step = std::max(step, std::fabs(a.rotationDegrees - b.rotationDegrees) * engine::Deg2Rad * reach);
  // A fill change sweeps that share of the longest side: 0.1 of 200 is 20.
  step = std::max(step, std::fabs(a.fillAmount - b.fillAmount) * reach * 2);
  step = std::max(step, std::fabs(a.fontSize - b.fontSize));
  step = std::max(step, std::fabs(a.outlineWidth - b.outlineWidth));
  float colour = std::max({std::fabs(a.color.r - b.color.r), std::fabs(a.color.g - b.color.g),
                           std::fabs(a.color.b - b.color.b), std::fabs(a.color.a - b.color.a)});
  // Puts colour on the distance scale: a channel going from 0 to 1 counts as 100 units, a change
  // of 0.05 as 5.
  return std::max(step, colour * 100);
}

// Returns nothing when the text's extent has no known bound; the caller then has the whole frame
// drawn.
std::optional<Box> Covered(const engine::DrawItem& item) {
  float ex = 0, ey = 0;
  if (item.kind == engine::DrawItem::Kind::Text) {
    float hx = 0, hy = 0;
    if (!TextReach(item, hx, hy)) return std::nullopt;
    // Turned about the box's centre: anywhere within the circle through the corners.
    if (std::fabs(item.rotationDegrees) > 0.01f) hx = hy = std::sqrt(hx * hx + hy * hy);
    ex = hx + 4;
    ey = hy + 4;
  } else {
    float c = std::fabs(std::cos(item.rotationDegrees * engine::Deg2Rad));
    float s = std::fabs(std::sin(item.rotationDegrees * engine::Deg2Rad));
    // The upright box around the turned item: 100 by 200 at 90 degrees reaches 100 sideways and 50
    // up and down, plus the margin of 4.
    ex = (item.size.x * c + item.size.y * s) * 0.5f + 4;
    ey = (item.size.x * s + item.size.y * c) * 0.5f + 4;
  }
  Box b{item.center.x - ex, item.center.y - ey, item.center.x + ex, item.center.y + ey};
  if (item.clip) {
    // An item wholly outside its clip ends up with crossed edges, which the caller drops as empty.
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
  // Pairing by index only works for lists of equal length, and a new background touches every
  // pixel.
  if (!SameColor(before.background, after.background) || before.items.size() != after.items.size()) return change;
  std::vector<Box> boxes;
  auto overlap = [](const Box& a, const Box& b) {
    // Boxes that merely share an edge count as overlapping.
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
  };
  auto join = [](const Box& a, const Box& b) {
    return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
  };
  auto add = [&](Box b) {
    b.x0 = std::max(b.x0, 0.0f);
    b.y0 = std::max(b.y0, 0.0f);
    b.x1 = std::min(b.x1, engine::CanvasWidth);
    b.y1 = std::min(b.y1, engine::CanvasHeight);
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return;  // off the canvas
    // Boxes that touch become one, until none touches another.
    for (bool merged = true; merged;) {
      // The search restarts after each merge, because the grown box may now reach one it missed
      // before. With 0-10 and 20-30 stored, adding 10-20 ends as a single 0-30. Each merge removes
      // a stored box, so the loop ends.
      merged = false;
      for (size_t i = 0; i < boxes.size(); ++i) {
        if (!overlap(boxes[i], b)) continue;
        b = join(boxes[i], b);
        boxes.erase(boxes.begin() + static_cast<long>(i));
        merged = true;
        break;
      }
    }
    boxes.push_back(b);
  };
  for (size_t i = 0; i < before.items.size(); ++i) {
    const engine::DrawItem &a = before.items[i], &b = after.items[i];
    if (SameItem(a, b)) continue;
    if (a.kind != b.kind) return change;
    auto was = Covered(a), is = Covered(b);
    if (!was || !is) return change;
    // Both places are needed: the old one to restore what lay behind the item, the new one to show
    // it.
    add(*was);
    add(*is);
    change.largestStep = std::max(change.largestStep, Step(a, b));
  }
  if (boxes.empty()) {
    change.kind = FrameChange::Kind::None;  // nothing changed, or only off the canvas
    return change;
  }
  // Too many regions collapse into one enclosing box, which may then fail the area limit below.
  if (boxes.size() > FrameChange::MaxRegions) {
    Box all = boxes[0];
    for (const Box& b : boxes) all = join(all, b);
    boxes = {all};
  }
  float covered = 0;
  // Merged boxes no longer overlap, so their areas add up without counting a pixel twice. Beyond
  // 40% of the canvas the whole frame is drawn instead.
  for (const Box& b : boxes) covered += (b.x1 - b.x0) * (b.y1 - b.y0);
  if (covered > 0.4f * engine::CanvasWidth * engine::CanvasHeight) return change;
  change.kind = FrameChange::Kind::Region;
  for (const Box& b : boxes) change.regions.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  return change;
}

}  // namespace app
