#pragma once
// The part of the player's record that is kept in the store, with the table of
// its keys. Each row of PlayerRecord::Keys names a key, the form it is stored
// in, its default and the field it fills; the reset at start, the load and the
// full save all walk that one table, so a stored value is added, renamed or
// given a new default in one row. The rows are in the order the load reads
// them.
//
// Gold amounts are int64 in memory and 32-bit floats in the store (integers in
// stores of older versions, which the load converts), so amounts above 2^24
// come back rounded to a float's precision.
//
// Data derives from this, so every field and setter is reached as Data::<name>.
// The load and save themselves (with the migration of older stores and the
// checks on what was read) are Data's.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "profile/Economy.h"
#include "profile/StoreKeys.h"

namespace engine {
class KeyValueStore;
}

// How a key of the record is kept in the store.
enum class StoredAs {
  Int,     // a 32-bit integer
  Flag,    // an integer: 1 is on, anything else off
  Amount,  // a 32-bit float; an integer in stores of older versions
  Text,
};

// Which of the record's walks touch a key: the load reads it, the full save writes it.
enum class RecordUse {
  LoadAndSave,
  LoadOnly,  // written by its own setter or by another part of the game
  SaveOnly,  // written for whoever reads the store, never read back
};

struct RecordKey {
  const char* key;
  StoredAs type;
  std::variant<int64_t, std::string_view> byDefault;  // a number, or a text for Text keys
  std::variant<bool*, int*, int64_t*, std::string*> field;
  RecordUse use = RecordUse::LoadAndSave;
};

class PlayerRecord {
 public:
  // Key whose presence marks a store written in the current format.
  static inline const std::string AppVersionKey = StoreKeys::FormatMarker;
  // The version string of this build of the app.
  static inline const std::string RunningAppVersion = "3.8.1";
  static constexpr int DefaultAvatarIndex = 35;
  // The smallest bet any room takes (the bronze room's).
  static constexpr int64_t MinimumBet = Economy::GoldFloor;
  // Longest display name, in characters: the name field takes no more, and
  // longer stored or given names are cut here.
  static constexpr int MaxNameCharacters = 16;
  // The name shown while the player has given none.
  static constexpr const char* DefaultPlayerName = "Player";
  // What the player is told when a save cannot reach the disk.
  static inline const std::string SaveFailedWarning = "Progress will not be saved";

  // ---- the stored fields ----------------------------------------------------------
  static bool Sound;
  static bool Haptic;
  static bool Autohint;
  static int FirstAutoHintInfoIsShown;
  static int Level;  // experience count: 1 plus every game won
  static int AvatarIndex;
  static int RoomIndex;
  static int ShopAvatarIndex;
  static int CardIndex;
  static int LaunchCount;
  static int TournamentRound;
  static int VersionWinCount;
  static int64_t TotalBet;  // pot of the current game, three bets (saved by the full save, never loaded)
  static int64_t Bet;
  static int64_t PlayerBet;  // the player's gold
  static int64_t TournamentBet;
  static std::string PlayerName;
  static int IsTournament;
  static int tournamentVideoWatched;
  static int tournamentsWon;
  static int LeagueHearts;
  static int LeagueMinPrize;
  static int isLeagueRewardClaimed;
  static int leagueReward;
  static int leagueEndRanking;
  // Stored forms of the league arrays: 25 values in slot order joined by ",".
  static std::string LeaguePointsString, LeagueNamesString, LeagueAvatarsString;
  static int TournamentKnock;
  static std::string AppVersion;

  // Tells the player that a save failed (set by the scenes' button handler, which
  // shows SaveFailedWarning on its warning line).
  static inline void (*TellSaveFailed)() = nullptr;

 private:
  static int _tutorial;
  static const bool _registered;

