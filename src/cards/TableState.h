#pragma once
// The table's rules, headless: the desk and the discard pile with the desk's
// refill, the deal, which card a spread takes and how it then lies, the knock
// gate, the winner with its ties, and the two ways a round without knocking
// ends with nobody out (nothing left to draw, a table that has stalled).
//
// The rules. A game deals five cards to each of three seats from a shuffled
// deck, card 3i + s being seat s's i-th card; the next card is turned up as
// the first discard and the rest is stacked face down as the desk, its first
// card on top. A seat draws the desk's top card or the discard pile's. When
// the desk runs out (as its last card is taken, or found empty), every card
// below the discard pile's top is shuffled into a new desk and every discard
// memory forgets; the top card stays and is remembered anew. A spread takes a
// card that extends its run at either end or adds the fourth card to its
// three of a kind; the run then lies in ascending order, the kind in suit
// order. A seat may knock with a total below 14 once the turn-step counter is
// past 5; a bot knocks only from the player's experience count 6. The lowest
// total wins and ties go to the lower seat (the player, seat 0, wins every
// tie); second place goes to the lower of the other two totals, a tie to the
// higher seat.
//
// The state refers to cards it does not own. The game's desk and discard pile
// are its animated views (PlayTable), the bench's piles and the headless level
// table play on states of their own. What the piles do that others must hear
// of (a discard to remember, the memories to clear, a rebuilt desk to show) is
// told to the Listener.

#include <array>
#include <deque>
#include <span>
#include <vector>

class Card;

class TableState {
 public:
  static constexpr int SeatCount = 3;
  static constexpr int HandSize = 5;
  // Cards dealt into the hands; the next one is the first discard.
  static constexpr int DealtCount = SeatCount * HandSize;
  // A table without knocking has stalled once this many whole passes through
  // a rebuilt desk have brought nothing to the table.
  static constexpr int QuietDeskPasses = 2;

  class Listener {
   public:
    virtual ~Listener() = default;
    // `card` was laid on the discard pile over `below` cards.
    virtual void CardDiscarded(Card* card, int below) = 0;
    // Everything below the top card went into a new desk: every memory forgets.
    virtual void DiscardsForgotten() = 0;
    // A rebuilt desk was stacked from `cards` (top first); each is reset
    // (Card::Initialize) right after this.
    virtual void DeskRestacked(std::span<Card* const> cards) { (void)cards; }
  };

  // The deal of a shuffled deck of at least DealtCount cards.
  struct Deal {
    std::array<std::array<Card*, HandSize>, SeatCount> hands{};  // by seat, in dealing order
    Card* firstDiscard = nullptr;                                // none when the deck held only the hands
    std::span<Card* const> desk;                                 // the rest, its top card first
  };
  static Deal DealOf(std::span<Card* const> deck);
  // The seat that card n of the deal goes to.
  static constexpr int SeatOfDealtCard(int n) { return n % SeatCount; }

  explicit TableState(Listener* listener = nullptr);

  std::deque<Card*> desk;       // the front card is drawn next
  std::vector<Card*> discards;  // bottom first, the top card last
  Listener* listener = nullptr;

  // An empty table: both piles, the rebuild count and the stall count.
  void Clear();

  // --- the desk
  Card* DeskTop() const { return desk.empty() ? nullptr : desk.front(); }
  int DeskCount() const { return static_cast<int>(desk.size()); }
  // Takes the top card; an empty desk is rebuilt first and taking the last
  // card rebuilds it at once. None only when nothing at all is left to draw.
  Card* DrawDesk();
  // Stacks the desk of the deal (top first).
  void StackDesk(std::span<Card* const> cards);
  // Stacks a desk rebuilt from the discard pile (top first); each card is reset.
  void RestackDesk(std::span<Card* const> cards);
  // The refill: the discard pile below its top becomes the new desk.
  void Rebuild();
  // Rebuilds so far that made a new desk (a discard pile of its top alone makes none).
  int Rebuilds() const { return _rebuilds; }
  // The desk is empty and the discard pile holds only its top (or nothing).
  bool NothingToDraw() const { return desk.empty() && discards.size() <= 1; }

  // --- the discard pile
  Card* DiscardTop() const { return discards.empty() ? nullptr : discards.back(); }
  int DiscardCount() const { return static_cast<int>(discards.size()); }
  // Takes the top card (none for an empty pile).
  Card* DrawDiscard();
  // Lays a card on top (the listener hears of it).
  void Discard(Card* card);
  // The discard side of the refill: every card below the top, shuffled; the
  // memories forget, and the top card is laid again (and remembered anew).
  std::vector<Card*> TakeDiscardsForDesk();

  // --- spreads
  // Would `card` extend the set lying in a spread area (false for an empty area)?
  static bool Extends(std::span<Card* const> set, Card* card);
  // Adds `card` to the set and lays the set in order (a run ascending, a kind
  // in suit order); false when the cards make no set, which leaves the card last.
  static bool LayOff(std::vector<Card*>& set, Card* card);

  // --- rounds that end with nobody out (tables without knocking)
  // Every hand holds one card and no card off the table (of `deck`) extends a
  // set on it: no hand can run empty any more.
  static bool NoHandCanEmpty(std::span<const int> handSizes, std::span<Card* const> deck,
                             std::span<const std::vector<Card*>* const> sets);
  // Notes the number of cards on the spread areas at a turn step.
  void NoteCardsOnTable(int count);
  // Nothing has reached the table during QuietDeskPasses whole passes through
  // a rebuilt desk: the cards only go round.
  bool Stalled() const;

  // --- knocking and the winner
  // A hand of this total may knock at this turn step.
  static bool MayKnock(int total, int steps);
  // A bot may knock: the player's experience count has reached
  // Constants::BotKnockExperience and its hand may knock.
  static bool BotMayKnock(int experience, int total, int steps);
  // The seat with the lowest total; ties go to the lower seat.
  static int Winner(std::span<const int> totals);
  // Seats by rank for the totals of the player (seat 0) and the two bots: the
  // winner, then the lower of the other two totals (a tie to the higher seat).
  static std::array<int, 3> Podium(int player, int bot1, int bot2);

 private:
  int _rebuilds = 0;
  int _cardsOnTableSeen = 0;       // cards on the spread areas at the last turn step
  int _rebuildsAtTableChange = 0;  // the rebuilds when that count last changed
};
