#include "cards/CardLogic.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "cards/Card.h"
#include "engine/Log.h"
#include "engine/StaticState.h"

bool CardLogic::SortingByValue = true;

namespace {

[[maybe_unused]] const bool g_resetRegistered =
    engine::StaticState::Register("CardLogic", [] { CardLogic::SortingByValue = true; });

constexpr int kSuitCount = 4;

int Compare(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

int SuitIndex(const Card* card) { return static_cast<int>(card->cardType); }

bool Contains(std::span<Card* const> cards, const Card* card) {
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// Stable in-place insertion sort: the fastest for the few cards of a hand.
template <class Compare>
void SortWith(std::span<Card*> cards, Compare compare) {
  for (std::size_t i = 1; i < cards.size(); ++i) {
    Card* card = cards[i];
    std::size_t j = i;
    for (; j > 0 && compare(cards[j - 1], card) > 0; --j) cards[j] = cards[j - 1];
    cards[j] = card;
  }
}

void SortByType(std::span<Card*> cards) {
  SortWith(cards, [](const Card* a, const Card* b) { return CardLogic::CompByType(a, b); });
}

void SortByValueOnly(std::span<Card*> cards) {
  SortWith(cards, [](const Card* a, const Card* b) { return CardLogic::CompByValue(a, b); });
}

// --- The evaluation on bit masks ---
// A hand of distinct cards is one 64-bit mask: suit s owns the 16 bits from
// 16 s, and bit 16 s + v is set when the hand holds value v of that suit. Bits
// 0, 14 and 15 of every suit stay clear, so a stretch of set bits never runs
// from one suit into the next: runs are stretches of set bits, taken in bit
// order, which is suit order and then ascending value. Groups are values set
// in two or more suits. Each step records its combinations in the same order
// as the list form finds them.

constexpr int kSuitBits = 16;
constexpr uint64_t kEverySuit = 0x0001000100010001ull;  // times a 16-bit value: that value in every suit

struct HandMasks {
  uint64_t bits;
  uint32_t count;                      // cards in the hand
  Card* slot[kSuitCount * kSuitBits];  // slot[16 s + v] is valid where that bit of `bits` is set
};

// False when the hand is one the masks cannot hold: an empty reference, a suit
// or value out of range, or two cards of the same suit and value.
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

// The number of bits set in four bits, from a table in one constant, since a
// population count is a library call on the baseline x86-64 target.
std::size_t CountOfBits(uint32_t fourBits) { return (0x4332322132212110ull >> (fourBits * 4)) & 0xFu; }

uint32_t SuitBits(uint64_t bits, int suit) { return static_cast<uint32_t>(bits >> (suit * kSuitBits)) & 0xFFFFu; }

// Records the runs in `bits`: two cards as a missing meld, three or more as a
// meld set. Returns the cards in no run.
uint64_t TakeRuns(const HandMasks& hand, uint64_t bits, OrderResult& result) {
  uint64_t starts = bits & (bits >> 1) & ~(bits << 1);  // first card of every run of two or more
  const uint64_t singles = bits & ~(bits << 1) & ~(bits >> 1);
  while (starts != 0) {
    const int first = std::countr_zero(starts);
    starts &= starts - 1;
    const int length = std::countr_one(bits >> first);
    CardArrayList& target = length == 2 ? result.missingMelds : result.meldsSets;
    // A hand of distinct cards always fits (see CardArrayList); the check only guards.
    const std::span<Card*> cards = target.Append(static_cast<std::size_t>(length));
    if (cards.empty()) [[unlikely]]
      continue;
    // Card by card: for a few cards this beats the block copy the compiler would make of a plain loop.
    Card** out = cards.data();
    for (uint64_t run = ((uint64_t{1} << length) - 1u) << first; run != 0; run &= run - 1) {
      *out++ = hand.slot[std::countr_zero(run)];
    }
  }
  return singles;
}

// Records the equal-value groups in `bits`, ascending by value, each in suit
// order: two cards as a missing suit, three or four as a suit set. Returns the
// cards in no group.
uint64_t TakeGroups(const HandMasks& hand, uint64_t bits, OrderResult& result) {
  const uint32_t a = SuitBits(bits, 0), b = SuitBits(bits, 1), c = SuitBits(bits, 2), d = SuitBits(bits, 3);
  uint32_t shared = (a & b) | (a & c) | (a & d) | (b & c) | (b & d) | (c & d);
  const uint64_t grouped = (shared * kEverySuit) & bits;
  while (shared != 0) {
    const int value = std::countr_zero(shared);
    shared &= shared - 1;
    // The suits holding this value, one bit per suit.
    uint32_t suits = static_cast<uint32_t>(((grouped >> value) & kEverySuit) * 0x0001000200040008ull >> 48) & 0xFu;
    const std::size_t count = CountOfBits(suits);
    CardArrayList& target = count == 2 ? result.missingSuits : result.suitsSets;
    const std::span<Card*> cards = target.Append(count);
    if (cards.empty()) [[unlikely]]
      continue;
    Card** out = cards.data();
    while (suits != 0) {
      const int suit = std::countr_zero(suits);
      suits &= suits - 1;
      *out++ = hand.slot[suit * kSuitBits + value];
    }
  }
  return bits & ~grouped;
}

// The cards of `bits` as deadwoods, ascending by value. They hold no two cards
// of one value (those would have been grouped), so each value names one card.
void TakeDeadwoods(const HandMasks& hand, uint64_t bits, OrderResult& result) {
  uint32_t values = SuitBits(bits, 0) | SuitBits(bits, 1) | SuitBits(bits, 2) | SuitBits(bits, 3);
  CardList& deadwoods = result.deadwoods;
  deadwoods.resize_for_overwrite(hand.count);  // room for every card; trimmed below
  Card** out = deadwoods.data();
  std::size_t count = 0;
  while (values != 0) {
    const int value = std::countr_zero(values);
    values &= values - 1;
    const uint64_t column = (bits >> value) & kEverySuit;  // bit 16 s set for the card's suit s
    out[count++] = hand.slot[std::countr_zero(column) + value];
  }
  deadwoods.resize_for_overwrite(count);
}

// Melds first takes the runs and then groups among the cards left; suits
// first the other way round. Each step has one call site so it is inlined.
OrderResult EvaluateMasks(const HandMasks& hand, bool meldsFirst) {
  OrderResult result;
  uint64_t left = hand.bits;
  for (int step = 0; step < 2; ++step) {
    if ((step == 0) == meldsFirst) {
      left = TakeRuns(hand, left, result);
    } else {
      left = TakeGroups(hand, left, result);
    }
  }
  TakeDeadwoods(hand, left, result);
  return result;
}

bool HasRunOfThree(const HandMasks& hand) { return (hand.bits & (hand.bits >> 1) & (hand.bits >> 2)) != 0; }

bool HasGroupOfThree(const HandMasks& hand) {
  const uint32_t a = SuitBits(hand.bits, 0), b = SuitBits(hand.bits, 1), c = SuitBits(hand.bits, 2),
                 d = SuitBits(hand.bits, 3);
  return ((a & b & c) | (a & b & d) | (a & c & d) | (b & c & d)) != 0;
}

// The size of the set a spread takes: the first meld set melds first, else the
// first suit set suits first; 0 when there is neither.
int FirstSetSize(const HandMasks& hand) {
  const uint64_t bits = hand.bits;
  const uint64_t runStarts = bits & ~(bits << 1) & (bits >> 1) & (bits >> 2);  // runs of three or more
  if (runStarts != 0) return std::countr_one(bits >> std::countr_zero(runStarts));
  const uint32_t a = SuitBits(bits, 0), b = SuitBits(bits, 1), c = SuitBits(bits, 2), d = SuitBits(bits, 3);
  const uint32_t triples = (a & b & c) | (a & b & d) | (a & c & d) | (b & c & d);
  if (triples == 0) return 0;
  const int value = std::countr_zero(triples);
  return static_cast<int>(((a >> value) & 1u) + ((b >> value) & 1u) + ((c >> value) & 1u) + ((d >> value) & 1u));
}

// --- The evaluation step by step ---

// Appends the combination to `target` and takes its cards out of `pool`.
void Record(CardArrayList& target, const CardArray& combination, CardList& pool) {
  target.push_back(combination);
  pool = CardLogic::Diff(pool, combination.cards);
}

// The cards of `cards` by suit (cards of an unknown suit go to `strays`), skipping empty references.
void SplitBySuit(std::span<Card* const> cards, CardList (&bySuit)[kSuitCount], CardList& strays) {
  bool skipped = false;
  for (Card* card : cards) {
    if (card == nullptr) {
      skipped = true;
    } else if (IsValidCardType(card->cardType)) {
      bySuit[SuitIndex(card)].push_back(card);
    } else {
      strays.push_back(card);
    }
  }
  if (skipped) engine::Log::Warning("CardLogic: an empty card reference was left out of the evaluation");
}

CardList WithoutEmpty(std::span<Card* const> cards) {
  CardList kept;
  for (Card* card : cards) {
    if (card != nullptr) kept.push_back(card);
  }
  if (kept.size() != cards.size())
    engine::Log::Warning("CardLogic: an empty card reference was left out of the evaluation");
  return kept;
}

std::optional<CardList> SetOfAtLeast(const CardArray& set, int count) {
  if (static_cast<int>(set.cards.size()) < count) return std::nullopt;
  return CardList(set.cards.begin(), set.cards.end());
}

}  // namespace

int CardLogic::CompByValue(const Card* a, const Card* b) {
  if (a == nullptr || b == nullptr) return Compare(a != nullptr, b != nullptr);
  return Compare(a->value, b->value);
}

int CardLogic::CompByType(const Card* a, const Card* b) {
  if (a == nullptr || b == nullptr) return Compare(a != nullptr, b != nullptr);
  return Compare(SuitIndex(a), SuitIndex(b));
}

OrderResult CardLogic::Evaluate(std::span<Card* const> cards, bool meldsFirst) {
  HandMasks hand;
  if (ReadHand(cards, hand)) return EvaluateMasks(hand, meldsFirst);
  CardList copy(cards.begin(), cards.end());
  return meldsFirst ? SortByValue(copy) : SortInType(copy);
}

OrderResult CardLogic::Order(std::span<Card* const> cards, bool otherSortingByValue) {
  return Evaluate(cards, SortingByValue != otherSortingByValue);
}

OrderResult CardLogic::BotOrder(std::span<Card* const> cards, bool sortingBotByValue) {
  return Evaluate(cards, sortingBotByValue);
}

CardList CardLogic::OrderResultToHandCards(std::span<Card* const> handCards, const OrderResult& order) {
  const CardArrayList* sequence[4] = {&order.meldsSets, &order.suitsSets, &order.missingMelds, &order.missingSuits};
  if (!SortingByValue) {
    std::swap(sequence[0], sequence[1]);
    std::swap(sequence[2], sequence[3]);
  }
  CardList output;
  for (const CardArrayList* list : sequence) {
    for (const CardArray& combination : *list) {
      for (Card* card : combination.cards) {
        if (Contains(handCards, card)) output.push_back(card);
      }
    }
  }
  for (Card* card : order.deadwoods) {
    if (Contains(handCards, card) && !Contains(output, card)) output.push_back(card);
  }
  return output;
}

bool CardLogic::IsSet(std::span<Card*> cards) {
  SortByType(cards);
  HandMasks hand;
  if (ReadHand(cards, hand)) return HasRunOfThree(hand) || HasGroupOfThree(hand);
  CardList copy(cards.begin(), cards.end());
  if (SortByValue(copy).CountOfMeldsSets() > 0) return true;
  return SortInType(copy).CountOfSuitsSets() > 0;
}

bool CardLogic::IsSetForSpread(std::span<Card*> cards, int count) {
  SortByType(cards);
  HandMasks hand;
  if (ReadHand(cards, hand)) {
    const int size = FirstSetSize(hand);
    return size > 0 && count < size;
  }
  const OrderResult melds = Evaluate(cards, true);
  if (!melds.meldsSets.empty()) return count < static_cast<int>(melds.meldsSets.front().cards.size());
  const OrderResult suits = Evaluate(cards, false);
  if (!suits.suitsSets.empty()) return count < static_cast<int>(suits.suitsSets.front().cards.size());
  return false;
}

std::optional<CardList> CardLogic::OrderSpread(std::span<Card*> cards, int count) {
  SortByType(cards);
  const OrderResult melds = Evaluate(cards, true);
  if (!melds.meldsSets.empty()) return SetOfAtLeast(melds.meldsSets.front(), count);
  const OrderResult suits = Evaluate(cards, false);
  if (!suits.suitsSets.empty()) return SetOfAtLeast(suits.suitsSets.front(), count);
  return std::nullopt;
}

CardArrayList CardLogic::FindSuits(std::span<Card* const> cards) {
  CardArrayList groups;
  for (int value = Card::MinValue; value <= Card::MaxValue; ++value) {
    CardList group;
    for (Card* card : cards) {
      if (card != nullptr && card->value == value) group.push_back(card);
    }
    SortByType(group);
    if (group.size() >= 2 && group.size() <= 4) groups.emplace_back(group);
  }
  return groups;
}

CardArrayList CardLogic::FindMelds(std::span<Card* const> suitCards) {
  CardArrayList runs;
  if (suitCards.empty()) return runs;
  CardList run;
  auto close = [&runs, &run] {
    if (run.size() >= 2) runs.emplace_back(run);
    run.clear();
  };
  bool first = true;
  int expected = 0;
  for (Card* card : suitCards) {
    if (!card) {
      engine::Log::Warning("CardLogic: an empty card reference was skipped");
      continue;
    }
    if (first) {
      first = false;
      expected = card->value;
    }
    if (card->value != expected) {
      close();
      expected = card->value;
    }
    run.push_back(card);
    ++expected;
  }
  close();
  return runs;
}

CardList CardLogic::Diff(std::span<Card* const> base, std::span<Card* const> remove) {
  CardList kept;
  for (Card* card : base) {
    if (!Contains(remove, card)) kept.push_back(card);
  }
  return kept;
}

OrderResult CardLogic::SortByValue(std::span<Card*> cards) {
  SortByType(cards);
  OrderResult result;
  CardList bySuit[kSuitCount];
  CardList strays;
  SplitBySuit(cards, bySuit, strays);
  CardList leftover;
  for (CardList& suitCards : bySuit) {
    if (suitCards.empty()) continue;
    SortByValueOnly(suitCards);
    if (suitCards.size() < 2) {
      leftover.push_back(suitCards.front());
      continue;
    }
    CardList pool = suitCards;
    for (const CardArray& run : FindMelds(suitCards)) {
      Record(run.cards.size() == 2 ? result.missingMelds : result.meldsSets, run, pool);
    }
    for (Card* card : pool) leftover.push_back(card);
  }
  for (Card* card : strays) leftover.push_back(card);
  CardList pool = leftover;
  for (const CardArray& group : FindSuits(leftover)) {
    Record(group.cards.size() == 2 ? result.missingSuits : result.suitsSets, group, pool);
  }
  SortByValueOnly(pool);
  result.deadwoods = std::move(pool);
  return result;
}

OrderResult CardLogic::SortInType(std::span<Card*> cards) {
  SortByType(cards);
  OrderResult result;
  CardList pool = WithoutEmpty(cards);
  for (const CardArray& group : FindSuits(cards)) {
    Record(group.cards.size() == 2 ? result.missingSuits : result.suitsSets, group, pool);
  }
  CardList bySuit[kSuitCount];
  CardList strays;
  SplitBySuit(pool, bySuit, strays);
  for (CardList& suitCards : bySuit) {
    if (suitCards.empty()) continue;
    SortByValueOnly(suitCards);
    for (const CardArray& run : FindMelds(suitCards)) {
      Record(run.cards.size() == 2 ? result.missingMelds : result.meldsSets, run, suitCards);
    }
    for (Card* card : suitCards) result.deadwoods.push_back(card);
  }
  for (Card* card : strays) result.deadwoods.push_back(card);
  SortByValueOnly(result.deadwoods);
  return result;
}
