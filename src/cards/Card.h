#pragma once
// One physical playing card at the table. A game uses one deck of 52 (four
// suits, values 1 to 13, ace low, no jokers); the table scene creates them once
// and then only passes references around: hands, piles, spread rows and
// evaluation results all hold `Card*`, and two references are equal exactly
// when they designate the same card object.
//
// Points are min(value, 10): ace 1, two to ten their value, jack, queen and
// king 10. They are the only measure of a hand's worth in the game.
//
// The card's rules data lives here; how it looks and moves (design, drawing
// order, face, selection, resting place, drag flags) is the presentation part
// of the same class.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardType.h"
#include "engine/Component.h"

class Card : public engine::Component {
 public:
  static constexpr int MinValue = 1;   // ace
  static constexpr int MaxValue = 13;  // king
  static constexpr int DeckSize = 52;

  // --- Rules data ---
  CardType cardType = CardType::Clubs;
  CardColor cardColor = CardColor::Black;
  int value = MinValue;
  // Position in the hand, bot hand or spread row holding the card; -1 when it
  // belongs to none (new, on the desk, on the discard pile).
  int handIndex = -1;

  // Stores suit, colour and value, then draws the card in the current design.
  // The colour always follows the suit (suit AND 1) and the value is kept in
  // 1..13; a disagreeing colour or a value out of range is logged and mended.
  void SetCard(CardType type, CardColor color, int val);
  // Takes the card out of every holder (handIndex -1) and resets its look.
  void Initialize();
  // Points: min(value, 10).
  int GetValue() const { return value < 10 ? value : 10; }

  // Identity: equal when both references are empty or designate the same card.
  bool Equals(const Card* other) const { return this == other; }
  static bool Equals(const Card* a, const Card* b) { return a == b; }
  // Combines the object's identity with suit and value.
  std::size_t GetHashCode() const;
  // "Card: " + value + " " + suit name, e.g. "Card: 12 Hearts".
  std::string ToString() const;

  // Draws the card in the current card design.
  void SetTheme();

  // --- Presentation ---
};

// The 52 cards of a deck as standalone objects (no scene), in deck order:
// Clubs A-K, Diamonds A-K, Spades A-K, Hearts A-K, each set and initialized.
std::vector<std::unique_ptr<Card>> MakeStandaloneDeck();
