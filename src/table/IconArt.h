#pragma once
// The table's icons and interface pieces, drawn by code: the gold coin, heart,
// lock, level gauge, the knock and spread buttons (active and passive), the
// sort toggle's two faces, exit, sound and hint switches, the pointing finger,
// the knocker and drum of the knock animation, panel frames, buttons with
// their pressed faces, the turn ring and its glow, avatar frames, the podium,
// the red place mark, ribbons, the trophy and confetti pieces.
//
// Register() puts every piece under "UI/<Name>" as a lazily drawn sprite
// (nothing is drawn before a sprite is first loaded; it is cached after).
// Names are listed in IconArt::Names(); Get(name) loads one.

#include <string>
#include <vector>

#include "engine/Resources.h"

class IconArt {
 public:
  static constexpr const char* Folder = "UI";

  // Every piece's name, in drawing order of the benchmark.
  static const std::vector<std::string>& Names();
  static std::string Path(const std::string& name) { return std::string(Folder) + "/" + name; }

  // Registers every piece that has nothing registered yet (real art wins).
  static void Register(engine::Resources& resources = engine::Resources::Shared());
  // The sprite of a piece (registers first when needed); null for an unknown name.
  static engine::SpritePtr Get(const std::string& name);

  // The picture of a piece, drawn anew; an empty image for an unknown name.
  static engine::Image Draw(const std::string& name);
  // Pixels per world unit of a piece (the knocker and drum live in the world).
  static float PixelsPerUnit(const std::string& name);
};
