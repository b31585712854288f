/*
 * Sizes, feeds and trims the bot's memory of discards, dropping the oldest card when full and
 * ignoring the removal of one not remembered.
 */
#include "bots/BotHard.h"

#include <algorithm>

#include "bots/BotDecisions.h"

void BotHard::SetAgent() {
  FollowCardCount = BotDecisions::FollowCardCountOf(Level);
  FollowCards.clear();
}

void BotHard::AddCardToFollow(Card* card) {
  BotDecisions::AddToMemory(FollowCards, FollowCardCount, card, BotDecisions::FullMemory::DropOldest);
}

void BotHard::RemoveCardFromFollow(Card* card) {
  auto it = std::find(FollowCards.begin(), FollowCards.end(), card);
  if (it != FollowCards.end()) FollowCards.erase(it);
}
