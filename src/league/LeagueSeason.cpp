/*
 * Settles a finished season: a claim pays the reward into the player's gold, and both ways out
 * then clear the reward and restart the countdown.
 */
#include "league/LeagueSeason.h"

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "league/CountdownManager.h"
#include "profile/Data.h"

int LeagueSeason::ClaimWithoutAnimation() {
  // Copied first, because StartNextSeason sets leagueReward to 0 before this value is returned.
  const int prize = Data::leagueReward;
  Data::PlayerBet += prize;
  Data::SetPlayerBet();
  if (auto* store = Data::RecordStore()) store->Flush();
  StartNextSeason();
  return prize;
}

void LeagueSeason::DismissWithoutAnimation() { StartNextSeason(); }

void LeagueSeason::StartNextSeason() {
  Data::isLeagueRewardClaimed = 1;
  Data::leagueReward = 0;
  Data::SetLeagueInfos();
  // The result is settled on disk before the new season is drawn.
  if (auto* store = Data::RecordStore()) store->Flush();
  if (CountdownManager::Instance)
    CountdownManager::Instance->RestartCountdown();
  else
    engine::Log::Warning("League season over, but no season countdown to restart");
  engine::Log::Info("isLeagueRewardClaimed: " + std::to_string(Data::isLeagueRewardClaimed));
}
