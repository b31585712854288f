#pragma once
// The league panel's layout on screens of any shape. The list's visible
// height on a league canvas of W by H is A = 0.7 H - (W - 100) 0.4285 - 150
// (the header above it takes a share of the width); one row is 245 high.
//
// LeagueBoundPosition, before its first frame: the list area moves to
// (0, -80 - a - topgap) and takes the height 0.7 H - a - 150 - bottomgap,
// with a = (W - 100) 0.4285. LeagueCounts_positions, before its first frame:
// the counters under the header move to y = (W - 100) -0.4285 oran.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Widget;
}

class LeagueLayout {
 public:
  static constexpr float RowHeight = 245;
  static constexpr float HeaderShare = 0.4285f;
  // The list's height when scrolled to its bottom.
  static constexpr float ListBottom = 6145;

  static float HeaderHeight(float width) { return (width - 100) * HeaderShare; }
  static float VisibleListHeight(engine::Vector2 canvas) { return 0.7f * canvas.y - HeaderHeight(canvas.x) - 150; }
  // Where the list scrolls to show the player's 0-based rank, and over how long.
  static float ScrollTarget(engine::Vector2 canvas, int rank, int rows);
  static float ScrollSeconds(int rank) { return 0.2f + 0.01f * static_cast<float>(rank); }
};

class LeagueBoundPosition : public engine::Component {
 public:
  engine::Widget* LeagueCanvas = nullptr;
  float topgap = 40;
  float bottomgap = 40;
  void Start() override;
};

class LeagueCounts_positions : public engine::Component {
 public:
  engine::Widget* LeagueCanvas = nullptr;
  float oran = 1;
  void Start() override;
};
