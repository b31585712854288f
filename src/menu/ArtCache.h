#pragma once
// The menu's pictures drawn by code, kept by name: the first ask for a name
// makes a sprite of the given size whose pixels the painter draws the first
// time it is shown or measured; every later ask hands out that same sprite.
// Each kind of the menu's art keeps a cache of its own: ArtCache::Of<Kind>().

#include <functional>
#include <map>
#include <string>

#include "engine/Resources.h"

namespace engine {
class Painter;
}

class ArtCache {
 public:
  engine::SpritePtr Get(const std::string& name, int width, int height, std::function<void(engine::Painter&)> draw);
  // The cache of one kind of art (MenuArt, RewardArt ...), made on first use.
  template <class Kind>
  static ArtCache& Of() {
    static ArtCache cache;
    return cache;
  }

  // Forgets every kept picture (sprites handed out keep theirs); the next ask draws afresh.
  void Clear() { _sprites.clear(); }

 private:
  std::map<std::string, engine::SpritePtr> _sprites;
};
