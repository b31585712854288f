// The hand evaluation against a reference: the bit-mask evaluation as it stood
// before it was rewritten for speed (results in their own lists then), kept here
// step for step as the oracle, building plain vectors.
// Every hand of a large random sample is evaluated both ways, in both
// priorities, and the two results must agree list by list and card by card.
//
// Each run draws its own seed and prints it; VASK_EVALUATION_SEED=<seed> replays a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Hands.h"
#include "cards/Card.h"
#include "cards/CardLogic.h"

using cards_test::Describe;
using cards_test::Hands;
using cards_test::Names;

namespace {

// --- The reference evaluation ---
// A hand of distinct cards as one 64-bit mask: suit s owns the 16 bits from
// 16 s, bit 16 s + v set when the hand holds value v of that suit.
namespace reference {

constexpr int kSuitCount = 4;
constexpr int kSuitBits = 16;
constexpr uint64_t kEverySuit = 0x0001000100010001ull;

struct HandMasks {
  uint64_t bits;
  uint32_t count;
  Card* slot[kSuitCount * kSuitBits];
};

bool ReadHand(std::span<Card* const> cards, HandMasks& hand) {
  uint64_t bits = 0;
  for (Card* card : cards) {
    if (card == nullptr) return false;
    const auto suit = static_cast<uint32_t>(card->cardType);
    const auto value = static_cast<uint32_t>(card->value);
    if (suit >= kSuitCount || value - 1u >= static_cast<uint32_t>(Card::MaxValue)) return false;
    const uint32_t position = suit * kSuitBits + value;
    const uint64_t bit = uint64_t{1} << position;
    if (bits & bit) return false;
    bits |= bit;
    hand.slot[position] = card;
  }
  hand.bits = bits;
  hand.count = static_cast<uint32_t>(cards.size());
  return true;
}

bool HasTwoBits(uint32_t fourBits) { return (0x1668u >> fourBits) & 1u; }

// The reference's own result, in plain vectors, so it shares no code with the game's.
using Combinations = std::vector<std::vector<Card*>>;
struct Result {
  Combinations meldsSets, suitsSets, missingMelds, missingSuits;
  std::vector<Card*> deadwoods;

  int SumOfDeadwoods() const {
    int sum = 0;
    for (const Card* card : deadwoods) sum += card->GetValue();
    for (const Combinations* list : {&missingMelds, &missingSuits})
      for (const auto& combination : *list)
        for (const Card* card : combination) sum += card->GetValue();
    return sum;
  }
};

uint32_t SuitBits(uint64_t bits, int suit) { return static_cast<uint32_t>(bits >> (suit * kSuitBits)) & 0xFFFFu; }

uint64_t TakeRuns(const HandMasks& hand, uint64_t bits, Result& result) {
  uint64_t starts = bits & (bits >> 1) & ~(bits << 1);
  const uint64_t singles = bits & ~(bits << 1) & ~(bits >> 1);
  while (starts != 0) {
    const int first = std::countr_zero(starts);
    starts &= starts - 1;
    const int length = std::countr_one(bits >> first);
    Combinations& target = length == 2 ? result.missingMelds : result.meldsSets;
    std::vector<Card*>& cards = target.emplace_back();
    for (int i = 0; i < length; ++i) cards.push_back(hand.slot[first + i]);
  }
  return singles;
}

uint64_t TakeGroups(const HandMasks& hand, uint64_t bits, Result& result) {
  const uint32_t a = SuitBits(bits, 0), b = SuitBits(bits, 1), c = SuitBits(bits, 2), d = SuitBits(bits, 3);
  uint32_t shared = (a & b) | (a & c) | (a & d) | (b & c) | (b & d) | (c & d);
  const uint64_t grouped = (shared * kEverySuit) & bits;
  while (shared != 0) {
    const int value = std::countr_zero(shared);
    shared &= shared - 1;
    uint32_t suits = static_cast<uint32_t>(((grouped >> value) & kEverySuit) * 0x0001000200040008ull >> 48) & 0xFu;
    Combinations& target = HasTwoBits(suits) ? result.missingSuits : result.suitsSets;
    std::vector<Card*>& cards = target.emplace_back();
    while (suits != 0) {
      const int suit = std::countr_zero(suits);
      suits &= suits - 1;
      cards.push_back(hand.slot[suit * kSuitBits + value]);
    }
  }
  return bits & ~grouped;
}

void TakeDeadwoods(const HandMasks& hand, uint64_t bits, Result& result) {
  uint32_t values = SuitBits(bits, 0) | SuitBits(bits, 1) | SuitBits(bits, 2) | SuitBits(bits, 3);
  while (values != 0) {
    const int value = std::countr_zero(values);
    values &= values - 1;
    const uint64_t column = (bits >> value) & kEverySuit;
    result.deadwoods.push_back(hand.slot[std::countr_zero(column) + value]);
  }
}

// None for a hand the masks cannot hold (an empty reference, two equal cards).
std::optional<Result> Evaluate(std::span<Card* const> cards, bool meldsFirst) {
  HandMasks hand;
  if (!ReadHand(cards, hand)) return std::nullopt;
  Result result;
  uint64_t left = hand.bits;
  if (meldsFirst) {
    left = TakeRuns(hand, left, result);
    left = TakeGroups(hand, left, result);
  } else {
    left = TakeGroups(hand, left, result);
    left = TakeRuns(hand, left, result);
  }
  TakeDeadwoods(hand, left, result);
  return result;
}

}  // namespace reference

// The run's seed: the one VASK_EVALUATION_SEED names, else a fresh one; printed.
uint64_t RunSeed() {
  uint64_t seed = 0;
  if (const char* text = std::getenv("VASK_EVALUATION_SEED"); text && *text) {
    char* end = nullptr;
    seed = std::strtoull(text, &end, 10);
    if (*end != '\0') ADD_FAILURE() << "VASK_EVALUATION_SEED is not a decimal number: '" << text << "'";
  } else {
    std::random_device device;
    seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  }
  std::cout << "[   SEED   ] " << testing::UnitTest::GetInstance()->current_test_info()->name() << ": " << seed
            << " (replay with VASK_EVALUATION_SEED=" << seed << ")" << std::endl;
  return seed;
}

bool SameCards(std::span<Card* const> a, const std::vector<Card*>& b) { return std::ranges::equal(a, b); }

// The first difference between the two results, list by list and card by card; empty when equal.
std::string FirstDifference(const OrderResult& got, const reference::Result& want) {
  const std::tuple<const char*, const CardArrayList&, const reference::Combinations&> lists[] = {
      {"meldsSets", got.meldsSets, want.meldsSets},
      {"suitsSets", got.suitsSets, want.suitsSets},
      {"missingMelds", got.missingMelds, want.missingMelds},
      {"missingSuits", got.missingSuits, want.missingSuits},
  };
  for (const auto& [name, a, b] : lists) {
    if (a.size() != b.size()) return std::string(name) + " holds " + std::to_string(a.size()) + " combinations";
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Card identity, not only suit and value.
      if (!SameCards(a[i].cards, b[i])) return std::string(name) + "[" + std::to_string(i) + "] differs";
    }
  }
  if (!SameCards(got.deadwoods, want.deadwoods)) return "deadwoods differ";
  return {};
}

