#pragma once
// The three shops of the menu, one row each: what a shop sells (table designs,
// card designs, avatars), the stored keys of its items, the design number an
// item stands for in the player record and the price of each position. The
// shop pages, the free choosers and the avatar display all read this table.
//
// Every item's state is two stored integers, "<Prefix><position>Purchased"
// and "<Prefix><position>Equipped" (1 yes, 0 or absent no); within one shop
// at most one item is marked Equipped. A shop item at position k is the
// design number k + firstDesign of the record (RoomIndex, CardIndex or
// ShopAvatarIndex).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

enum class ShopKind { Room = 0, Card = 1, Avatar = 2 };

struct ShopRow {
  const char* keyPrefix;  // "ShopRoom": the stored keys "ShopRoom0Purchased" ...
  const char* title;      // the page's tab and heading
  int firstDesign;        // shop position 0 is this design number of the record
  int priced;             // positions with a price (the rest keep the label they had)
  std::array<int64_t, 5> prices;
};

class ShopCatalog {
 public:
  static constexpr int KindCount = 3;
  static constexpr std::array<ShopRow, KindCount> Rows{{
      {"ShopRoom", "Tables", 3, 5, {250'000, 250'000, 250'000, 1'000'000, 5'000'000}},
      {"ShopCard", "Cards", 5, 4, {500'000, 1'000'000, 2'500'000, 5'000'000, 0}},
      {"ShopAvatar", "Avatars", 0, 4, {250'000, 1'000'000, 1'000'000, 5'000'000, 0}},
  }};

  static constexpr const ShopRow& Of(ShopKind kind) { return Rows[static_cast<size_t>(kind)]; }

  static std::string PurchasedKey(ShopKind kind, int position) {
    return Of(kind).keyPrefix + std::to_string(position) + "Purchased";
  }
  static std::string EquippedKey(ShopKind kind, int position) {
    return Of(kind).keyPrefix + std::to_string(position) + "Equipped";
  }
  // The record's design number of a shop position.
  static constexpr int DesignOf(ShopKind kind, int position) { return Of(kind).firstDesign + position; }

  // The price label of a position, grouped as gold is written ("250,000"), or nothing past the price table.
  static std::optional<std::string> PriceLabel(ShopKind kind, int position);
  // A label read as a price: every "," removed, the rest a whole 32-bit number
  // in decimal; "Equip", "Equipped" or anything else reads as nothing.
  static std::optional<int32_t> ReadPrice(const std::string& label);
};