 public:
  // Every key of the record, in the order the load reads them. LaunchCount's -1
  // marks a record never stored.
  static constexpr RecordKey Keys[] = {
      // clang-format off
      // key                                stored as         default                         field
      {StoreKeys::Level,                    StoredAs::Int,    1,                              &Level},
      {StoreKeys::PlayerBet,                StoredAs::Amount, Economy::StartingGold,          &PlayerBet},
      {StoreKeys::TournamentBet,            StoredAs::Amount, Economy::StartingTournamentBet, &TournamentBet},
      {StoreKeys::Bet,                      StoredAs::Amount, Economy::StartingBet,           &Bet},
      {StoreKeys::TotalBet,                 StoredAs::Amount, 0,                              &TotalBet, RecordUse::SaveOnly},
      {StoreKeys::CardIndex,                StoredAs::Int,    0,                              &CardIndex},
      {StoreKeys::AvatarIndex,              StoredAs::Int,    DefaultAvatarIndex,             &AvatarIndex},
      {StoreKeys::Sound,                    StoredAs::Flag,   1,                              &Sound},
      {StoreKeys::Haptic,                   StoredAs::Flag,   1,                              &Haptic},
      {StoreKeys::Autohint,                 StoredAs::Flag,   1,                              &Autohint},
      {StoreKeys::PlayerName,               StoredAs::Text,   DefaultPlayerName,              &PlayerName},
      {StoreKeys::RoomIndex,                StoredAs::Int,    0,                              &RoomIndex},
      {StoreKeys::ShopAvatarIndex,          StoredAs::Int,    0,                              &ShopAvatarIndex},
      {StoreKeys::Tutorial,                 StoredAs::Int,    0,                              &_tutorial, RecordUse::LoadOnly},
      {StoreKeys::LaunchCount,              StoredAs::Int,    -1,                             &LaunchCount},
      {StoreKeys::TournamentRound,          StoredAs::Int,    1,                              &TournamentRound},
      {StoreKeys::IsTournament,             StoredAs::Int,    0,                              &IsTournament},
      {StoreKeys::TournamentKnock,          StoredAs::Int,    1,                              &TournamentKnock},
      {StoreKeys::LeaguePoints,             StoredAs::Text,   "",                             &LeaguePointsString},
      {StoreKeys::LeagueNames,              StoredAs::Text,   "",                             &LeagueNamesString},
      {StoreKeys::LeagueAvatars,            StoredAs::Text,   "",                             &LeagueAvatarsString},
      {StoreKeys::LeagueHearts,             StoredAs::Int,    5,                              &LeagueHearts},
      {StoreKeys::LeagueMinPrize,           StoredAs::Int,    1000,                           &LeagueMinPrize},
      {StoreKeys::IsLeagueRewardClaimed,    StoredAs::Int,    1,                              &isLeagueRewardClaimed},
      {StoreKeys::LeagueReward,             StoredAs::Int,    0,                              &leagueReward},
      {StoreKeys::LeagueEndRanking,         StoredAs::Int,    0,                              &leagueEndRanking},
      {StoreKeys::TournamentVideoWatched,   StoredAs::Int,    0,                              &tournamentVideoWatched},
      {StoreKeys::TournamentsWon,           StoredAs::Int,    0,                              &tournamentsWon},
      {StoreKeys::FirstAutoHintInfoIsShown, StoredAs::Int,    0,                              &FirstAutoHintInfoIsShown},
      {StoreKeys::VersionWinCount,          StoredAs::Int,    1,                              &VersionWinCount},
      {StoreKeys::AppVersion,               StoredAs::Text,   "3.8.1",                        &AppVersion, RecordUse::LoadOnly},
      // clang-format on
  };

  // The row of `key`, at compile time: a key the record does not hold fails the build.
  static consteval const RecordKey& Row(std::string_view key) {
    for (const RecordKey& row : Keys)
      if (std::string_view(row.key) == key) return row;
    throw "not a key of the player record";
  }
  static consteval int64_t DefaultOf(std::string_view key) { return std::get<int64_t>(Row(key).byDefault); }
  static consteval std::string_view DefaultTextOf(std::string_view key) {
    return std::get<std::string_view>(Row(key).byDefault);
  }

  // The store of the running world, or null (with an error line) when none runs.
  static engine::KeyValueStore* RecordStore();

  // Reads an amount stored as a float, converting one an older version stored as an integer.
  static int64_t GetFloatFromInt(const std::string& key, int64_t defaultValue);

  // ---- single-key setters (no flush) -----------------------------------------------
  void SetLevel();
  void SetTutorial();
  static int Tutorial() { return _tutorial; }
  static void SetPlayerBet();
  static void SetBet();  // takes the bet of a room or league game from the gold
  static void SetTournamentBet();
  static void SetAvatar(int index);
  // Stores the cleaned name; an empty one is stored empty and shown as
  // DefaultPlayerName at once, as the next load would.
  static void SetName(const std::string& playerName);
  // A name as it may be shown: well-formed UTF-8 without control, line-break or
  // format characters (U+202E and the like), at most MaxNameCharacters long.
  static std::string CleanName(const std::string& name);
  static void SetRoomIndex(int index);
  static void SetShopAvatarIndex(int index);
  static void SetCardIndex(int index);
  static void SetLeagueInfos();

 protected:
  // Every field its row's default (the fields' state before any load).
  static void ResetRecord();
  // Reads every key the load reads into its field, the name cleaned for showing.
  static void ReadRecord(engine::KeyValueStore& store);
  // Writes every key of the full save from its field (no flush).
  static void WriteRecord(engine::KeyValueStore& store);
};

namespace record_keys {

constexpr bool FitsItsField(const RecordKey& row) {
  switch (row.type) {
    case StoredAs::Int:
      return std::holds_alternative<int*>(row.field) && std::holds_alternative<int64_t>(row.byDefault);
    case StoredAs::Flag:
      return std::holds_alternative<bool*>(row.field) && std::holds_alternative<int64_t>(row.byDefault);
    case StoredAs::Amount:
      return std::holds_alternative<int64_t*>(row.field) && std::holds_alternative<int64_t>(row.byDefault);
    case StoredAs::Text:
      return std::holds_alternative<std::string*>(row.field) && std::holds_alternative<std::string_view>(row.byDefault);
  }
  return false;
}

constexpr bool AllFitTheirFields() {
  for (const RecordKey& row : PlayerRecord::Keys)
    if (!FitsItsField(row)) return false;
  return true;
}

constexpr bool KeysAreDistinct() {
  for (const RecordKey& a : PlayerRecord::Keys)
    for (const RecordKey& b : PlayerRecord::Keys)
      if (&a != &b && std::string_view(a.key) == std::string_view(b.key)) return false;
  return true;
}

}  // namespace record_keys

static_assert(record_keys::AllFitTheirFields(),
              "a record key's field and default must be of its stored form: Int -> int, Flag -> bool, "
              "Amount -> int64_t, each with a number default; Text -> std::string with a text default");
static_assert(record_keys::KeysAreDistinct(), "two rows of the record store under the same key");