std::string Describe(const reference::Result& result) {
  auto names = [](const reference::Combinations& list) {
    std::string text;
    for (const auto& combination : list) text += (text.empty() ? "" : ", ") + Names(combination);
    return text;
  };
  return "melds: " + names(result.meldsSets) + " | suits: " + names(result.suitsSets) +
         " | missingMelds: " + names(result.missingMelds) + " | missingSuits: " + names(result.missingSuits) +
         " | deadwoods: " + Names(result.deadwoods);
}

// A hand of `size` distinct cards drawn from `pool` (a partial shuffle).
std::vector<Card*> Draw(std::vector<Card*>& pool, std::size_t size, std::mt19937_64& random) {
  for (std::size_t i = 0; i < size; ++i) {
    std::uniform_int_distribution<std::size_t> pick(i, pool.size() - 1);
    std::swap(pool[i], pool[pick(random)]);
  }
  return {pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(size)};
}

#if defined(__SANITIZE_ADDRESS__)
constexpr int kHands = 20000;
#else
constexpr int kHands = 300000;
#endif

}  // namespace

TEST(HandEvaluation, AgreesWithTheReferenceOnEveryHandOfALargeSample) {
  const uint64_t seed = RunSeed();
  SCOPED_TRACE("VASK_EVALUATION_SEED=" + std::to_string(seed));
  std::mt19937_64 random(seed);
  const Hands hands;
  std::vector<Card*> deck;
  for (const auto& card : hands.deck()) deck.push_back(card.get());

  // Hand sizes the table evaluates (5 to 7) most often, every size up to a whole suit's 13 now and then.
  // Half the hands come from a narrow window of values in a few suits, where
  // runs and groups compete for the same cards.
  std::uniform_int_distribution<int> anySize(0, 13), tableSize(5, 7), suitCount(1, 4), low(1, 9), width(3, 5);
  for (int round = 0; round < kHands; ++round) {
    const std::size_t size = static_cast<std::size_t>(round % 4 == 3 ? anySize(random) : tableSize(random));
    std::vector<Card*> pool;
    if (round % 2 == 0) {
      pool = deck;
    } else {
      const int suits = suitCount(random), from = low(random), to = from + width(random);
      for (Card* card : deck) {
        if (static_cast<int>(card->cardType) < suits && card->value >= from && card->value <= to) pool.push_back(card);
      }
    }
    if (pool.size() < size) continue;
    const std::vector<Card*> hand = Draw(pool, size, random);
    for (const bool meldsFirst : {true, false}) {
      const std::optional<reference::Result> want = reference::Evaluate(hand, meldsFirst);
      ASSERT_TRUE(want.has_value()) << Names(hand);
      const OrderResult got = CardLogic::BotOrder(hand, meldsFirst);
      const std::string difference = FirstDifference(got, *want);
      ASSERT_TRUE(difference.empty()) << Names(hand) << (meldsFirst ? " melds first: " : " suits first: ") << difference
                                      << "\n  got:  " << Describe(got) << "\n  want: " << Describe(*want);
      ASSERT_EQ(got.SumOfDeadwoods(), want->SumOfDeadwoods()) << Names(hand);
    }
  }
}
