#pragma once
// The four suits and the two colours of the deck. Both are stored as 32-bit
// integers; a card's colour is its suit number with all but the lowest bit
// cleared, so Clubs and Spades are black, Diamonds and Hearts red.

#include <cstdint>
#include <string>

enum class CardType : int32_t { Clubs = 0, Diamonds = 1, Spades = 2, Hearts = 3 };

enum class CardColor : int32_t { Black = 0, Red = 1 };

// Suits in deck order, for loops over the deck.
inline constexpr CardType AllCardTypes[] = {CardType::Clubs, CardType::Diamonds, CardType::Spades, CardType::Hearts};

constexpr bool IsValidCardType(CardType type) {
  return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) <= 3;
}

constexpr CardColor ColorOf(CardType type) { return static_cast<CardColor>(static_cast<int32_t>(type) & 1); }

// The enumeration names ("Clubs", "Red", ...); a number outside the
// enumeration prints as that number.
std::string CardTypeName(CardType type);
std::string CardColorName(CardColor color);
