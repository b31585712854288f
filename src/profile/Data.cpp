#include "profile/Data.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/StaticState.h"
#include "engine/World.h"
#include "profile/AvatarCatalog.h"
#include "profile/Economy.h"

namespace {

// Display names of the computer opponents; entry k belongs to avatar k of the
// combined list, so the first 32 are male and the other 42 female.
const char* const kBotNames[] = {
    // male
    "Mr. Tanaka", "Luca", "Mateo", "Arjun", "Kenji", "Omar", "Lars", "Diego", "Felix", "Hamza", "Ivan", "Jonas", "Kofi",
    "Leon", "Marco", "Nikos", "Oskar", "Pablo", "Rafael", "Samir", "Tomas", "Emre", "Viktor", "Wei", "Yusuf", "Emil",
    "Anton", "Bruno", "Chidi", "Dario", "Eitan", "Hugo",
    // female
    "Mrs. Okafor", "Amara", "Bianca", "Chloe", "Daria", "Elena", "Fatima", "Greta", "Hana", "Ingrid", "Jasmin", "Keiko",
    "Leila", "Maya", "Nadia", "Olga", "Priya", "Rosa", "Sofia", "Tamar", "Ulla", "Valentina", "Wanda", "Ximena", "Yara",
    "Zeynep", "Alba", "Carmen", "Dilnoza", "Esra", "Freya", "Giulia", "Helga", "Isabel", "Julia", "Kaja", "Lucia",
    "Mei", "Noor", "Ophelia", "Paula", "Sakura"};
static_assert(std::size(kBotNames) == Data::BotNameCount, "the bot-name table needs one name per base avatar");

int SaturatingIncrement(int value) { return value == INT_MAX ? value : value + 1; }

// Every load puts the bet back to the smallest one (when the gold covers it).
constexpr int64_t kDefaultBet = PlayerRecord::DefaultOf(StoreKeys::Bet);

std::string Quoted(const char* key) { return "\"" + std::string(key) + "\""; }

}  // namespace

// ---- the run's state -----------------------------------------------------------

Data* Data::Instance = nullptr;
bool Data::Knock;
int64_t Data::EarnGold;
GameType Data::Type;
int Data::IsLeague;
int Data::winCount;
std::array<LeaguePlayer, Data::LeagueSize> Data::LeaguePlayers;
std::array<int, Data::LeagueSize> Data::LeaguePoints;
std::array<std::string, Data::LeagueSize> Data::LeagueNames;
std::array<int, Data::LeagueSize> Data::LeagueAvatarIndexes;
std::map<std::string, int> Data::LeaguePointsDict;
std::function<void(int64_t)> Data::GoldAnimation;

void Data::ResetClassWideState() {
  Instance = nullptr;
  Knock = true;
  EarnGold = 0;
  Type = GameType::Knock;
  IsLeague = 0;
  winCount = 0;
  LeaguePlayers.fill(LeaguePlayer{});
  LeaguePoints.fill(0);
  LeagueNames.fill(std::string{});
  LeagueAvatarIndexes.fill(0);
  LeaguePointsDict.clear();
  GoldAnimation = nullptr;
}

// Defined after every field above, so the first reset runs on constructed fields.
const bool Data::_registered =
    (Data::ResetClassWideState(), engine::StaticState::Register("Data", &Data::ResetClassWideState));

// ---- the component --------------------------------------------------------------

Data::Data() {
  for (int i = 0; i < BotNameCount; ++i) newAvatarBotsName[i] = kBotNames[i];
}

Data::~Data() {
  if (Instance == this) Instance = nullptr;
}

void Data::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  if (world()) world()->store().SetFlushFailedHandler(nullptr);
}

void Data::LoadAvatarSprites() {
  maleAvatars = AvatarCatalog::Load(AvatarCatalog::Kind::Male);
  femaleAvatars = AvatarCatalog::Load(AvatarCatalog::Kind::Female);
  shopAvatars = AvatarCatalog::Load(AvatarCatalog::Kind::Shop);
}

void Data::Awake() {
  if (IsAnotherLive(Instance)) {
    DestroySelf();  // the record already has its long-lived component
  } else {
    Instance = this;
  }
  if (maleAvatars.empty() && femaleAvatars.empty() && shopAvatars.empty()) LoadAvatarSprites();

  PlayerBet = GetFloatFromInt(StoreKeys::PlayerBet, DefaultOf(StoreKeys::PlayerBet));
  MaleAvatars = maleAvatars;
  FemaleAvatars = femaleAvatars;
  ShopAvatars = shopAvatars;
  MeasureScreen();

  InitializeData();
  // From here on a save that fails is told at once (what the load found, the app tells at start).
  if (Instance == this && world())
    world()->store().SetFlushFailedHandler([](const std::string&) {
      if (TellSaveFailed) TellSaveFailed();
    });
}

// ---- loading and saving -----------------------------------------------------------

void Data::InitializeData() { CheckDB(); }

void Data::CheckDB() {
  engine::KeyValueStore* store = RecordStore();
  if (!store) return;
  if (store->HasKey(AppVersionKey))
    GetDB();
  else
    OldDB();
  engine::Log::Info("App version: " + RunningAppVersion);
}

