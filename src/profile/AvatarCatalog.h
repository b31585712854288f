#pragma once
// The avatar pictures: 32 male and 42 female base avatars (together the avatar
// index space of the player record, male first) and the avatars sold in the
// shop. Each is registered as a lazily drawn sprite under a stable path, so
// real art can replace a generated portrait later without touching callers:
//   "Avatars/Male/00".."31", "Avatars/Female/00".."41", "Avatars/Shop/00"..

#include <string>
#include <vector>

#include "engine/Resources.h"

class AvatarCatalog {
 public:
  enum class Kind { Male, Female, Shop };

  static constexpr int MaleCount = 32;
  static constexpr int FemaleCount = 42;
  static constexpr int ShopCount = 4;  // one per price in the shop's avatar list
  static constexpr int PortraitSize = 128;

  static int Count(Kind kind);
  static std::string Path(Kind kind, int index);

  // Registers a portrait factory for every avatar path that has nothing yet;
  // sprites already registered (real art) are kept.
  static void Register(engine::Resources& resources = engine::Resources::Shared());

  // All avatars of one kind in index order (registers them first if needed).
  static std::vector<engine::SpritePtr> Load(Kind kind, engine::Resources& resources = engine::Resources::Shared());

  // The generated portrait: a coloured disc with a head-and-shoulders figure,
  // skin, hair colour and hair style varying with the index; shop avatars wear
  // a gold ring and an accessory. Transparent outside the disc.
  static engine::Image DrawPortrait(Kind kind, int index);
};
