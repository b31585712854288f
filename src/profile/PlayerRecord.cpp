/*
 * Keeps the player's record in static fields and moves it to and from the key-value store. The
 * reset, the load and the full save walk PlayerRecord::Keys and let std::visit pick the conversion
 * from the type of each row's field pointer. Between full saves, the setters write single keys to
 * the running world's store, looked up anew on each call. When no world runs, a setter still
 * changes its fields in memory and only the write is dropped.
 */
#include "profile/PlayerRecord.h"

#include <cmath>
#include <cstring>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/StaticState.h"
#include "engine/Utf8.h"
#include "engine/World.h"

namespace {

// Amount migration.
constexpr int32_t kCorruptBelow = -10'000'000;
// As a float this rounds up to 2147483648. A damaged -20,000,000 with no float beside it returns
// 2147483647 from the first load and 2147483648 from the next.
constexpr int32_t kCorruptIntReplacement = 2'147'483'647;
const float kCorruptFloatReplacement = [] {
  uint32_t bits = 0x5A99C600u;  // 2.1641687e16
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}();

// Joins lambdas into one overload set for std::visit. Pointers to bool, int, int64_t and
// std::string do not convert to one another, so a field pointer fits exactly one lambda; a new
// pointer type in RecordKey::field fails the build until each walk handles it.
template <class... Ways>
struct Each : Ways... {
  using Ways::operator()...;
};

// std::get throws on a default of the other kind. The header's static_assert on AllFitTheirFields
// ties each default to its field's type, so the walks below ask for the right one.
int64_t NumberDefault(const RecordKey& row) { return std::get<int64_t>(row.byDefault); }
std::string TextDefault(const RecordKey& row) { return std::string(std::get<std::string_view>(row.byDefault)); }

bool Loads(const RecordKey& row) { return row.use != RecordUse::SaveOnly; }
bool Saves(const RecordKey& row) { return row.use != RecordUse::LoadOnly; }

// The stored name as the game can show it; a name that had to change says so once.
std::string ReadName(const std::string& stored) {
  std::string name = PlayerRecord::CleanName(stored);
  if (name != stored)
    engine::Log::Warning("Stored \"" + std::string(StoreKeys::PlayerName) + "\" (" + std::to_string(stored.size()) +
                         " bytes) holds characters that cannot be shown or is longer than " +
                         std::to_string(PlayerRecord::MaxNameCharacters) + " characters; using \"" + name + "\"");
  return name;
}

}  // namespace

// ---- the stored fields -------------------------------------------------------------

bool PlayerRecord::Sound;
bool PlayerRecord::Haptic;
bool PlayerRecord::Autohint;
int PlayerRecord::FirstAutoHintInfoIsShown;
int PlayerRecord::Level;
int PlayerRecord::AvatarIndex;
int PlayerRecord::RoomIndex;
int PlayerRecord::ShopAvatarIndex;
int PlayerRecord::CardIndex;
int PlayerRecord::LaunchCount;
int PlayerRecord::TournamentRound;
int PlayerRecord::VersionWinCount;
int64_t PlayerRecord::TotalBet;
int64_t PlayerRecord::Bet;
int64_t PlayerRecord::PlayerBet;
int64_t PlayerRecord::TournamentBet;
std::string PlayerRecord::PlayerName;
int PlayerRecord::IsTournament;
int PlayerRecord::tournamentVideoWatched;
int PlayerRecord::tournamentsWon;
int PlayerRecord::LeagueHearts;
int PlayerRecord::LeagueMinPrize;
int PlayerRecord::isLeagueRewardClaimed;
int PlayerRecord::leagueReward;
int PlayerRecord::leagueEndRanking;
std::string PlayerRecord::LeaguePointsString;
std::string PlayerRecord::LeagueNamesString;
std::string PlayerRecord::LeagueAvatarsString;
int PlayerRecord::TournamentKnock;
std::string PlayerRecord::AppVersion;
int PlayerRecord::_tutorial;

// RecordUse is not consulted here: TotalBet and _tutorial go back to their defaults like the rest.
void PlayerRecord::ResetRecord() {
  for (const RecordKey& row : Keys) {
    std::visit(Each{
                   [&](bool* field) { *field = NumberDefault(row) != 0; },
                   [&](int* field) { *field = static_cast<int>(NumberDefault(row)); },
                   [&](int64_t* field) { *field = NumberDefault(row); },
                   [&](std::string* field) { *field = TextDefault(row); },
               },
               row.field);
  }
}