void Data::Normalise() {
  if (Level <= 0) Level = 1;
  if (PlayerName.empty()) PlayerName = DefaultTextOf(StoreKeys::PlayerName);
  if (VersionWinCount <= 0) VersionWinCount = 1;
  if (LaunchCount == -1)
    LaunchCount = 1;
  else if (LaunchCount == 0)
    LaunchCount = 2;
  else
    LaunchCount = SaturatingIncrement(LaunchCount);
  // The bet goes back to the smallest one, or down to the gold when the gold
  // does not exceed it, and never below the smallest bet a room takes: a
  // purse too small (or damaged) for that meets the play button's gold check
  // instead of a bet that pays out when taken.
  Bet = Bet < PlayerBet ? kDefaultBet : PlayerBet;
  if (PlayerBet < 0)
    engine::Log::Warning("Stored " + Quoted(StoreKeys::PlayerBet) + " is negative (" + std::to_string(PlayerBet) +
                         "); the bet is " + std::to_string(MinimumBet));
  Bet = std::max(Bet, MinimumBet);

  // Indexes that would point outside the avatar lists (only a damaged store holds them).
  const int avatarCount = static_cast<int>(MaleAvatars.size() + FemaleAvatars.size());
  if (avatarCount > 0 && (AvatarIndex < 0 || AvatarIndex >= avatarCount)) {
    int replacement = DefaultAvatarIndex < avatarCount ? DefaultAvatarIndex : 0;
    engine::Log::Warning("Stored " + Quoted(StoreKeys::AvatarIndex) + " " + std::to_string(AvatarIndex) +
                         " is outside the " + std::to_string(avatarCount) + " avatars; using " +
                         std::to_string(replacement));
    AvatarIndex = replacement;
  }
  const int shopCount = static_cast<int>(ShopAvatars.size());
  if (shopCount > 0 && (ShopAvatarIndex < 0 || ShopAvatarIndex >= shopCount)) {
    engine::Log::Warning("Stored " + Quoted(StoreKeys::ShopAvatarIndex) + " " + std::to_string(ShopAvatarIndex) +
                         " is outside the " + std::to_string(shopCount) + " shop avatars; using 0");
    ShopAvatarIndex = 0;
  }

  if (!LeaguePointsString.empty()) ReadLeaguePoints();
}

void Data::GetDB() {
  engine::KeyValueStore* store = RecordStore();
  if (!store) return;
  ReadRecord(*store);
  Normalise();
}

void Data::OldDB() {
  engine::KeyValueStore* store = RecordStore();
  if (!store) return;
  ReadRecord(*store);
  // The store is not erased first: the full save below rewrites every key of
  // the record in this version's types (amounts as floats), and the keys
  // outside it (shop purchases, the daily bonus streak, bot levels, season
  // times, the bracket) are the player's progress, which an update must not
  // take away. The save flushes in one transaction, so an interrupted
  // migration leaves the old store whole.
  Normalise();
  SetDB();
}

void Data::SetDB() {
  engine::KeyValueStore* store = RecordStore();
  if (!store) return;
  store->SetString(AppVersionKey, "updated");
  WriteRecord(*store);
  store->Flush();
}

void Data::SetEarn(int64_t earn) { EarnGold = earn; }

void Data::EarnGoldWithAnimation(int64_t addGold) {
  PlayerBet += addGold;
  // Gold handed out (a video's, the daily bonus) is on disk before it is shown.
  SetPlayerBet();
  if (auto* store = RecordStore()) store->Flush();
  if (GoldAnimation) GoldAnimation(addGold);
}

std::string Data::GetName() const { return PlayerName; }

// ---- level rule --------------------------------------------------------------------

int Data::LevelOf(int experience) {
  if (experience <= 1) return 1;
  // floor(sqrt(x - 1)) in integers, so perfect squares never fall a level short.
  int64_t n = static_cast<int64_t>(experience) - 1;
  int64_t root = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
  while (root * root > n) --root;
  while ((root + 1) * (root + 1) <= n) ++root;
  return static_cast<int>(root) + 1;
}

int Data::WinsToNextLevel(int experience) {
  int64_t level = LevelOf(experience);
  return static_cast<int>(level * level - std::max(experience, 1) + 1);
}

float Data::LevelBarFill(int experience) {
  int level = LevelOf(experience);
  int64_t into = static_cast<int64_t>(std::max(experience, 1)) - 1 - static_cast<int64_t>(level - 1) * (level - 1);
  return static_cast<float>(into) / static_cast<float>(2 * level - 1);
}

// ---- opponents' names ----------------------------------------------------------

std::string Data::BotNameAt(int avatarIndex) const {
  return avatarIndex >= 0 && avatarIndex < BotNameCount ? newAvatarBotsName[static_cast<size_t>(avatarIndex)]
                                                        : std::string{};
}

void Data::SetBotNames() {
  _bot1Name = BotNameAt(IndexBot1);
  _bot2Name = BotNameAt(IndexBot2);
}
