/*
 * One process-wide 64-bit Mersenne Twister, created on first use, serves every draw. Draws and
 * seeding hold the same mutex, so threads take turns, and a seeded run repeats only when the calls
 * come in the same order.
 */
#include "engine/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <random>

namespace engine {

namespace {
std::mutex g_mutex;

std::mt19937_64& Engine() {
  static std::mt19937_64 engine = [] {
    std::random_device device;
    std::seed_seq seq{static_cast<uint64_t>(device()), static_cast<uint64_t>(device()),
                      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    return std::mt19937_64(seq);
  }();
  return engine;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range returns before the lock and uses up no number from the sequence.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::lock_guard lock(g_mutex);
  // Both bounds of the distribution are inclusive, hence the minus one: Range(0, 3) draws 0, 1 or
  // 2.
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(Engine());
}

float Random::RangeFloat(float minInclusive, float maxInclusive) {
  if (!(maxInclusive > minInclusive)) return minInclusive;  // also NaN
  std::lock_guard lock(g_mutex);
  // Drawn in double so the span of two far-apart floats cannot overflow; the upper bound
  // is reachable, as the range is inclusive.
  std::uniform_real_distribution<double> dist(minInclusive,
                                              std::nextafter(static_cast<double>(maxInclusive), HUGE_VAL));
  // Narrowing to float may round, so the clamp restores the promised bounds.
  return std::clamp(static_cast<float>(dist(Engine())), minInclusive, maxInclusive);
}

void Random::Seed(uint64_t seed) {
  std::lock_guard lock(g_mutex);
  Engine().seed(seed);
}

void Random::Reseed() {
  std::random_device device;
  std::lock_guard lock(g_mutex);
  Engine().seed((static_cast<uint64_t>(device()) << 32) ^ device() ^
                static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

}  // namespace engine