// Defined after every field above, so the first reset runs on constructed fields.
const bool PlayerRecord::_registered =
    (PlayerRecord::ResetRecord(), engine::StaticState::Register("PlayerRecord", &PlayerRecord::ResetRecord));

// ---- walking the table -----------------------------------------------------------

void PlayerRecord::ReadRecord(engine::KeyValueStore& store) {
  // Amounts do not use `store`: GetFloatFromInt asks RecordStore, so the caller must pass the
  // running world's store to have all values come from one place. That call can also write, as it
  // converts and repairs amounts.
  for (const RecordKey& row : Keys) {
    if (!Loads(row)) continue;
    std::visit(Each{
                   [&](bool* field) { *field = store.GetInt(row.key, static_cast<int32_t>(NumberDefault(row))) == 1; },
                   [&](int* field) { *field = store.GetInt(row.key, static_cast<int32_t>(NumberDefault(row))); },
                   [&](int64_t* field) { *field = GetFloatFromInt(row.key, NumberDefault(row)); },
                   [&](std::string* field) { *field = store.GetString(row.key, TextDefault(row)); },
               },
               row.field);
  }
  // Only texts are read after the amounts, so the name's warning keeps its place among the load's lines.
  PlayerName = ReadName(PlayerName);
}

void PlayerRecord::WriteRecord(engine::KeyValueStore& store) {
  for (const RecordKey& row : Keys) {
    // Skipping load-only rows leaves "tutorial" and "appVersion" as their own writers stored them.
    if (!Saves(row)) continue;
    std::visit(Each{
                   [&](bool* field) { store.SetInt(row.key, *field ? 1 : 0); },
                   [&](int* field) { store.SetInt(row.key, *field); },
                   [&](int64_t* field) { store.SetFloat(row.key, static_cast<float>(*field)); },
                   [&](std::string* field) { store.SetString(row.key, *field); },
               },
               row.field);
  }
}

engine::KeyValueStore* PlayerRecord::RecordStore() {
  engine::World* world = engine::World::Current();
  if (!world) {
    engine::Log::Error("Data: no world is running, the player record cannot reach its store");
    return nullptr;
  }
  // The store belongs to the world, so the pointer must not be kept past it.
  return &world->store();
}

int64_t PlayerRecord::GetFloatFromInt(const std::string& key, int64_t defaultValue) {
  engine::KeyValueStore* store = RecordStore();
  if (!store) return defaultValue;

  // -1 stands for "absent" in both forms, and the steps below decide by it which form the key
  // holds.
  int64_t i = store->GetInt(key, -1);
  float f = store->GetFloat(key, -1.0f);

  if (i == -1 && f == -1.0f && store->HasKey(key) && store->GetString(key, "\x01") != "\x01")
    engine::Log::Warning("Stored \"" + key + "\" holds a text, not an amount; using " + std::to_string(defaultValue));

  // A float that is no number or too large for an amount is as damaged as a hugely negative one.
  const bool floatOutOfRange = std::isnan(f) || f >= 9.2233720e18f;
  // The limit 9.2233720e18f rounds to 2^63, the first value past int64_t. NaN needs its own test
  // because it compares false with everything.
  if (i < kCorruptBelow) {
    engine::Log::Warning("Stored \"" + key + "\" holds the damaged amount " + std::to_string(i) + "; replaced");
    store->SetInt(key, kCorruptIntReplacement);
    i = kCorruptIntReplacement;
  } else if (f < kCorruptBelow || floatOutOfRange) {
    engine::Log::Warning("Stored \"" + key + "\" holds the damaged amount " + std::to_string(f) + "; replaced");
    store->SetFloat(key, kCorruptFloatReplacement);
    f = kCorruptFloatReplacement;
  }

  // Only the integer is there: store it as a float and return it unrounded. 16,777,217 comes back
  // exact this time and as 16,777,216 from the next load.
  if (f == -1.0f && i != -1) {
    store->SetFloat(key, static_cast<float>(i));
    return i;
  }
  // Nothing usable is stored, so the default is written too and the next load finds an amount.
  if (f == -1.0f && i == -1) {
    store->SetFloat(key, static_cast<float>(defaultValue));
    return defaultValue;
  }
  // The larger amount wins: an integer 500 beside a float 300 returns 500 and overwrites the
  // float, while a float 700 would be kept.
  if (i != -1 && f < static_cast<float>(i)) {  // both present
    store->SetFloat(key, static_cast<float>(i));
    return i;
  }
  return static_cast<int64_t>(f);
}

