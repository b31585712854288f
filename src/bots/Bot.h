#pragma once
// One computer opponent at the table: a component on its own seat object. The
// base class plays the whole turn in a fixed order (thinking pause, draw,
// pause, spread every complete set, lay off what fits, then knock, end the
// round with an empty hand, or throw one card and pass the turn). The five
// level classes (BotVeryEasy ... BotExpert, each BotOfLevel reading its row of
// AgentProfiles) decide only which pile to draw from and which card to throw,
// and the two highest keep a memory of the latest discards (the follow memory).
//
// The stored level of a seat ("AgentType" + Name) climbs and falls on a
// ladder after every round; the class of a bot is fixed for its game.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bots/AgentType.h"
#include "cards/OrderResult.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class BotTable;
class Card;

namespace engine {
class Transform;
}

class Bot : public engine::Component {
 public:
  Bot();

  // "Bot1" or "Bot2": names the seat object, chooses its placement, is the
  // bot's analytics event name and completes the stored key "AgentType" + Name.
  std::string Name;
  ::AgentType AgentType = ::AgentType::VeryEasy;
  std::vector<Card*> BotHand;      // display order; card i lies in slot i
  std::vector<Card*> FollowCards;  // oldest first; used only when FollowCardCount > 0
  int FollowCardCount = 0;
  bool SortingByValue = true;  // true: melds first
  std::optional<OrderResult> LastSortedHand;
  Card* DiscardingCard = nullptr;

  // Remembers the seat object, names and places it, resets the hand and the
  // memory, and reports the bot's level to analytics.
  void Initialize(::AgentType agentType, bool sortingValue);

  // --- The level's decisions (the base does nothing / draws from the desk).
  virtual void SetAgent() {}
  virtual void AddCardToFollow(Card* /*card*/) {}
  virtual void RemoveCardFromFollow(Card* /*card*/) {}
  virtual void RemoveCardsFromFollow() {}
  virtual bool ShouldDrawFromDiscard() { return false; }
  virtual void DiscardCardFromHand() {}

  // --- Dealing
  void AddCard(Card* card);  // appends, nothing else
  void DealHand();           // resting places of the dealt cards
  // The holder of the bot's cards: the first child of the seat object.
  engine::Transform* CardParentTransform() const;

  // Starts the turn routine (stopping a running one).
  void OnBotTurn();
  bool TurnInProgress() const { return _turnInProgress; }

  // The table the bot plays at; none means the game's own (the game
  // controller, the piles and the round controller of the running scene).
  BotTable* table = nullptr;
  // The game's own table, given by the table scene when it seats its bots.
  static inline BotTable* SceneTable = nullptr;
  // Cards fly to their places (false: the headless table, where cards may have
  // no objects at all and nothing is shown).
  bool animate = true;
  // The whole turn at once, without the pauses: draw, sort, then the rest.
  void PlayTurnNow();

  // --- The steps of a turn, in the order the turn takes them.
  void CheckDrawOrGetDiscard();
  void DrawDeckCard();
  void DrawDiscardCard();
  void GetCard(Card* card);  // a drawn card joins the hand
  void SortBotCards();
  // The rest of the turn after the draw: LayDownSetsAndLayOff, then FinishTurn.
  void DecideNextMove();
  // Lays down the complete sets and lays off what fits; true when any card left the hand.
  bool LayDownSetsAndLayOff();
  // Knocks, or throws a card and passes the turn, or ends the round on an empty hand.
  void FinishTurn();
  void SpreadArea();
  void LayOffCards();
  void ReOrder();

  // Points of all cards left in the hand; 0 for an empty hand.
  int TotalHand() const;
  // Turns the hand face up at the end of the round.
  void ShowCards();

  // True when no remembered discard would have completed `cards` into a set.
  bool CheckFollowCards(std::span<Card* const> cards) const;
  // The highest card of `cards` (not empty) on a roll of 50 or more, else a
  // uniformly chosen one; both numbers are always drawn.
  static Card* GetCardToDiscard(std::span<Card* const> cards);

  // --- Ladder
  ::AgentType GetAgentType() const { return AgentType; }
  void SaveAgentType();
  void LevelUpAgent();    // only from the player's experience count 3; at most Expert
  void LevelDownAgent();  // at least VeryEasy

 protected:
  void OnDisable() override;

  // The table's answer for this bot's level class.
  BotTable& Table() const;
  bool ShouldDrawFromDiscardAs(::AgentType level);
  void DiscardCardFromHandAs(::AgentType level);
  // The follow memory of a level that keeps one: sized for `level` and
  // emptied, then fed every discard (the oldest dropped when it is full) and
  // rid of the cards that leave the discard pile.
  void ResetFollowMemory(::AgentType level);
  void RememberDiscard(Card* card);
  void ForgetDiscard(Card* card);
  engine::Routine DecideMove();
  float Pause() const;

  std::vector<engine::Vector3> _positions;  // slot i: (i, 0, i)
  std::vector<float> _botWaitSeconds;       // 0.8, 1.3, 1.8
  bool _turnInProgress = false;
  engine::RoutineHandle _turnRoutine;
  engine::GameObject* _seat = nullptr;
};
