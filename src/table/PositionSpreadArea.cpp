/*
 * Lays the child areas out as a grid of equal cells, zone after zone. The number of children
 * decides the common scale, the scale decides the cell size, and each area then gets the next free
 * cell. Since the count comes from the transform's children, the factory has to parent a new area
 * here for it to be placed.
 */
#include "table/PositionSpreadArea.h"

#include <algorithm>
#include <cmath>

#include "cards/SpreadController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

// The small addition keeps a length that holds a whole number of cells from losing one to float
// rounding.
int Fit(float length, float cell) { return std::max(0, static_cast<int>(std::floor(length / cell + 1e-4f))); }

}  // namespace

int PositionSpreadArea::AreaCount() const { return transform() ? transform()->childCount() : 0; }

// With the default zone and scale a cell is 2.376 by 1.368, so 4 columns by 3 rows hold 12 areas.
// For 13, a shrink of 0.95 still holds 12, and 0.90 holds 4 by 4, giving a scale of 0.324.
float PositionSpreadArea::ScaleFor(int count) const {
  auto capacity = [this](float scale) {
    int total = 0;
    for (const Zone& zone : zones) total += Fit(zone.size.x, areaSize.x * scale) * Fit(zone.size.y, areaSize.y * scale);
    return total;
  };
  // The search stops at a shrink of about 0.2 even if the areas still do not fit, so the loop
  // always ends.
  float shrink = 1.0f;
  while (shrink > 0.2f && capacity(baseScale * shrink) < count) shrink -= 0.05f;
  return baseScale * shrink;
}

void PositionSpreadArea::SetPosition() {
  if (!transform() || zones.empty()) return;
  const int count = AreaCount();
  const float scale = ScaleFor(count);
  const float cellW = areaSize.x * scale;
  const float cellH = areaSize.y * scale;
  size_t zone = 0;
  int inZone = 0;  // areas already placed in the current zone
  for (int i = 0; i < count; ++i) {
    int columns = Fit(zones[zone].size.x, cellW);
    int rows = Fit(zones[zone].size.y, cellH);
    // Passes over full zones and zones too small for a single cell. The last zone takes whatever
    // is left, in rows that run on below it.
    while (inZone >= columns * rows && zone + 1 < zones.size()) {
      ++zone;
      inZone = 0;
      columns = Fit(zones[zone].size.x, cellW);
      rows = Fit(zones[zone].size.y, cellH);
    }
    // A zone narrower than one cell has 0 columns, which would divide by zero below.
    columns = std::max(columns, 1);
    const Zone& z = zones[zone];
    // The block of columns is centred across the zone, while the rows start at its top edge.
    const float left = z.center.x - static_cast<float>(columns) * cellW / 2;
    const float top = z.center.y + z.size.y / 2;
    const int row = inZone / columns;
    const int column = inZone % columns;
    engine::Transform* area = transform()->GetChild(i);
    // Taking off the scaled contentCenter puts that point of the content, not the area's origin,
    // at the middle of the cell.
    area->SetLocalPosition({left + (static_cast<float>(column) + 0.5f) * cellW - contentCenter.x * scale,
                            top - (static_cast<float>(row) + 0.5f) * cellH - contentCenter.y * scale, 0});
    area->SetLocalScale({scale, scale, 1});
    ++inZone;
  }
}

SpreadController* PositionSpreadArea::AddArea() {
  if (!makeArea) {
    engine::Log::Error("PositionSpreadArea: no way to make a spread area");
    return nullptr;
  }
  SpreadController* area = makeArea(*this);
  // Places all areas again, since one more can shrink the others.
  SetPosition();
  return area;
}
