#include "bench/BenchDeck.h"

#include "cards/Card.h"
#include "cards/CardTemplate.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace AI {

namespace {

// The cards in deck order, kept on the root that survives scene loads.
class DeckHolder : public engine::Component {
 public:
  std::vector<Card*> cards;
};

DeckHolder& Holder(engine::World& world) {
  for (engine::GameObject* root : world.RootObjects())
    if (root->dontDestroyOnLoad && root->name == BenchDeck::RootName)
      if (auto* holder = root->GetComponent<DeckHolder>()) return *holder;
  engine::GameObject* root = world.CreateObject(BenchDeck::RootName);
  root->dontDestroyOnLoad = true;
  auto* holder = root->AddComponent<DeckHolder>();
  for (CardType type : AllCardTypes)
    for (int value = Card::MinValue; value <= Card::MaxValue; ++value)
      if (Card* card = CreateCard(world, root->transform(), type, value)) holder->cards.push_back(card);
  return *holder;
}

}  // namespace

std::vector<Card*> BenchDeck::Take(engine::World& world) {
  DeckHolder& holder = Holder(world);
  for (Card* card : holder.cards) {
    card->Initialize();
    card->SetSortingOrder(1);
  }
  return holder.cards;
}

void BenchDeck::Collect(engine::World& world) {
  DeckHolder& holder = Holder(world);
  engine::Transform* root = holder.transform();
  for (Card* card : holder.cards)
    if (card->transform()->parent() != root) card->transform()->SetParent(root, false);
}

}  // namespace AI
