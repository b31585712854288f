#pragma once
// Short lists of card references, and the combinations hand evaluation finds.
//
// `CardList` is a short list of cards that keeps 7 inside the object (the most
// a hand holds while it is evaluated) and goes to the heap only beyond that.
//
// A `CardArray` is one combination (a meld set, a suit set or a missing one):
// a view of its cards, which live in the `CardArrayList` that holds it. The
// list keeps the cards of all its combinations one after another in a single
// array inside the object, plus where each combination ends. Filling one takes
// no heap and no bookkeeping per combination, and dropping one costs nothing:
// an evaluation of a hand builds four of them, so this is where it saves most.
//
// The room is fixed: 52 cards in at most 26 combinations, every card of a deck
// as pairs. An evaluation of distinct cards never needs more; a combination
// that would not fit (a list of cards from several decks) is left out and logged.
// A view stays valid while its list lives and is not changed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "cards/InlineVector.h"

class Card;

// A short list of card references; the cards themselves are shared, never owned.
using CardList = InlineVector<Card*, 7>;

struct CardArray {
  std::span<Card* const> cards;

  CardArray() = default;
  // A view of the given cards (not a copy).
  explicit CardArray(std::span<Card* const> source) : cards(source) {}

  // Same cards in the same order.
  friend bool operator==(const CardArray& a, const CardArray& b) { return std::ranges::equal(a.cards, b.cards); }
};

class CardArrayList {
 public:
  static constexpr std::size_t MaxCards = 52;
  static constexpr std::size_t MaxCombinations = 26;

  // Walks the combinations in order; dereferencing gives a view by value.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = CardArray;
    using difference_type = std::ptrdiff_t;
    using reference = CardArray;
    using pointer = void;

    const_iterator() = default;
    const_iterator(const CardArrayList* list, std::size_t index) : _list(list), _index(index) {}

    CardArray operator*() const { return (*_list)[_index]; }
    CardArray operator[](difference_type n) const { return (*_list)[_index + static_cast<std::size_t>(n)]; }
    const_iterator& operator++() {
      ++_index;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++_index;
      return was;
    }
    const_iterator& operator--() {
      --_index;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator was = *this;
      --_index;
      return was;
    }
    const_iterator& operator+=(difference_type n) {
      _index += static_cast<std::size_t>(n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) {
      _index -= static_cast<std::size_t>(n);
      return *this;
    }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a._index) - static_cast<difference_type>(b._index);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a._index == b._index; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a._index <=> b._index; }

   private:
    const CardArrayList* _list = nullptr;
    std::size_t _index = 0;
  };
  using iterator = const_iterator;
  using value_type = CardArray;
  using size_type = std::size_t;

  CardArrayList() noexcept {}  // the arrays are written as combinations arrive
  CardArrayList(const CardArrayList& other) noexcept { CopyFrom(other); }
  CardArrayList& operator=(const CardArrayList& other) noexcept {
    if (this != &other) CopyFrom(other);
    return *this;
  }

  std::size_t size() const noexcept { return _count; }
  bool empty() const noexcept { return _count == 0; }
  // Every card of every combination, in order.
  std::size_t card_count() const noexcept { return _cardCount; }

  CardArray operator[](std::size_t i) const noexcept {
    const std::size_t first = i == 0 ? 0 : _ends[i - 1];
    return CardArray(std::span<Card* const>(_cards + first, _ends[i] - first));
  }
  CardArray front() const noexcept { return (*this)[0]; }
  CardArray back() const noexcept { return (*this)[_count - 1]; }
  const_iterator begin() const noexcept { return {this, 0}; }
  const_iterator end() const noexcept { return {this, _count}; }

  // Adds a combination of `size` cards and returns its cards for the caller to
  // write; an empty span (and a log line) when the list has no room for it.
  std::span<Card*> Append(std::size_t size) {
    const std::size_t first = _cardCount;
    if (_count == MaxCombinations || size > MaxCards - first) [[unlikely]] {
      LogFull();
      return {};
    }
    _cardCount = static_cast<uint8_t>(first + size);
    _ends[_count++] = _cardCount;
    return {_cards + first, size};
  }
  // Adds a copy of the given cards as a combination.
  void emplace_back(std::span<Card* const> cards) {
    const std::span<Card*> out = Append(cards.size());
    std::copy(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(out.size()), out.begin());
  }
  void push_back(const CardArray& combination) { emplace_back(combination.cards); }
  void clear() noexcept { _count = _cardCount = 0; }

  friend bool operator==(const CardArrayList& a, const CardArrayList& b) {
    return a._count == b._count && std::equal(a._ends, a._ends + a._count, b._ends) &&
           std::equal(a._cards, a._cards + a.card_count(), b._cards);
  }

 private:
  [[gnu::cold]] static void LogFull();

  void CopyFrom(const CardArrayList& other) noexcept {
    _count = other._count;
    _cardCount = other._cardCount;
    std::copy(other._ends, other._ends + other._count, _ends);
    std::copy(other._cards, other._cards + other.card_count(), _cards);
  }

  uint8_t _count = 0;              // combinations
  uint8_t _cardCount = 0;          // cards of all combinations
  uint8_t _ends[MaxCombinations];  // one past the last card of each combination
  Card* _cards[MaxCards];
};
