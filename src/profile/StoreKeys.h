#pragma once
// Every key the game keeps in the player's store, each spelled once. A key's
// text is its stored form: players' saves hold their progress under these
// names, so a text here never changes.
//
// The player record's own keys (loaded at start, written by the full save) are
// the rows of PlayerRecord::Keys, with their types and defaults. The others
// belong to the part of the game that writes them; their comments give the
// type and the default a reader uses.

#include <string>

#include "profile/ShopCatalog.h"

class StoreKeys {
 public:
  // Text "updated": its presence marks a store written in the current format;
  // a store without it is migrated when the record loads.
  static constexpr const char* FormatMarker = "p3.5.2.0";

  // ---- the player record --------------------------------------------------------
  static constexpr const char* Level = "level";
  static constexpr const char* PlayerBet = "playerBet";
  static constexpr const char* TournamentBet = "tournamentBet";
  static constexpr const char* Bet = "bet";
  static constexpr const char* TotalBet = "totalBet";
  static constexpr const char* CardIndex = "cardIndex";
  static constexpr const char* AvatarIndex = "avatarIndex";
  static constexpr const char* Sound = "sound";
  static constexpr const char* Haptic = "haptic";
  static constexpr const char* Autohint = "autohint";
  static constexpr const char* PlayerName = "playerName";
  static constexpr const char* RoomIndex = "roomIndex";
  static constexpr const char* ShopAvatarIndex = "shopAvatarIndex";
  static constexpr const char* Tutorial = "tutorial";
  static constexpr const char* LaunchCount = "launchCount";
  static constexpr const char* TournamentRound = "tournamentRound";
  static constexpr const char* IsTournament = "isTournament";
  static constexpr const char* TournamentKnock = "tournamentKnock";
  static constexpr const char* LeaguePoints = "LeaguePoints";
  static constexpr const char* LeagueNames = "LeagueNames";
  static constexpr const char* LeagueAvatars = "LeagueAvatars";
  static constexpr const char* LeagueHearts = "LeagueHearts";
  static constexpr const char* LeagueMinPrize = "LeagueMinPrize";
  static constexpr const char* IsLeagueRewardClaimed = "isLeagueRewardClaimed";
  static constexpr const char* LeagueReward = "leagueReward";
  static constexpr const char* LeagueEndRanking = "leagueEndRanking";
  static constexpr const char* TournamentVideoWatched = "tournamentVideoWatched";
  static constexpr const char* TournamentsWon = "tournamentsWon";
  static constexpr const char* FirstAutoHintInfoIsShown = "FirstAutoHintInfoIsShown";
  static constexpr const char* VersionWinCount = "versionWinCount";
  // Text, the app version VersionWinCount counts for; the menu writes it when the
  // running version differs (and reads it with the default "").
  static constexpr const char* AppVersion = "appVersion";

  // ---- outside the full save ---------------------------------------------------------
  // Text: the tournament bracket's 62 avatar indexes joined by ","; "" means no bracket yet.
  static constexpr const char* TournamentBotSpritesIndexes = "TournamentBotSpritesIndexes";
  // Int 0/1, default 0: a tournament round's table has opened and the round is not won. A lost
  // round leaves it at 1 until a video buys another try; a tournament found with it at 1 once
  // its table is left, or at the next start, is given up.
  static constexpr const char* TournamentRoundInPlay = "tournamentRoundInPlay";
  // Texts, round-trip date-times: the league season's end, the reference time of the
  // simulated league progress and when the next heart is granted. Absent until set.
  static constexpr const char* CountdownEndTime = "CountdownEndTime";
  static constexpr const char* LastUpdateTime = "LastUpdateTime";
  static constexpr const char* NextHeartTime = "NextHeartTime";
  // Text, a date-time: when the next daily bonus can be claimed (default: now).
  static constexpr const char* LastClaimed = "lastClaimed";
  // Int 0..7, default 0: the daily bonus streak day.
  static constexpr const char* DailyBonus = "dailyBonus";
  // Text: the scene the intermediate scene opens next.
  static constexpr const char* NextSceneName = "NextSceneName";

  // Int 0/1, default 0: the game speed, 0 Normal, 1 Fast (the table's game time runs twice as fast).
  static constexpr const char* GameSpeed = "gameSpeed";

  // ---- the statistics (GameStatistics), each written with the save of the flow that changes it --
  // Ints, default 0: games played and won in knock and in spread mode.
  static constexpr const char* StatsKnockPlayed = "statsKnockPlayed";
  static constexpr const char* StatsKnockWon = "statsKnockWon";
  static constexpr const char* StatsSpreadPlayed = "statsSpreadPlayed";
  static constexpr const char* StatsSpreadWon = "statsSpreadWon";
  // Ints, default 0: the winning streak now and the longest one.
  static constexpr const char* StatsStreak = "statsStreak";
  static constexpr const char* StatsBestStreak = "statsBestStreak";
  // Floats (gold), default 0: the biggest pot or prize won, all gold won and all gold lost.
  static constexpr const char* StatsBiggestPot = "statsBiggestPot";
  static constexpr const char* StatsGoldWon = "statsGoldWon";
  static constexpr const char* StatsGoldLost = "statsGoldLost";
  // Ints, default 0: league seasons ended and the best final rank (1 first; 0 none yet).
  static constexpr const char* StatsSeasons = "statsSeasons";
  static constexpr const char* StatsBestSeasonRank = "statsBestSeasonRank";
  // Ints, default 0: tournaments joined and won.
  static constexpr const char* StatsTournamentsEntered = "statsTournamentsEntered";
  static constexpr const char* StatsTournamentsWon = "statsTournamentsWon";
  // Int, default 0: the longest daily bonus streak reached (1..7).
  static constexpr const char* StatsBonusBestStreak = "statsBonusBestStreak";
  // Text, default "": the last 20 results, oldest first, "W" or "L" and the gold the game
  // changed, joined by "," ("W100,L-50,W0").
  static constexpr const char* StatsRecent = "statsRecent";
  // Ints, default 0: games played and won in betting room `place` (0..4), in the league (5) and in
  // the tournament (6): "statsRoom2Played", "statsLeagueWon", "statsTournamentGamesPlayed".
  static std::string StatsPlayedAt(int place) { return StatsPlace(place) + "Played"; }
  static std::string StatsWonAt(int place) { return StatsPlace(place) + "Won"; }

  // Int (an AgentType), default 0: the level of the bot seated under `botName`
  // ("Bot1" -> "AgentTypeBot1").
  static std::string AgentTypeOf(const std::string& botName) { return "AgentType" + botName; }

  // Ints 0/1, default 0: shop item `index` of a shop list bought with gold, and in use
  // ("ShopAvatar2Purchased", "ShopCard0Equipped"), spelled by the shop's row in ShopCatalog.
  using Shop = ShopKind;
  static std::string ShopPurchased(Shop list, int index) { return ShopCatalog::PurchasedKey(list, index); }
  static std::string ShopEquipped(Shop list, int index) { return ShopCatalog::EquippedKey(list, index); }

 private:
  static std::string StatsPlace(int place) {
    if (place == 5) return "statsLeague";
    if (place == 6) return "statsTournamentGames";
    return "statsRoom" + std::to_string(place);
  }
};
