#include "profile/ShopCatalog.h"

#include <algorithm>
#include <charconv>

std::optional<std::string> ShopCatalog::PriceLabel(ShopKind kind, int position) {
  const ShopRow& row = Of(kind);
  if (position < 0 || position >= row.priced) return std::nullopt;
  return Grouped(row.prices[static_cast<size_t>(position)]);
}

std::string ShopCatalog::Grouped(int64_t gold) {
  std::string digits = std::to_string(gold < 0 ? -gold : gold);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return gold < 0 ? "-" + out : out;
}

std::optional<int32_t> ShopCatalog::ReadPrice(const std::string& label) {
  std::string bare = label;
  bare.erase(std::remove(bare.begin(), bare.end(), ','), bare.end());
  int32_t price = 0;
  const char* end = bare.data() + bare.size();
  auto [at, ec] = std::from_chars(bare.data(), end, price);
  if (bare.empty() || ec != std::errc() || at != end) return std::nullopt;
  return price;
}
