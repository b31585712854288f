#pragma once
// Paints and outlines that several parts of the card art share: the card's
// rounded outline, the rhombus of lattices and robes, the wood grain of the
// Marquetry design, and the small hash that scatters speckles and stars.
// Everything is deterministic, so a design draws the same pixels every time.

#include <cstdint>

#include "engine/Painter.h"

class CardPaint {
 public:
  // Small deterministic hash in [0, 1).
  static float Hash(int a, int b, int c = 0);

  // The card's outline (card sprite pixels), `inset` pixels inside its edge,
  // with the corner radius shrunk to match.
  static engine::Path CardOutline(float inset, float radius);
  // A rhombus centred at `c` with half-width `hw` and half-height `hh`.
  static engine::Path Rhombus(engine::Vector2 c, float hw, float hh);

  // Wood grain at a point, running along y, warped, in the colours light..dark.
  static engine::Color Wood(engine::Vector2 q, engine::Color light, engine::Color dark, float scale, float seed);
  // A card-sized wood panel; `across` turns the grain sideways.
  static engine::Paint WoodPanel(engine::Color light, engine::Color dark, float scale, float seed, bool across = false);
};
