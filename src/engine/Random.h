#pragma once
// Uniform random integers from half-open ranges. Unseeded (from the clock and
// the OS) in the game; tests may seed it for a repeatable run.

#include <cstdint>

namespace engine {

class Random {
 public:
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  static float RangeFloat(float minInclusive, float maxInclusive);
  static void Seed(uint64_t seed);
  static void Reseed();  // back to an unpredictable seed
};

}  // namespace engine
