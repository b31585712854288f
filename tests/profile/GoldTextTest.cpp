// Gold as the player reads it: grouped digits, and a short form where room is short.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "profile/GoldText.h"

namespace {

// Cutting shows best at 999999999, which stays 999M where rounding would give 1B. The smallest
// int64_t is listed because its positive counterpart does not fit the type, so simply negating it
// would overflow.
TEST(GoldText, DigitsAreGroupedInThreesAndTheShortFormIsCutNotRounded) {
  const struct {
    int64_t gold;
    const char* grouped;
    const char* compact;
  } cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {1000, "1,000", "1K"},
      {250000, "250,000", "250K"},
      {1234567, "1,234,567", "1.23M"},
      {999999999, "999,999,999", "999M"},
      {10500000000, "10,500,000,000", "10.5B"},
      {-4200, "-4,200", "-4.2K"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807", "9.22Qi"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808", "-9.22Qi"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GoldText::Grouped(c.gold), c.grouped) << c.gold;
    EXPECT_EQ(GoldText::Compact(c.gold), c.compact) << c.gold;
    // Parse has to undo Grouped for each value, both ends of the range included.
    int64_t back = 0;
    EXPECT_TRUE(GoldText::Parse(c.grouped, back) && back == c.gold) << c.grouped;
  }
}

TEST(GoldText, FitKeepsGroupedDigitsWhileTheyFit) {
  // "250,000" is exactly 7 characters and fits; "1,234,567" needs 9, so the short form takes over.
  EXPECT_EQ(GoldText::Fit(250000, 7), "250,000");
  EXPECT_EQ(GoldText::Fit(1234567, 7), "1.23M");
  int64_t gold = 0;
  // The short form cannot be parsed back, and twenty nines are beyond int64_t.
  for (const char* odd : {"", "-", "12a", "1.2M", "99999999999999999999"})
    EXPECT_FALSE(GoldText::Parse(odd, gold)) << odd;
}

}  // namespace
