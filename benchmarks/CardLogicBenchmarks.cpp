// Cost of hand evaluation on the hand sizes the table evaluates: 5 cards after
// a throw, 6 after a draw, 7 for headroom. "MeldRich" hands come from a narrow
// window of values in two or three suits, so runs and groups compete for the
// same cards; the plain cases are random hands from the whole deck. All hands
// are drawn before timing; the timed loop walks through them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "engine/Random.h"

namespace {

constexpr std::size_t kHandCount = 1024;  // a power of two: the loop wraps with a mask

const std::vector<std::unique_ptr<Card>>& Deck() {
  static const auto deck = MakeStandaloneDeck();
  return deck;
}

std::vector<Card*> DeckCards(bool meldRich, int round) {
  std::vector<Card*> cards;
  const int suits = 2 + round % 2;
  const int low = 1 + round % 8;
  for (const auto& card : Deck()) {
    const bool inWindow = static_cast<int>(card->cardType) < suits && card->value >= low && card->value < low + 6;
    if (!meldRich || inWindow) cards.push_back(card.get());
  }
  return cards;
}

// Hands lie side by side in one block, as a hand in play sits warm in the cache.
class HandSet {
 public:
  HandSet(int size, bool meldRich) : _size(static_cast<std::size_t>(size)), _cards(kHandCount * _size) {
    engine::Random::Seed(static_cast<uint64_t>(size * 2 + (meldRich ? 1 : 0)));
    for (std::size_t i = 0; i < kHandCount; ++i) {
      std::vector<Card*> cards = DeckCards(meldRich, static_cast<int>(i));
      CardLogic::Shuffle(cards);
      std::copy_n(cards.begin(), _size, _cards.begin() + static_cast<std::ptrdiff_t>(i * _size));
    }
  }
  std::span<Card* const> operator[](std::size_t i) const {
    return {_cards.data() + (i & (kHandCount - 1)) * _size, _size};
  }

 private:
  std::size_t _size;
  std::vector<Card*> _cards;
};

template <class Evaluate>
void RunEvaluation(benchmark::State& state, bool meldRich, Evaluate evaluate) {
  const HandSet hands(static_cast<int>(state.range(0)), meldRich);
  std::size_t i = 0;
  for (auto _ : state) {
    OrderResult result = evaluate(hands[i++]);
    benchmark::DoNotOptimize(result);
  }
}

// The player's evaluation with the sort switch in its default place: melds first.
void CardLogic_Order(benchmark::State& state) {
  RunEvaluation(state, false, [](std::span<Card* const> hand) { return CardLogic::Order(hand, false); });
}
void CardLogic_Order_MeldRich(benchmark::State& state) {
  RunEvaluation(state, true, [](std::span<Card* const> hand) { return CardLogic::Order(hand, false); });
}
void CardLogic_Order_SuitsFirst_MeldRich(benchmark::State& state) {
  RunEvaluation(state, true, [](std::span<Card* const> hand) { return CardLogic::Order(hand, true); });
}

// A bot's evaluation, suits first (the Easy level's choice).
void CardLogic_BotOrder(benchmark::State& state) {
  RunEvaluation(state, false, [](std::span<Card* const> hand) { return CardLogic::BotOrder(hand, false); });
}
void CardLogic_BotOrder_MeldRich(benchmark::State& state) {
  RunEvaluation(state, true, [](std::span<Card* const> hand) { return CardLogic::BotOrder(hand, false); });
}

// The step-by-step form, for comparison with the mask evaluation.
void CardLogic_SortByValue_StepByStep_MeldRich(benchmark::State& state) {
  const HandSet hands(static_cast<int>(state.range(0)), true);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::span<Card* const> hand = hands[i++];
    CardList copy(hand.begin(), hand.end());
    OrderResult result = CardLogic::SortByValue(copy);
    benchmark::DoNotOptimize(result);
  }
}

// A missing combination plus one remembered discard, as the bots and hints ask;
// half of the lists hold a set. IsSet sorts its list, so each call gets a fresh copy.
void CardLogic_IsSet(benchmark::State& state) {
  engine::Random::Seed(3);
  std::vector<std::array<Card*, 3>> lists;
  for (std::size_t i = 0; i < kHandCount; ++i) {
    std::vector<Card*> cards = DeckCards(i % 2 == 1, static_cast<int>(i));
    CardLogic::Shuffle(cards);
    lists.push_back({cards[0], cards[1], cards[2]});
  }
  std::size_t i = 0;
  for (auto _ : state) {
    std::array<Card*, 3> list = lists[i++ & (kHandCount - 1)];
    benchmark::DoNotOptimize(CardLogic::IsSet(list));
  }
}

// A spread of three (a run or three of a kind) plus a candidate card; about
// one candidate in three extends the spread.
void CardLogic_IsSetForSpread(benchmark::State& state) {
  engine::Random::Seed(4);
  const auto& deck = Deck();
  auto at = [&deck](int suit, int value) { return deck[static_cast<std::size_t>(suit * 13 + value - 1)].get(); };
  std::vector<std::array<Card*, 4>> lists;
  for (std::size_t i = 0; i < kHandCount; ++i) {
    const int suit = engine::Random::Range(0, 4);
    const int value = engine::Random::Range(2, 11);
    std::array<Card*, 4> list{};
    if (i % 2 == 0) {
      list = {at(suit, value), at(suit, value + 1), at(suit, value + 2), nullptr};
      const int candidate = engine::Random::Range(0, 3);
      list[3] = candidate == 0 ? at(suit, value - 1) : candidate == 1 ? at(suit, value + 3) : at((suit + 1) % 4, value);
    } else {
      list = {at((suit + 1) % 4, value), at((suit + 2) % 4, value), at((suit + 3) % 4, value), nullptr};
      list[3] = engine::Random::Range(0, 3) == 0 ? at(suit, value) : at((suit + 1) % 4, value + 1);
    }
    lists.push_back(list);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    std::array<Card*, 4> list = lists[i++ & (kHandCount - 1)];
    benchmark::DoNotOptimize(CardLogic::IsSetForSpread(list, 3));
  }
}

}  // namespace

BENCHMARK(CardLogic_Order)->DenseRange(5, 7);
BENCHMARK(CardLogic_Order_MeldRich)->DenseRange(5, 7);
BENCHMARK(CardLogic_Order_SuitsFirst_MeldRich)->DenseRange(5, 7);
BENCHMARK(CardLogic_BotOrder)->DenseRange(5, 7);
BENCHMARK(CardLogic_BotOrder_MeldRich)->DenseRange(5, 7);
BENCHMARK(CardLogic_SortByValue_StepByStep_MeldRich)->Arg(7);
BENCHMARK(CardLogic_IsSet)->Arg(3);
BENCHMARK(CardLogic_IsSetForSpread)->Arg(4);
