#pragma once
// The pictures of the table's card places, drawn by code once on first use:
// the highlight round a pile the player may draw from, the frame of a spread
// area that would take the selected card, and the pointing hand.

#include "engine/Resources.h"

class PileArt {
 public:
  static constexpr const char* PileHighlight = "Table/PileHighlight";
  static constexpr const char* SpreadFrame = "Table/SpreadFrame";
  static constexpr const char* Finger = "Table/Finger";

  // Registers the pictures (idempotent; a picture already registered under
  // one of the paths is kept).
  static void Register(engine::Resources& resources = engine::Resources::Shared());
};
