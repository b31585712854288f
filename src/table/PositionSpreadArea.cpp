#include "table/PositionSpreadArea.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "table/SpreadController.h"

namespace {

// How many areas fit in the zone at a scale.
int Capacity(engine::Vector2 zone, engine::Vector2 area, float scale) {
  const int columns = static_cast<int>(std::floor(zone.x / (area.x * scale) + 1e-4f));
  const int rows = static_cast<int>(std::floor(zone.y / (area.y * scale) + 1e-4f));
  return std::max(columns, 0) * std::max(rows, 0);
}

}  // namespace

int PositionSpreadArea::AreaCount() const { return transform() ? transform()->childCount() : 0; }

float PositionSpreadArea::ScaleFor(int count) const {
  float shrink = 1.0f;
  while (shrink > 0.2f && Capacity(zoneSize, areaSize, baseScale * shrink) < count) shrink -= 0.05f;
  return baseScale * shrink;
}

void PositionSpreadArea::SetPosition() {
  if (!transform()) return;
  const int count = AreaCount();
  const float scale = ScaleFor(count);
  const float cellW = areaSize.x * scale;
  const float cellH = areaSize.y * scale;
  const int columns = std::max(1, static_cast<int>(std::floor(zoneSize.x / cellW + 1e-4f)));
  const float left = zoneCenter.x - static_cast<float>(columns) * cellW / 2;
  const float top = zoneCenter.y + zoneSize.y / 2;
  for (int i = 0; i < count; ++i) {
    engine::Transform* area = transform()->GetChild(i);
    const int row = i / columns;
    const int column = i % columns;
    area->SetLocalPosition({left + (static_cast<float>(column) + 0.5f) * cellW - contentCenter.x * scale,
                            top - (static_cast<float>(row) + 0.5f) * cellH - contentCenter.y * scale, 0});
    area->SetLocalScale({scale, scale, 1});
  }
}

SpreadController* PositionSpreadArea::AddArea() {
  if (!makeArea) {
    engine::Log::Error("PositionSpreadArea: no way to make a spread area");
    return nullptr;
  }
  SpreadController* area = makeArea(*this);
  SetPosition();
  return area;
}
