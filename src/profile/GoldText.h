#pragma once
// How gold is written for the player: digits grouped in threes ("250,000"),
// or where a label has little room a short form of at most three significant
// digits, cut rather than rounded so it never shows more than there is
// ("1.23M", "45.6B"). Only the look: stored values, analytics values and the
// game's message texts keep their plain digits.

#include <cstddef>
#include <cstdint>
#include <string>

struct GoldText {
  static std::string Grouped(int64_t gold);
  static std::string Compact(int64_t gold);
  // Grouped while that takes at most `maxChars` characters, else Compact.
  static std::string Fit(int64_t gold, size_t maxChars);
  // Reads back plain or grouped digits (an optional sign first); false for anything else.
  static bool Parse(const std::string& text, int64_t& gold);
};
