#pragma once
// The decisions a computer opponent takes in its turn, written once and used
// by the table's bots (Bot and its five levels), by the self-play bench's bots
// (AI::AIBot) and by the headless level-against-level table: which pile to draw
// from, which card to throw, the 50 % "highest card" pick and the test of a
// combination against the memory of discarded cards.
//
// Everything here is a plain function of the cards it is given; the only
// state it touches is engine::Random, from which every roll is drawn (an
// index from [0, n), a percentage from [0, 100)), in the order written below,
// so a seeded run repeats exactly.
//
// The levels (their traits are the rows of AgentProfiles):
//   VeryEasy  draws from the discard pile on a coin flip and throws a random card.
//   Easy      takes the discard top when it makes a new three or four of a kind
//             (it evaluates suits first and never looks at runs), else maybe
//             when it is worth less than its highest deadwood; throws deadwood.
//   Medium    also takes a card that makes a new run; throws deadwood, then a
//             card of its first two-card beginning.
//   Hard      as Medium with other odds, and a memory of the last 5 discards:
//             it throws first from a beginning that no remembered card would
//             have completed (a dead one).
//   Expert    as Hard with a memory of 37 discards and a look at its live
//             beginnings when it decides where to draw from.

#include <functional>
#include <span>
#include <vector>

#include "bots/AgentType.h"
#include "cards/OrderResult.h"

class Card;

class BotDecisions {
 public:
  // What a full follow memory does with a new card: the table's bots drop the
  // oldest and keep the new one; the bench's bots drop the oldest and forget
  // the new one too, so their memory holds one card less until the next discard.
  enum class FullMemory { DropOldest, DropOldestAndForgetNew };

  // The evaluation a bot keeps of its hand (melds first when sortingByValue)
  // and the hand in display order made from it.
  static OrderResult SortHand(std::vector<Card*>& hand, bool sortingByValue);

  // Draw from the discard pile (true) or the desk (false)? `top` is the discard
  // pile's top (none when empty), `discardCount` its size, `followCards` the
  // bot's memory (empty for the levels without one).
  static bool ShouldDrawFromDiscard(AgentType level, std::span<Card* const> hand, bool sortingByValue, Card* top,
                                    int discardCount, std::span<Card* const> followCards);

  // The card to throw from `hand`, given the latest evaluation `lastSorted` of
  // it; none only for an empty hand.
  static Card* CardToDiscard(AgentType level, std::span<Card* const> hand, const OrderResult& lastSorted,
                             std::span<Card* const> followCards);

  // `cards` not empty: the last card on a roll of 50 or more, else the card at
  // an index drawn first. Both numbers are always drawn, index first.
  static Card* GetCardToDiscard(std::span<Card* const> cards);

  // True when no card of `followCards` would complete `cards` into a set (the
  // combination is live); true for an empty memory.
  static bool CheckFollowCards(std::span<Card* const> cards, std::span<Card* const> followCards);

  // Remembers a discarded card in a memory of `capacity` cards, oldest first.
  static void AddToMemory(std::vector<Card*>& memory, int capacity, Card* card, FullMemory rule);
  // Forgets a remembered card (the oldest copy); nothing when it is not there.
  static void RemoveFromMemory(std::vector<Card*>& memory, Card* card);
  // The memory size of a level: 5 (Hard), 37 (Expert), else 0.
  static int FollowCardCountOf(AgentType level) { return AgentProfileOf(level).followCardCount; }
  // The evaluation order a level is given at the table: suits first only for Easy.
  static bool SortingByValueOf(AgentType level) { return AgentProfileOf(level).sortingByValue; }

  // Where the numbers come from: a uniform integer in [min, max). Empty (the
  // default) means engine::Random; tests script the rolls here.
  using RangeSource = std::function<int(int minInclusive, int maxExclusive)>;
  static void SetRangeSource(RangeSource source);
  static int Range(int minInclusive, int maxExclusive);
};
