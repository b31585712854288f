#pragma once
// The bench's 52 cards. A bench plays hundreds of thousands of games, each in
// a freshly loaded scene, so the cards are made once and kept across scene
// loads; each game takes them back reset (Card::Initialize), exactly as newly
// made cards would be.
//
// A headless run (the default) uses cards with no scene object at all: the
// bench only reads their suit and value, and a card without an object has
// nothing to move or draw, so the scene holds only the bench's own handful of
// objects. With DrawnCards the cards come from the card template instead and
// live under a root object that survives scene loads (for a bench shown in a
// window); the game end then collects the ones the spread areas hold.

#include <vector>

class Card;

namespace engine {
class World;
}

namespace AI {

class BenchDeck {
 public:
  static constexpr const char* RootName = "BenchDeck";
  static inline bool DrawnCards = false;

  // The 52 cards in deck order (Clubs A-K, Diamonds, Spades, Hearts), reset.
  static std::vector<Card*> Take(engine::World& world);
  // Puts every drawn card back under the root, so the next scene load keeps them.
  static void Collect(engine::World& world);
};

}  // namespace AI
