#pragma once
// A bot of the self-play bench. It takes the same draw and discard decisions
// as the table's bots (BotDecisions) but organises its turn differently, all
// at once with no pauses and no card flights:
//   draw -> choose a card -> lay down the first three or four of a kind (never
//   a run) -> lay the chosen card off if a spread takes it, else throw it ->
//   choose again while the chosen card went onto the table -> knock test.
// Its memory, when full, drops the oldest card and forgets the new one.

#include <optional>
#include <string>
#include <vector>

#include "bots/AgentType.h"
#include "cards/OrderResult.h"
#include "engine/Component.h"

class Card;

namespace engine {
class GameObject;
}

namespace AI {

class AIBot : public engine::Component {
 public:
  std::string Name;  // "Bot1", "Bot2" or "Bot3"
  ::AgentType AgentType = ::AgentType::Easy;
  std::vector<Card*> BotHand;
  std::vector<Card*> FollowCards;  // oldest first; used only when FollowCardCount > 0
  int FollowCardCount = 0;
  bool SortingByValue = true;
  std::optional<OrderResult> LastSortedHand;
  Card* DiscardingCard = nullptr;
  bool _botPassed = false;  // threw a card or emptied the hand this turn
  bool TurnInProgress = false;

  // Names and places the seat, resets the hand and memory, and writes the
  // bot's level to the bench's text log.
  void Initialize(::AgentType agentType, bool sortingValue);

  virtual void SetAgent() {}
  virtual void AddCardToFollow(Card* /*card*/) {}
  virtual void RemoveCardFromFollow(Card* /*card*/) {}
  virtual void RemoveCardsFromFollow() {}
  virtual bool ShouldDrawFromDiscard() { return false; }
  virtual void DiscardHandCard() {}

  // A dealt or drawn card joins the hand (no animation).
  void GetCard(Card* card);
  void SortBotCards();
  // One whole turn.
  void DecideMove();
  void DecideNextMove();
  void ContinueDiscardCard();
  int TotalHand() const;

 protected:
  bool ShouldDrawFromDiscardAs(::AgentType level);
  void DiscardHandCardAs(::AgentType level);
  // The follow memory of a level that keeps one: sized for `level` and emptied,
  // fed every discard, and rid of a card on request.
  void ResetFollowMemory(::AgentType level);
  void AddToMemory(Card* card);
  void RemoveFromMemory(Card* card);
  engine::GameObject* _seat = nullptr;
};

}  // namespace AI
