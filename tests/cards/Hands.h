#pragma once
// Cards for tests by their short names: value A, 2-10, J, Q, K followed by the
// suit C, D, S or H ("5C", "10H", "QS"). A Hands object owns one standalone
// deck; several Hands objects are several decks.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardArray.h"
#include "cards/OrderResult.h"

namespace cards_test {

inline std::string ShortName(const Card* card) {
  if (card == nullptr) return "null";
  static const char* const kValues[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  static const char kSuits[] = {'C', 'D', 'S', 'H'};
  const int value = card->value >= 1 && card->value <= 13 ? card->value : 0;
  const int suit = static_cast<int>(card->cardType);
  return std::string(kValues[value]) + (suit >= 0 && suit < 4 ? kSuits[suit] : '?');
}

template <class Cards>
std::string Names(const Cards& cards) {
  std::string text;
  for (const Card* card : cards) text += (text.empty() ? "" : " ") + ShortName(card);
  return text.empty() ? "-" : text;
}

inline std::string Names(const CardArrayList& list) {
  std::string text;
  for (const CardArray& combination : list) text += (text.empty() ? "" : ", ") + Names(combination.cards);
  return text.empty() ? "-" : text;
}

// "melds: ... | suits: ... | missingMelds: ... | missingSuits: ... | deadwoods: ...",
// combinations separated by commas, in the result's order.
inline std::string Describe(const OrderResult& result) {
  return "melds: " + Names(result.meldsSets) + " | suits: " + Names(result.suitsSets) +
         " | missingMelds: " + Names(result.missingMelds) + " | missingSuits: " + Names(result.missingSuits) +
         " | deadwoods: " + Names(result.deadwoods);
}

class Hands {
 public:
  Hands() : _deck(MakeStandaloneDeck()) {}

  Card* Get(const std::string& name) const {
    const std::string valueText = name.substr(0, name.size() - 1);
    const char suitText = name.back();
    int value = 0;
    if (valueText == "A")
      value = 1;
    else if (valueText == "J")
      value = 11;
    else if (valueText == "Q")
      value = 12;
    else if (valueText == "K")
      value = 13;
    else
      value = std::stoi(valueText);
    const std::string suits = "CDSH";
    const auto suit = suits.find(suitText);
    EXPECT_NE(suit, std::string::npos) << name;
    return _deck.at(suit * 13 + static_cast<std::size_t>(value - 1)).get();
  }

  // "5C 6C 7C" -> those three cards of this deck, in that order.
  std::vector<Card*> Hand(const std::string& names) const {
    std::vector<Card*> hand;
    std::istringstream words(names);
    for (std::string name; words >> name;) hand.push_back(Get(name));
    return hand;
  }

  const std::vector<std::unique_ptr<Card>>& deck() const { return _deck; }

 private:
  std::vector<std::unique_ptr<Card>> _deck;
};

}  // namespace cards_test
