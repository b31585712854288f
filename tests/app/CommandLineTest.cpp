// The game binary's command line: what it refuses says exactly what is wrong
// (main prints it and exits with code 2), and what it accepts is read as meant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"

namespace {

// Quotes each argument so that an empty one still shows in a failure: {"--frames", ""} gives
// '--frames' ''.
std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& a : args) text += (text.empty() ? "" : " ") + ("'" + a + "'");
  return text;
}

}  // namespace

// Compares whole messages, so a change of wording in the parser must be made here too.
TEST(CommandLine, ARefusedValueIsToldPrecisely) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The limits are those of a 32-bit int and an unsigned 64-bit number, each tried one past its
  // end. The message repeats the number as typed, even 18446744073709551616, which fits no 64-bit
  // type. A minus with digits is a number out of range, while a lone minus or a hexadecimal form
  // is no number at all.
  const Case cases[] = {
      // An empty data directory would put the log, analytics and saves in the current folder.
      {{"--data-dir", ""}, "--data-dir needs a directory, not an empty value"},
      {{"--screenshot", ""}, "--screenshot needs a file name, not an empty value"},
      {{"--frames", ""}, "--frames needs a number, not an empty value"},
      {{"--frames", "ten"}, "--frames needs a whole number, not \"ten\""},
      {{"--frames", "1.5"}, "--frames needs a whole number, not \"1.5\""},
      {{"--frames", "0"}, "--frames 0 is out of range (1 to 2147483647)"},
      {{"--frames", "-4"}, "--frames -4 is out of range (1 to 2147483647)"},
      {{"--frames", "2147483648"}, "--frames 2147483648 is out of range (1 to 2147483647)"},
      {{"--seed", "-1"}, "--seed -1 is out of range (0 to 18446744073709551615)"},
      {{"--seed", "18446744073709551616"}, "--seed 18446744073709551616 is out of range (0 to 18446744073709551615)"},
      {{"--seed", "0x2a"}, "--seed needs a whole number, not \"0x2a\""},
      {{"--seed", "-"}, "--seed needs a whole number, not \"-\""},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ParseOptions(c.args).error, c.error) << Joined(c.args);
}

TEST(CommandLine, AcceptedValuesAreReadAsMeant) {
  struct Case {
    std::vector<std::string> args;
    int frames, width, height;
    uint64_t seed;
  };
  // Each row gives one option and expects the defaults for the rest: no frame count (0) and a size
  // of 540 by 960. The largest accepted values sit exactly on the limits, and the size takes a
  // small or a capital x.
  const Case cases[] = {
      {{"--frames", "2147483647"}, 2147483647, 540, 960, 0},
      {{"--seed", "18446744073709551615"}, 0, 540, 960, 18446744073709551615u},
      {{"--seed", "0"}, 0, 540, 960, 0},
      {{"--size", "720x1280"}, 0, 720, 1280, 0},
      {{"--size", "540X960"}, 0, 540, 960, 0},
  };
  for (const Case& c : cases) {
    app::AppOptions o = app::ParseOptions(c.args);
    EXPECT_EQ(o.error, "") << Joined(c.args);
    EXPECT_EQ(o.frames, c.frames) << Joined(c.args);
    EXPECT_EQ(o.width, c.width) << Joined(c.args);
    EXPECT_EQ(o.height, c.height) << Joined(c.args);
    // A seed that was not given reads as 0, so rows without --seed hold a plain 0.
    EXPECT_EQ(o.seed.value_or(0), c.seed) << Joined(c.args);
  }
}
