/*
 * Writes gold amounts as text and reads such text back. The digits come from an unsigned magnitude
 * and the sign is added separately, so even the most negative amount can be written. Fit chooses
 * between the two written forms; Parse accepts what Grouped writes but not the unit letters of
 * Compact.
 */
#include "profile/GoldText.h"

#include <array>

namespace {

// The magnitude as an unsigned number (the most negative value included).
uint64_t Magnitude(int64_t gold) { return gold < 0 ? 0 - static_cast<uint64_t>(gold) : static_cast<uint64_t>(gold); }

}  // namespace

std::string GoldText::Grouped(int64_t gold) {
  const std::string digits = std::to_string(Magnitude(gold));
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets one
    // before the 2 (6 left) and one before the 5 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return gold < 0 ? "-" + out : out;
}

std::string GoldText::Compact(int64_t gold) {
  const uint64_t m = Magnitude(gold);
  if (m < 1000) return std::to_string(gold);
  static constexpr std::array<const char*, 6> Units{"K", "M", "B", "T", "Qa", "Qi"};
  uint64_t unit = 1000;
  size_t u = 0;
  while (u + 1 < Units.size() && m / unit >= 1000) {
    unit *= 1000;
    ++u;
  }
  // Three significant digits, cut: 1.23, 12.3 or 123 units.
  const uint64_t whole = m / unit;
  const int decimals = whole < 10 ? 2 : whole < 100 ? 1 : 0;
  uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // For 1,234,567 the unit is 1,000,000, whole is 1 and scale is 100; the rest, 234,567, divided
  // by 10,000 gives 23, hence "1.23M".
  const uint64_t fraction = (m % unit) / (unit / scale);
  std::string text = std::to_string(whole);
  if (decimals > 0 && fraction > 0) {
    std::string f = std::to_string(fraction);
    // Restores leading zeros: 1,050,000 has fraction 5, which must become "05" to give "1.05M" and
    // not "1.5M".
    f.insert(0, static_cast<size_t>(decimals) - f.size(), '0');
    while (!f.empty() && f.back() == '0') f.pop_back();
    text += "." + f;
  }
  return (gold < 0 ? "-" : "") + text + Units[u];
}

std::string GoldText::Fit(int64_t gold, size_t maxChars) {
  std::string grouped = Grouped(gold);
  return grouped.size() <= maxChars ? grouped : Compact(gold);
}

bool GoldText::Parse(const std::string& text, int64_t& gold) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative || (!text.empty() && text[0] == '+')) i = 1;
  uint64_t value = 0;
  bool any = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ',') continue;
    if (c < '0' || c > '9') return false;
    // Checked before multiplying, so value * 10 plus a digit of up to 9 cannot wrap around.
    if (value > (UINT64_MAX - 9) / 10) return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    any = true;
  }
  // A negative amount may be one larger in magnitude than a positive one. On failure `gold` is
  // left untouched.
  if (!any || value > static_cast<uint64_t>(INT64_MAX) + (negative ? 1 : 0)) return false;
  gold = negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
  return true;
}
