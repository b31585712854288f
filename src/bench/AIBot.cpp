/*
 * Plays a bench bot's turn as a loop between methods: DecideMove draws, DecideNextMove has the
 * level choose a card, and ContinueDiscardCard places it and returns to DecideNextMove. _botPassed
 * steers that loop: once a card was thrown or the hand ran out, the next visit ends the turn with
 * the knock test instead of another choice. BotDecisions judges the cards, while this code keeps
 * hand, memory and table in step.
 */
#include "bench/AIBot.h"

#include <algorithm>

#include "bench/AI.h"
#include "bench/AIDeskCardsController.h"
#include "bench/AIDiscardCardsController.h"
#include "bench/AILogger.h"
#include "bench/AIRoundController.h"
#include "bots/BotDecisions.h"
#include "cards/Card.h"
#include "cards/SpreadController.h"
#include "cards/TableState.h"
#include "engine/GameObject.h"
#include "profile/Data.h"

namespace AI {

namespace {

// Chosen by name and not by turn, so a bot sits in the same place whatever order was drawn;
// another name lands at the origin.
engine::Vector3 SeatOf(const std::string& name) {
  if (name == "Bot1") return {-2.5f, 1, 0};
  if (name == "Bot2") return {2.5f, 1, 0};
  if (name == "Bot3") return {0, -3.24f, 0};
  return {0, 0, 0};
}

bool Remove(std::vector<Card*>& hand, Card* card) {
  auto it = std::find(hand.begin(), hand.end(), card);
  if (it == hand.end()) return false;
  hand.erase(it);
  return true;
}

}  // namespace

void AIBot::Initialize(::AgentType agentType, bool sortingValue) {
  _seat = gameObject();
  AgentType = agentType;
  if (_seat) {
    _seat->name = Name;
    engine::Transform* t = _seat->transform();
    t->SetLocalPosition(SeatOf(Name));
    t->SetLocalEulerAngles(engine::Vector3::Zero());
    t->SetLocalScale(engine::Vector3::One());
  }
  BotHand.clear();
  FollowCardCount = 0;
  TurnInProgress = false;
  _botPassed = false;
  SortingByValue = sortingValue;
  DiscardingCard = nullptr;
  // The old sort result would still list cards from the former hand.
  LastSortedHand.reset();
  if (AILogger::Instance) AILogger::Instance->Log(Name, "AgentType", AgentTypeName(AgentType));
}

void AIBot::GetCard(Card* card) {
  card->handIndex = static_cast<int>(BotHand.size());
  BotHand.push_back(card);
}

void AIBot::SortBotCards() { LastSortedHand = BotDecisions::SortHand(BotHand, SortingByValue); }

int AIBot::TotalHand() const {
  int total = 0;
  for (const Card* card : BotHand) total += card->GetValue();
  return total;
}

void AIBot::DecideMove() {
  Card* card = nullptr;
  if (ShouldDrawFromDiscard()) {
    if (AIDiscardCardsController::Instance) card = AIDiscardCardsController::Instance->DrawCard();
  }
  // The desk serves both a bot that declines the discard and a pile that gave nothing. If it has
  // no card either, the turn goes on with the hand as it is.
  if (!card && AIDeskCardsController::Instance) card = AIDeskCardsController::Instance->GetCard();
  if (card) GetCard(card);
  SortBotCards();
  DecideNextMove();
}

void AIBot::DecideNextMove() {
  if (_botPassed) {
    _botPassed = false;
    AIRoundController* round = AIRoundController::Instance;
    // An empty hand ends the round without asking whether a knock is allowed.
    if (BotHand.empty()) {
      if (round) round->EndRound();
      return;
    }
    const int handCount = AI::Instance ? AI::Instance->handCount : 0;
    // The bench's knock test reads the record's launch counter and its own turn counter.
    if (Data::Knock && TableState::BotMayKnock(Data::LaunchCount, TotalHand(), handCount)) {
      if (round) round->EndRound();
    }
    return;
  }
  // On a repeated visit the hand has shrunk since the last sort, and the choice and the set below
  // both rely on LastSortedHand.
  SortBotCards();
  DiscardHandCard();
}

void AIBot::ContinueDiscardCard() {
  // LastSortedHand was made before this removal, so its first set may still hold the chosen card.
  // With three sevens and a seven chosen, all three go down and nothing is left to throw.
  if (DiscardingCard) Remove(BotHand, DiscardingCard);

  // Only the first three or four of a kind goes down; runs never do.
  if (LastSortedHand && !LastSortedHand->suitsSets.empty() && LastSortedHand->suitsSets[0].cards.size() >= 3 &&
      AI::Instance) {
    const CardArray first = LastSortedHand->suitsSets[0];
    const CardList set(first.cards.begin(), first.cards.end());
    if (SpreadController* area = AI::Instance->GetSpreadTable()) {
      area->SpreadSetBot(set);
      for (Card* card : set) {
        Remove(BotHand, card);
        if (card == DiscardingCard) DiscardingCard = nullptr;
      }
    }
  }

  // The first spread that accepts the card gets it. Clearing DiscardingCard skips the throw, so
  // the bot chooses again unless its hand is empty.
  if (DiscardingCard && AI::Instance) {
    for (SpreadController* area : AI::Instance->spreadCont) {
      if (area->CheckCard(DiscardingCard)) {
        area->GetCard(DiscardingCard, true);
        DiscardingCard = nullptr;
        break;
      }
    }
  }

  if (DiscardingCard) {
    if (AIDiscardCardsController::Instance) AIDiscardCardsController::Instance->AddCard(DiscardingCard);
    DiscardingCard = nullptr;
    _botPassed = true;
  }
  // A hand emptied by a set or a lay-off has thrown nothing; without the flag the bot would try to
  // choose from no cards.
  if (BotHand.empty()) _botPassed = true;
  DecideNextMove();
}

bool AIBot::ShouldDrawFromDiscardAs(::AgentType level) {
  AIDiscardCardsController* pile = AIDiscardCardsController::Instance;
  // Without a pile controller the decision sees a null top card and a count of 0.
  return BotDecisions::ShouldDrawFromDiscard(level, BotHand, SortingByValue, pile ? pile->GetCard() : nullptr,
                                             pile ? pile->DiscardCount() : 0, FollowCards);
}

void AIBot::DiscardHandCardAs(::AgentType level) {
  DiscardingCard = nullptr;
  // The sort result is dereferenced below, so it must exist even when no sort came before.
  if (!LastSortedHand) SortBotCards();
  DiscardingCard = BotDecisions::CardToDiscard(level, BotHand, *LastSortedHand, FollowCards);
  ContinueDiscardCard();
}

void AIBot::AddToMemory(Card* card) {
  BotDecisions::AddToMemory(FollowCards, FollowCardCount, card, BotDecisions::FullMemory::DropOldestAndForgetNew);
}

void AIBot::ResetFollowMemory(::AgentType level) {
  // This is the capacity; the number of cards held is the size of FollowCards.
  FollowCardCount = BotDecisions::FollowCardCountOf(level);
  FollowCards.clear();
}

void AIBot::RemoveFromMemory(Card* card) { BotDecisions::RemoveFromMemory(FollowCards, card); }

}  // namespace AI
