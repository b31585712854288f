/*
 * Keeps the bot's memory of discarded cards; SetAgent has to size it first, because AddToMemory
 * stores nothing while the capacity is zero.
 */
#include "bots/BotExpert.h"

#include <algorithm>

#include "bots/BotDecisions.h"

void BotExpert::SetAgent() {
  FollowCardCount = BotDecisions::FollowCardCountOf(Level);
  FollowCards.clear();
}

void BotExpert::AddCardToFollow(Card* card) {
  BotDecisions::AddToMemory(FollowCards, FollowCardCount, card, BotDecisions::FullMemory::DropOldest);
}

void BotExpert::RemoveCardFromFollow(Card* card) {
  auto it = std::find(FollowCards.begin(), FollowCards.end(), card);
  if (it != FollowCards.end()) FollowCards.erase(it);
}
