#include "cards/Card.h"

#include <algorithm>
#include <functional>

#include "engine/Log.h"

std::string CardTypeName(CardType type) {
  switch (type) {
    case CardType::Clubs:
      return "Clubs";
    case CardType::Diamonds:
      return "Diamonds";
    case CardType::Spades:
      return "Spades";
    case CardType::Hearts:
      return "Hearts";
  }
  return std::to_string(static_cast<int32_t>(type));
}

std::string CardColorName(CardColor color) {
  switch (color) {
    case CardColor::Black:
      return "Black";
    case CardColor::Red:
      return "Red";
  }
  return std::to_string(static_cast<int32_t>(color));
}

void Card::SetCard(CardType type, CardColor color, int val) {
  if (!IsValidCardType(type)) {
    engine::Log::Warning("Card: unknown suit " + CardTypeName(type) + ", using Clubs");
    type = CardType::Clubs;
  }
  if (color != ColorOf(type)) {
    engine::Log::Warning("Card: colour " + CardColorName(color) + " does not match suit " + CardTypeName(type) +
                         ", using " + CardColorName(ColorOf(type)));
    color = ColorOf(type);
  }
  if (val < MinValue || val > MaxValue) {
    const int mended = std::clamp(val, MinValue, MaxValue);
    engine::Log::Warning("Card: value " + std::to_string(val) + " out of range, using " + std::to_string(mended));
    val = mended;
  }
  cardType = type;
  cardColor = color;
  value = val;
  SetTheme();
}

void Card::Initialize() {
  handIndex = -1;
  // The presentation reset (place, face, highlight, touch) joins here.
}

std::size_t Card::GetHashCode() const {
  std::size_t hash = std::hash<const void*>{}(this);
  hash ^= static_cast<std::size_t>(cardType) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  hash ^= static_cast<std::size_t>(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  return hash;
}

std::string Card::ToString() const { return "Card: " + std::to_string(value) + " " + CardTypeName(cardType); }

void Card::SetTheme() {
  // The look (labels, suit icons, court pictures, card back) comes from the
  // chosen card design and is applied by the presentation code; a card without
  // a design present (a standalone card, a headless bench game) has nothing to draw.
}

std::vector<std::unique_ptr<Card>> MakeStandaloneDeck() {
  std::vector<std::unique_ptr<Card>> deck;
  deck.reserve(Card::DeckSize);
  for (CardType type : AllCardTypes) {
    for (int val = Card::MinValue; val <= Card::MaxValue; ++val) {
      auto card = std::make_unique<Card>();
      card->SetCard(type, ColorOf(type), val);
      card->Initialize();
      deck.push_back(std::move(card));
    }
  }
  return deck;
}
