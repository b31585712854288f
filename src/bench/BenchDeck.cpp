#include "bench/BenchDeck.h"

#include <memory>

#include "cards/Card.h"
#include "cards/CardTemplate.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace AI {

namespace {

// The drawn cards in deck order, kept on the root that survives scene loads.
class DeckHolder : public engine::Component {
 public:
  std::vector<Card*> cards;
};

DeckHolder* FindHolder(engine::World& world) {
  for (engine::GameObject* root : world.RootObjects())
    if (root->dontDestroyOnLoad && root->name == BenchDeck::RootName)
      if (auto* holder = root->GetComponent<DeckHolder>()) return holder;
  return nullptr;
}

DeckHolder& Holder(engine::World& world) {
  if (DeckHolder* holder = FindHolder(world)) return *holder;
  engine::GameObject* root = world.CreateObject(BenchDeck::RootName);
  root->dontDestroyOnLoad = true;
  auto* holder = root->AddComponent<DeckHolder>();
  for (CardType type : AllCardTypes)
    for (int value = Card::MinValue; value <= Card::MaxValue; ++value)
      if (Card* card = CreateCard(world, root->transform(), type, value)) holder->cards.push_back(card);
  return *holder;
}

std::vector<Card*> Headless() {
  static const std::vector<std::unique_ptr<Card>> deck = MakeStandaloneDeck();
  std::vector<Card*> cards;
  cards.reserve(deck.size());
  for (const auto& card : deck) cards.push_back(card.get());
  return cards;
}

}  // namespace

std::vector<Card*> BenchDeck::Take(engine::World& world) {
  std::vector<Card*> cards = DrawnCards ? Holder(world).cards : Headless();
  for (Card* card : cards) {
    card->Initialize();
    card->SetSortingOrder(1);
  }
  return cards;
}

void BenchDeck::Collect(engine::World& world) {
  DeckHolder* holder = FindHolder(world);
  if (!holder) return;
  engine::Transform* root = holder->transform();
  for (Card* card : holder->cards)
    if (card->transform()->parent() != root) card->transform()->SetParent(root, false);
}

}  // namespace AI
