/*
 * Places the league list and its counters from the canvas size and works out where the list must
 * scroll to show a rank.
 */
#include "league/LeagueLayout.h"

#include "engine/GameObject.h"
#include "engine/Widget.h"

using namespace engine;

float LeagueLayout::ScrollTarget(Vector2 canvas, int rank, int rows) {
  const float a = VisibleListHeight(canvas);
  // Near the end, the rows from rank down already fit, so the bottom is used. On a 1080 by 1920
  // canvas a is about 774, or 3.16 rows: of 25 rows, rank 22 gives the bottom, rank 21 gives 774 +
  // 5145 + 15 = 5934.
  if (a / RowHeight >= static_cast<float>(rows - rank)) return ListBottom;
  return a + RowHeight * static_cast<float>(rank) + 15;
}

void LeagueBoundPosition::Start() {
  auto* self = gameObject()->GetComponent<Widget>();
  if (!self || !LeagueCanvas) return;
  const Vector2 size = LeagueCanvas->RectSize();
  const float a = LeagueLayout::HeaderHeight(size.x);
  self->SetAnchoredPosition({0, -80 - a - topgap});
  self->size = {0, 0.7f * size.y - a - 150 - bottomgap};  // stretched across
}

void LeagueCounts_positions::Start() {
  auto* self = gameObject()->GetComponent<Widget>();
  if (!self || !LeagueCanvas) return;
  const Vector2 size = LeagueCanvas->RectSize();
  self->SetAnchoredPosition({self->anchoredPosition().x, -LeagueLayout::HeaderHeight(size.x) * oran});
}
