#include "league/LeagueSeason.h"

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "league/CountdownManager.h"
#include "profile/Data.h"

int LeagueSeason::ClaimWithoutAnimation() {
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
  if (CountdownManager::Instance)
    CountdownManager::Instance->RestartCountdown();
  else if (auto* store = Data::RecordStore())
    store->Flush();
  engine::Log::Info("isLeagueRewardClaimed: " + std::to_string(Data::isLeagueRewardClaimed));
}