// ---- single-key setters -------------------------------------------------------------

void PlayerRecord::SetLevel() {
  if (auto* store = RecordStore()) store->SetInt(StoreKeys::Level, Level);
}

void PlayerRecord::SetTutorial() {
  if (auto* store = RecordStore()) store->SetInt(StoreKeys::Tutorial, _tutorial);
}

void PlayerRecord::SetPlayerBet() {
  if (auto* store = RecordStore()) store->SetFloat(StoreKeys::PlayerBet, static_cast<float>(PlayerBet));
}

// Each call takes the bet again, so call it once per game, with Bet already set and covered by the
// gold: nothing is checked here. Gold 1,000 and bet 100 leave 900 and a pot of 300. Only the bet
// is written; the reduced gold reaches the store through SetPlayerBet or the full save.
void PlayerRecord::SetBet() {
  PlayerBet -= Bet;
  TotalBet = Economy::PotOf(Bet);
  if (auto* store = RecordStore()) store->SetFloat(StoreKeys::Bet, static_cast<float>(Bet));
}

// Unlike SetBet, this stores the reduced gold at once and leaves TotalBet alone.
void PlayerRecord::SetTournamentBet() {
  PlayerBet -= TournamentBet;
  if (auto* store = RecordStore()) {
    store->SetFloat(StoreKeys::TournamentBet, static_cast<float>(TournamentBet));
    store->SetFloat(StoreKeys::PlayerBet, static_cast<float>(PlayerBet));
  }
}

void PlayerRecord::SetAvatar(int index) {
  AvatarIndex = index;
  if (auto* store = RecordStore()) store->SetInt(StoreKeys::AvatarIndex, AvatarIndex);
}

void PlayerRecord::SetName(const std::string& playerName) {
  const std::string name = CleanName(playerName);
  PlayerName = name.empty() ? DefaultPlayerName : name;
  // Writes the cleaned text, not PlayerName, so the default name is not stored until a full save
  // writes the field.
  if (auto* store = RecordStore()) store->SetString(StoreKeys::PlayerName, name);
}

void PlayerRecord::SetRoomIndex(int index) {
  RoomIndex = index;
  if (auto* store = RecordStore()) store->SetInt(StoreKeys::RoomIndex, RoomIndex);
}

void PlayerRecord::SetShopAvatarIndex(int index) {
  ShopAvatarIndex = index;
  if (auto* store = RecordStore()) store->SetInt(StoreKeys::ShopAvatarIndex, ShopAvatarIndex);
}

void PlayerRecord::SetCardIndex(int index) {
  CardIndex = index;
  if (auto* store = RecordStore()) store->SetInt(StoreKeys::CardIndex, CardIndex);
}

void PlayerRecord::SetLeagueInfos() {
  if (auto* store = RecordStore()) {
    store->SetInt(StoreKeys::IsLeagueRewardClaimed, isLeagueRewardClaimed);
    store->SetInt(StoreKeys::LeagueReward, leagueReward);
    store->SetInt(StoreKeys::LeagueEndRanking, leagueEndRanking);
  }
}

// Given and stored names both pass through here, so SetName and the load apply the same rules.
std::string PlayerRecord::CleanName(const std::string& name) {
  // What is cut off past the limit is not even looked at, so a huge stored text costs nothing.
  engine::Utf8Filter filter;
  filter.dropControls = true;
  // U+2028 and U+2029 are separators, not format characters in Unicode, so they are tested by
  // themselves.
  filter.accepts = [](char32_t code) { return !engine::IsFormatCharacter(code) && code != 0x2028 && code != 0x2029; };
  filter.maxCharacters = MaxNameCharacters;
  return engine::SanitizeUtf8(name, filter).text;
}
