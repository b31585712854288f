#pragma once
// The bench's 52 cards. A bench plays hundreds of thousands of games, each in
// a freshly loaded scene, so the cards are made once from the card template
// (in deck order) and kept under a root object that survives scene loads; each
// game takes them back reset (Card::Initialize), exactly as newly made cards
// would be, and the game end collects the ones the spread areas hold.

#include <vector>

class Card;

namespace engine {
class World;
}

namespace AI {

class BenchDeck {
 public:
  static constexpr const char* RootName = "BenchDeck";
  // The 52 cards in deck order (Clubs A-K, Diamonds, Spades, Hearts), reset.
  static std::vector<Card*> Take(engine::World& world);
  // Puts every card back under the root, so the next scene load keeps them.
  static void Collect(engine::World& world);
};

}  // namespace AI
