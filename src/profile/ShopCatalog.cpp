/*
 * Writes shop prices as grouped labels and reads such labels back into numbers.
 */
#include "profile/ShopCatalog.h"

#include <algorithm>
#include <charconv>

#include "profile/GoldText.h"

std::optional<std::string> ShopCatalog::PriceLabel(ShopKind kind, int position) {
  const ShopRow& row = Of(kind);
  // Tests `priced`, not the array's size: card position 4 holds a filler 0 and gets no label.
  if (position < 0 || position >= row.priced) return std::nullopt;
  return GoldText::Grouped(row.prices[static_cast<size_t>(position)]);
}

std::optional<int32_t> ShopCatalog::ReadPrice(const std::string& label) {
  std::string bare = label;
  bare.erase(std::remove(bare.begin(), bare.end(), ','), bare.end());
  int32_t price = 0;
  const char* end = bare.data() + bare.size();
  auto [at, ec] = std::from_chars(bare.data(), end, price);
  // "250,000" gives 250000; "12a" stops before the end and "3,000,000,000" overflows, so both give
  // nothing.
  if (bare.empty() || ec != std::errc() || at != end) return std::nullopt;
  return price;
}
