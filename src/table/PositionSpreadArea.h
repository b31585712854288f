#pragma once
// The parent of the spread areas: lays them out on the table and makes new
// ones when every area is in use, so the table never runs out of room for a
// set (a deck holds at most 17 sets). Areas fill the rows of the table's
// zones in order, each zone from its top; when the rows no longer hold them
// all, every area shrinks so all sets stay visible.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class SpreadController;

namespace engine {
class Transform;
}

class PositionSpreadArea : public engine::Component {
 public:
  engine::Transform* tableCards = nullptr;  // the table's card zone

  // The zones the areas are laid out in (local to this object), filled in order.
  struct Zone {
    engine::Vector2 center;
    engine::Vector2 size;
  };
  std::vector<Zone> zones{{{0, 0}, {9.6f, 5.0f}}};
  // One area's content in its own units (a set of six cards and a margin) and
  // the point of it that is centred in its cell.
  engine::Vector2 areaSize{6.6f, 3.8f};
  engine::Vector2 contentCenter{-0.3f, 0};
  // Scale of the areas while they fit the zone.
  float baseScale = 0.36f;

  // Makes a new area (the next sibling); the scene sets the factory.
  std::function<SpreadController*(PositionSpreadArea&)> makeArea;

  // Places every area for the current count.
  void SetPosition();
  // A new area appended after the others, already placed.
  SpreadController* AddArea();
  int AreaCount() const;
  // Scale the areas are drawn at for `count` areas (baseScale while they fit).
  float ScaleFor(int count) const;
};
