// Cost of laying out a deck and of a frame while cards are moving.
#include <benchmark/benchmark.h>

#include <vector>

#include "cards/Card.h"
#include "cards/CardArt.h"
#include "cards/CardTemplate.h"
#include "cards/ThemeController.h"
#include "engine/World.h"

namespace {

std::unique_ptr<engine::World> TableWorld() {
  RegisterCardDesigns();
  CardTemplate::Register();
  engine::WorldOptions options;
  options.useDataDirectoryStore = false;
  auto world = std::make_unique<engine::World>(options);
  world->CreateObject("ThemeController")->AddComponent<ThemeController>();
  return world;
}

}  // namespace

// Instantiating the 52 cards of a game scene from the template (art is shared and already drawn).
static void CardTemplate_Create52Cards(benchmark::State& state) {
  auto world = TableWorld();
  engine::GameObject* desk = world->CreateObject("Desk");
  CreateCard(*world, desk->transform(), CardType::Clubs, 1);  // draws the design once, outside the timing
  for (auto _ : state) {
    std::vector<Card*> deck;
    for (int suit = 0; suit < 4; ++suit)
      for (int value = 1; value <= 13; ++value)
        deck.push_back(CreateCard(*world, desk->transform(), static_cast<CardType>(suit), value));
    benchmark::DoNotOptimize(deck.data());
    state.PauseTiming();
    for (Card* c : deck) world->Destroy(c->gameObject());
    world->Tick(0);
    state.ResumeTiming();
  }
}
BENCHMARK(CardTemplate_Create52Cards)->Unit(benchmark::kMicrosecond);

// One frame of a table where all 52 cards are on their way to a holder.
static void Card_FrameWith52Moving(benchmark::State& state) {
  auto world = TableWorld();
  engine::GameObject* desk = world->CreateObject("Desk");
  engine::GameObject* hand = world->CreateObject("Hand");
  hand->tag = "BotCard";
  std::vector<Card*> deck;
  for (int suit = 0; suit < 4; ++suit)
    for (int value = 1; value <= 13; ++value)
      deck.push_back(CreateCard(*world, desk->transform(), static_cast<CardType>(suit), value));
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 18 == 0) {  // a new move for every card each 0.3 s
      state.PauseTiming();
      for (size_t i = 0; i < deck.size(); ++i) {
        deck[i]->SetRestingValues({static_cast<float>(i % 7), static_cast<float>(frame % 5), 0}, {0, 0, 10}, 0.3f,
                                  false);
        deck[i]->DealCard(frame % 36 == 1 ? hand->transform() : desk->transform());
      }
      state.ResumeTiming();
    }
    world->Tick(1.0f / 60.0f);
  }
}
BENCHMARK(Card_FrameWith52Moving)->Unit(benchmark::kMicrosecond);
