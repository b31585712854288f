/*
 * Hands out one sprite per name, each with its own drawing callback.
 */
#include "menu/ArtCache.h"

#include <utility>

#include "engine/Painter.h"

using namespace engine;

SpritePtr ArtCache::Get(const std::string& name, int width, int height, std::function<void(Painter&)> draw) {
  // The name alone is the key: a later call with another size or drawing gets the first sprite
  // back.
  if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
  return _sprites[name] = MakeLazySprite(name, [width, height, draw = std::move(draw)] {
           Image image(width, height);
           Painter p(image);
           draw(p);
           return image;
         });
}
