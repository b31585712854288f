// The bots' decisions on hands as the table sees them: the draw choice (two
// evaluations of the hand) and the discard choice, per level. Hands and pile
// tops are drawn before timing; the timed loop walks through them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bots/BotDecisions.h"
#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "engine/Random.h"

namespace {

constexpr std::size_t kCases = 1024;

struct Case {
  std::vector<Card*> hand;  // five cards before the draw, six at the discard
  Card* top;
  std::vector<Card*> memory;
};

const std::vector<Case>& Cases(std::size_t handSize) {
  static const auto deck = MakeStandaloneDeck();
  static std::vector<Case> cases[8];
  std::vector<Case>& list = cases[handSize];
  if (list.empty()) {
    engine::Random::Seed(42);
    std::vector<Card*> cards;
    for (const auto& card : deck) cards.push_back(card.get());
    for (std::size_t i = 0; i < kCases; ++i) {
      CardLogic::Shuffle(cards);
      Case c;
      c.hand.assign(cards.begin(), cards.begin() + static_cast<long>(handSize));
      c.top = cards[handSize];
      c.memory.assign(cards.begin() + static_cast<long>(handSize) + 1,
                      cards.begin() + static_cast<long>(handSize) + 11);
      list.push_back(c);
    }
  }
  return list;
}

void Bot_DrawDecision(benchmark::State& state) {
  const auto level = static_cast<AgentType>(state.range(0));
  const auto& cases = Cases(5);
  std::size_t i = 0;
  for (auto _ : state) {
    const Case& c = cases[i++ & (kCases - 1)];
    benchmark::DoNotOptimize(
        BotDecisions::ShouldDrawFromDiscard(level, c.hand, BotDecisions::SortingByValueOf(level), c.top, 5, c.memory));
  }
}
BENCHMARK(Bot_DrawDecision)->DenseRange(0, 4);

void Bot_DiscardDecision(benchmark::State& state) {
  const auto level = static_cast<AgentType>(state.range(0));
  const auto& cases = Cases(6);
  std::vector<OrderResult> sorted;
  for (const Case& c : cases) sorted.push_back(CardLogic::BotOrder(c.hand, BotDecisions::SortingByValueOf(level)));
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ & (kCases - 1);
    benchmark::DoNotOptimize(BotDecisions::CardToDiscard(level, cases[k].hand, sorted[k], cases[k].memory));
  }
}
BENCHMARK(Bot_DiscardDecision)->DenseRange(0, 4);

}  // namespace
