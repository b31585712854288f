#include "profile/Data.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <numeric>

#include "engine/Camera.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/StaticState.h"
#include "engine/World.h"
#include "profile/AvatarCatalog.h"

namespace {

// Display names of the computer opponents; entry k belongs to avatar k of the
// combined list, so the first 32 are male and the other 42 female.
const char* const kBotNames[] = {
    // male
    "Mr. Tanaka", "Luca", "Mateo", "Arjun", "Kenji", "Omar", "Lars", "Diego", "Felix", "Hamza", "Ivan", "Jonas",
    "Kofi", "Leon", "Marco", "Nikos", "Oskar", "Pablo", "Rafael", "Samir", "Tomas", "Emre", "Viktor", "Wei", "Yusuf",
    "Emil", "Anton", "Bruno", "Chidi", "Dario", "Eitan", "Hugo",
    // female
    "Mrs. Okafor", "Amara", "Bianca", "Chloe", "Daria", "Elena", "Fatima", "Greta", "Hana", "Ingrid", "Jasmin",
    "Keiko", "Leila", "Maya", "Nadia", "Olga", "Priya", "Rosa", "Sofia", "Tamar", "Ulla", "Valentina", "Wanda",
    "Ximena", "Yara", "Zeynep", "Alba", "Carmen", "Dilnoza", "Esra", "Freya", "Giulia", "Helga", "Isabel", "Julia",
    "Kaja", "Lucia", "Mei", "Noor", "Ophelia", "Paula", "Sakura"};
static_assert(std::size(kBotNames) == Data::BotNameCount, "the bot-name table needs one name per base avatar");

// Defaults of the stored keys.
constexpr int kDefaultLevel = 1;
constexpr int64_t kDefaultPlayerBet = 1000;
constexpr int64_t kDefaultTournamentBet = 500;
constexpr int64_t kDefaultBet = 50;
constexpr int kDefaultLaunchCount = -1;
constexpr int kDefaultLeagueHearts = 5;
constexpr int kDefaultLeagueMinPrize = 1000;
const char* const kDefaultPlayerName = "Player";
const char* const kDefaultAppVersion = "3.8.1";

// League points only grow from 0 by one a game; anything outside this is not a real count.
constexpr int kMaxLeaguePoints = 1'000'000'000;

// Amount migration.
constexpr int32_t kCorruptBelow = -10'000'000;
constexpr int32_t kCorruptIntReplacement = 2'147'483'647;
const float kCorruptFloatReplacement = [] {
  uint32_t bits = 0x5A99C600u;  // 2.1641687e16
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}();

engine::KeyValueStore* Store() {
  engine::World* world = engine::World::Current();
  if (!world) {
    engine::Log::Error("Data: no world is running, the player record cannot reach its store");
    return nullptr;
  }
  return &world->store();
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return pieces;
}

bool ParseDecimal(const std::string& piece, int& value) {
  size_t begin = piece.find_first_not_of(" \t");
  size_t end = piece.find_last_not_of(" \t");
  if (begin == std::string::npos) return false;
  const char* first = piece.data() + begin;
  const char* last = piece.data() + end + 1;
  if (*first == '+' && ++first != last && *first == '-') return false;
  auto [ptr, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && ptr == last;
}

std::string JoinTexts(const std::array<std::string, Data::LeagueSize>& texts) {
  std::string out;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i) out += ',';
    out += texts[i];
  }
  return out;
}

// A comma inside a name would split the stored names text into extra pieces.
std::string WithoutCommas(std::string name) {
  name.erase(std::remove(name.begin(), name.end(), ','), name.end());
  return name;
}

bool IsValidLeaguePoints(int, int value) { return value >= 0 && value <= kMaxLeaguePoints; }

int SaturatingIncrement(int value) { return value == INT_MAX ? value : value + 1; }

}  // namespace

// ---- class-wide state ---------------------------------------------------------

Data* Data::Instance = nullptr;
bool Data::Knock;
bool Data::Sound;
bool Data::Haptic;
bool Data::Autohint;
int Data::FirstAutoHintInfoIsShown;
int Data::Level;
int Data::AvatarIndex;
int Data::RoomIndex;
int Data::ShopAvatarIndex;
int Data::CardIndex;
int Data::LaunchCount;
int Data::TournamentRound;
int Data::IndexBot1;
int Data::IndexBot2;
int Data::VersionWinCount;
int64_t Data::TotalBet;
int64_t Data::Bet;
int64_t Data::PlayerBet;
int64_t Data::TournamentBet;
int64_t Data::EarnGold;
int64_t Data::CountOfGame;
std::map<std::string, std::vector<int64_t>> Data::CountOfWin;
float Data::Scale;
float Data::Width;
float Data::RationY;
float Data::RationX;
float Data::ScreenHeightInInch;
std::string Data::PlayerName;
GameType Data::Type;
engine::SpritePtr Data::Bot1Sprite;
engine::SpritePtr Data::Bot2Sprite;
engine::SpritePtr Data::PlayerSprite;
std::array<engine::SpritePtr, Data::TournamentSlotCount> Data::tournamentBotSprites;
std::array<int, Data::TournamentSlotCount> Data::tournamentBotSpritesIndexes;
std::vector<int> Data::avatarsIndexes;
std::vector<int> Data::maleAvatarIndexes;
std::vector<int> Data::femaleAvatarIndexes;
int Data::IsTournament;
int Data::tournamentVideoWatched;
int Data::tournamentsWon;
int Data::IsLeague;
int Data::LeagueHearts;
int Data::LeagueMinPrize;
int Data::winCount;
int Data::isLeagueRewardClaimed;
int Data::leagueReward;
int Data::leagueEndRanking;
std::string Data::LeaguePointsString;
std::string Data::LeagueNamesString;
std::string Data::LeagueAvatarsString;
std::array<LeaguePlayer, Data::LeagueSize> Data::LeaguePlayers;
std::array<int, Data::LeagueSize> Data::LeaguePoints;
std::array<std::string, Data::LeagueSize> Data::LeagueNames;
std::array<int, Data::LeagueSize> Data::LeagueAvatarIndexes;
std::map<std::string, int> Data::LeaguePointsDict;
int Data::TournamentKnock;
std::vector<engine::SpritePtr> Data::MaleAvatars;
std::vector<engine::SpritePtr> Data::FemaleAvatars;
std::vector<engine::SpritePtr> Data::ShopAvatars;
std::string Data::AppVersion;
std::function<void(int64_t)> Data::GoldAnimation;
int Data::_tutorial;

void Data::ResetClassWideState() {
  Instance = nullptr;
  Knock = true;
  Sound = true;
  Haptic = true;
  Autohint = true;
  FirstAutoHintInfoIsShown = 0;
  Level = kDefaultLevel;
  AvatarIndex = DefaultAvatarIndex;
  RoomIndex = 0;
  ShopAvatarIndex = 0;
  CardIndex = 0;
  LaunchCount = kDefaultLaunchCount;
  TournamentRound = 1;
  IndexBot1 = 0;
  IndexBot2 = 0;
  VersionWinCount = 1;
  TotalBet = 0;
  Bet = kDefaultBet;
  PlayerBet = kDefaultPlayerBet;
  TournamentBet = kDefaultTournamentBet;
  EarnGold = 0;
  CountOfGame = 0;
  CountOfWin.clear();
  Scale = 0;
  Width = 0;
  RationY = 0;
  RationX = 0;
  ScreenHeightInInch = 0;
  PlayerName = kDefaultPlayerName;
  Type = GameType::Knock;
  Bot1Sprite = nullptr;
  Bot2Sprite = nullptr;
  PlayerSprite = nullptr;
  tournamentBotSprites.fill(nullptr);
  tournamentBotSpritesIndexes.fill(0);
  avatarsIndexes.clear();
  maleAvatarIndexes.clear();
  femaleAvatarIndexes.clear();
  IsTournament = 0;
  tournamentVideoWatched = 0;
  tournamentsWon = 0;
  IsLeague = 0;
  LeagueHearts = kDefaultLeagueHearts;
  LeagueMinPrize = kDefaultLeagueMinPrize;
  winCount = 0;
  isLeagueRewardClaimed = 1;
  leagueReward = 0;
  leagueEndRanking = 0;
  LeaguePointsString.clear();
  LeagueNamesString.clear();
  LeagueAvatarsString.clear();
  LeaguePlayers.fill(LeaguePlayer{});
  LeaguePoints.fill(0);
  LeagueNames.fill(std::string{});
  LeagueAvatarIndexes.fill(0);
  LeaguePointsDict.clear();
  TournamentKnock = 1;
  MaleAvatars.clear();
  FemaleAvatars.clear();
  ShopAvatars.clear();
  AppVersion = kDefaultAppVersion;
  GoldAnimation = nullptr;
  _tutorial = 0;
}

// Defined after every field above, so the first reset runs on constructed fields.
const bool Data::_registered = (Data::ResetClassWideState(),
                                engine::StaticState::Register("Data", &Data::ResetClassWideState));

// ---- the component --------------------------------------------------------------

Data::Data() {
  for (int i = 0; i < BotNameCount; ++i) newAvatarBotsName[i] = kBotNames[i];
}

Data::~Data() {
  if (Instance == this) Instance = nullptr;
}

void Data::OnDestroy() {
  if (Instance == this) Instance = nullptr;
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

  PlayerBet = GetFloatFromInt("playerBet", kDefaultPlayerBet);
  MaleAvatars = maleAvatars;
  FemaleAvatars = femaleAvatars;
  ShopAvatars = shopAvatars;

  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  const float dpi = engine::Screen::Dpi();
  const engine::ScreenRect safe = engine::Screen::SafeArea();
  ScreenHeightInInch = dpi > 0 ? height / dpi : 0.0f;
  Scale = safe.height > 0 ? safe.width / safe.height : 1.0f;
  RationY = height / 1920.0f;
  RationX = width / 1080.0f;
  if (engine::Camera* camera = engine::Camera::main()) {
    Width = camera->orthographicSize * Scale;
  } else {
    // No camera yet: the one the scenes set up shows a world 10 units wide,
    // with an orthographic half-height of 5 * height / width.
    const float cameraHalfHeight = width > 0 ? 10.0f / width * 0.5f * height : 0.0f;
    Width = cameraHalfHeight * Scale;
  }

  InitializeData();
}

// ---- loading and saving -----------------------------------------------------------

void Data::InitializeData() { CheckDB(); }

void Data::CheckDB() {
  engine::KeyValueStore* store = Store();
  if (!store) return;
  if (store->HasKey(AppVersionKey))
    GetDB();
  else
    OldDB();
  engine::Log::Info("App version: " + RunningAppVersion);
}

void Data::ReadRecord() {
  engine::KeyValueStore* store = Store();
  if (!store) return;
  Level = store->GetInt("level", kDefaultLevel);
  PlayerBet = GetFloatFromInt("playerBet", kDefaultPlayerBet);
  TournamentBet = GetFloatFromInt("tournamentBet", kDefaultTournamentBet);
  Bet = GetFloatFromInt("bet", kDefaultBet);
  CardIndex = store->GetInt("cardIndex", 0);
  AvatarIndex = store->GetInt("avatarIndex", DefaultAvatarIndex);
  Sound = store->GetInt("sound", 1) == 1;
  Haptic = store->GetInt("haptic", 1) == 1;
  Autohint = store->GetInt("autohint", 1) == 1;
  PlayerName = store->GetString("playerName", kDefaultPlayerName);
  RoomIndex = store->GetInt("roomIndex", 0);
  ShopAvatarIndex = store->GetInt("shopAvatarIndex", 0);
  _tutorial = store->GetInt("tutorial", 0);
  LaunchCount = store->GetInt("launchCount", kDefaultLaunchCount);
  TournamentRound = store->GetInt("tournamentRound", 1);
  IsTournament = store->GetInt("isTournament", 0);
  TournamentKnock = store->GetInt("tournamentKnock", 1);
  LeaguePointsString = store->GetString("LeaguePoints", "");
  LeagueNamesString = store->GetString("LeagueNames", "");
  LeagueAvatarsString = store->GetString("LeagueAvatars", "");
  LeagueHearts = store->GetInt("LeagueHearts", kDefaultLeagueHearts);
  LeagueMinPrize = store->GetInt("LeagueMinPrize", kDefaultLeagueMinPrize);
  isLeagueRewardClaimed = store->GetInt("isLeagueRewardClaimed", 1);
  leagueReward = store->GetInt("leagueReward", 0);
  leagueEndRanking = store->GetInt("leagueEndRanking", 0);
  tournamentVideoWatched = store->GetInt("tournamentVideoWatched", 0);
  tournamentsWon = store->GetInt("tournamentsWon", 0);
  FirstAutoHintInfoIsShown = store->GetInt("FirstAutoHintInfoIsShown", 0);
  VersionWinCount = store->GetInt("versionWinCount", 1);
  AppVersion = store->GetString("appVersion", kDefaultAppVersion);
}

void Data::Normalise() {
  if (Level <= 0) Level = 1;
  if (PlayerName.empty()) PlayerName = kDefaultPlayerName;
  if (VersionWinCount <= 0) VersionWinCount = 1;
  if (LaunchCount == -1)
    LaunchCount = 1;
  else if (LaunchCount == 0)
    LaunchCount = 2;
  else
    LaunchCount = SaturatingIncrement(LaunchCount);
  Bet = Bet < PlayerBet ? kDefaultBet : PlayerBet;

  // Indexes that would point outside the avatar lists (only a damaged store holds them).
  const int avatarCount = static_cast<int>(MaleAvatars.size() + FemaleAvatars.size());
  if (avatarCount > 0 && (AvatarIndex < 0 || AvatarIndex >= avatarCount)) {
    int replacement = DefaultAvatarIndex < avatarCount ? DefaultAvatarIndex : 0;
    engine::Log::Warning("Stored \"avatarIndex\" " + std::to_string(AvatarIndex) + " is outside the " +
                         std::to_string(avatarCount) + " avatars; using " + std::to_string(replacement));
    AvatarIndex = replacement;
  }
  const int shopCount = static_cast<int>(ShopAvatars.size());
  if (shopCount > 0 && (ShopAvatarIndex < 0 || ShopAvatarIndex >= shopCount)) {
    engine::Log::Warning("Stored \"shopAvatarIndex\" " + std::to_string(ShopAvatarIndex) + " is outside the " +
                         std::to_string(shopCount) + " shop avatars; using 0");
    ShopAvatarIndex = 0;
  }

  if (!LeaguePointsString.empty()) ReadLeaguePoints();
}

void Data::GetDB() {
  ReadRecord();
  Normalise();
}

void Data::OldDB() {
  engine::KeyValueStore* store = Store();
  if (!store) return;
  ReadRecord();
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
  engine::KeyValueStore* store = Store();
  if (!store) return;
  store->SetString(AppVersionKey, "updated");
  store->SetInt("level", Level);
  store->SetFloat("playerBet", static_cast<float>(PlayerBet));
  store->SetFloat("tournamentBet", static_cast<float>(TournamentBet));
  store->SetFloat("bet", static_cast<float>(Bet));
  store->SetFloat("totalBet", static_cast<float>(TotalBet));
  store->SetInt("avatarIndex", AvatarIndex);
  store->SetInt("roomIndex", RoomIndex);
  store->SetInt("shopAvatarIndex", ShopAvatarIndex);
  store->SetString("playerName", PlayerName);
  store->SetInt("sound", Sound ? 1 : 0);
  store->SetInt("haptic", Haptic ? 1 : 0);
  store->SetInt("autohint", Autohint ? 1 : 0);
  store->SetInt("cardIndex", CardIndex);
  store->SetInt("launchCount", LaunchCount);
  store->SetInt("tournamentRound", TournamentRound);
  store->SetInt("isTournament", IsTournament);
  store->SetInt("tournamentKnock", TournamentKnock);
  store->SetString("LeaguePoints", LeaguePointsString);
  store->SetString("LeagueNames", LeagueNamesString);
  store->SetString("LeagueAvatars", LeagueAvatarsString);
  store->SetInt("LeagueHearts", LeagueHearts);
  store->SetInt("LeagueMinPrize", LeagueMinPrize);
  store->SetInt("isLeagueRewardClaimed", isLeagueRewardClaimed);
  store->SetInt("leagueReward", leagueReward);
  store->SetInt("leagueEndRanking", leagueEndRanking);
  store->SetInt("tournamentVideoWatched", tournamentVideoWatched);
  store->SetInt("tournamentsWon", tournamentsWon);
  store->SetInt("FirstAutoHintInfoIsShown", FirstAutoHintInfoIsShown);
  store->SetInt("versionWinCount", VersionWinCount);
  store->Flush();
}

int64_t Data::GetFloatFromInt(const std::string& key, int64_t defaultValue) {
  engine::KeyValueStore* store = Store();
  if (!store) return defaultValue;

  int64_t i = store->GetInt(key, -1);
  float f = store->GetFloat(key, -1.0f);

  if (i == -1 && f == -1.0f && store->HasKey(key) && store->GetString(key, "\x01") != "\x01")
    engine::Log::Warning("Stored \"" + key + "\" holds a text, not an amount; using " + std::to_string(defaultValue));

  // A float that is no number or too large for an amount is as damaged as a hugely negative one.
  const bool floatOutOfRange = std::isnan(f) || f >= 9.2233720e18f;
  if (i < kCorruptBelow) {
    engine::Log::Warning("Stored \"" + key + "\" holds the damaged amount " + std::to_string(i) + "; replaced");
    store->SetInt(key, kCorruptIntReplacement);
    i = kCorruptIntReplacement;
  } else if (f < kCorruptBelow || floatOutOfRange) {
    engine::Log::Warning("Stored \"" + key + "\" holds the damaged amount " + std::to_string(f) + "; replaced");
    store->SetFloat(key, kCorruptFloatReplacement);
    f = kCorruptFloatReplacement;
  }

  if (f == -1.0f && i != -1) {
    store->SetFloat(key, static_cast<float>(i));
    return i;
  }
  if (f == -1.0f && i == -1) {
    store->SetFloat(key, static_cast<float>(defaultValue));
    return defaultValue;
  }
  if (i != -1 && f < static_cast<float>(i)) {  // both present
    store->SetFloat(key, static_cast<float>(i));
    return i;
  }
  return static_cast<int64_t>(f);
}

// ---- single-key setters -------------------------------------------------------------

void Data::SetLevel() {
  if (auto* store = Store()) store->SetInt("level", Level);
}

void Data::SetTutorial() {
  if (auto* store = Store()) store->SetInt("tutorial", _tutorial);
}

void Data::SetPlayerBet() {
  if (auto* store = Store()) store->SetFloat("playerBet", static_cast<float>(PlayerBet));
}

void Data::SetBet() {
  PlayerBet -= Bet;
  TotalBet = 3 * Bet;
  if (auto* store = Store()) store->SetFloat("bet", static_cast<float>(Bet));
}

void Data::SetTournamentBet() {
  PlayerBet -= TournamentBet;
  if (auto* store = Store()) {
    store->SetFloat("tournamentBet", static_cast<float>(TournamentBet));
    store->SetFloat("playerBet", static_cast<float>(PlayerBet));
  }
}

void Data::SetAvatar(int index) {
  AvatarIndex = index;
  if (auto* store = Store()) store->SetInt("avatarIndex", AvatarIndex);
}

void Data::SetName(const std::string& playerName) {
  PlayerName = playerName;
  if (auto* store = Store()) store->SetString("playerName", PlayerName);
}

void Data::SetRoomIndex(int index) {
  RoomIndex = index;
  if (auto* store = Store()) store->SetInt("roomIndex", RoomIndex);
}

void Data::SetShopAvatarIndex(int index) {
  ShopAvatarIndex = index;
  if (auto* store = Store()) store->SetInt("shopAvatarIndex", ShopAvatarIndex);
}

void Data::SetCardIndex(int index) {
  CardIndex = index;
  if (auto* store = Store()) store->SetInt("cardIndex", CardIndex);
}

void Data::SetEarn(int64_t earn) { EarnGold = earn; }

void Data::EarnGoldWithAnimation(int64_t addGold) {
  PlayerBet += addGold;
  SetPlayerBet();
  if (GoldAnimation) GoldAnimation(addGold);
}

void Data::SetLeagueInfos() {
  if (auto* store = Store()) {
    store->SetInt("isLeagueRewardClaimed", isLeagueRewardClaimed);
    store->SetInt("leagueReward", leagueReward);
    store->SetInt("leagueEndRanking", leagueEndRanking);
  }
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

// ---- opponents -------------------------------------------------------------------

std::vector<engine::SpritePtr> Data::CombinedAvatars() {
  std::vector<engine::SpritePtr> all = MaleAvatars;
  all.insert(all.end(), FemaleAvatars.begin(), FemaleAvatars.end());
  return all;
}

void Data::SetBotAvatar() {
  const std::vector<engine::SpritePtr> avatars = CombinedAvatars();
  const int count = static_cast<int>(avatars.size());
  const int eligible = static_cast<int>(
      std::count_if(avatars.begin(), avatars.end(), [](const engine::SpritePtr& s) { return s != PlayerSprite; }));
  if (eligible < 2) {
    // The draws below could never finish; take what there is rather than hang.
    engine::Log::Error("SetBotAvatar: only " + std::to_string(eligible) +
                       " avatars besides the player's; opponents may repeat");
    IndexBot1 = 0;
    IndexBot2 = count > 1 ? 1 : 0;
  } else {
    do {
      IndexBot1 = engine::Random::Range(0, count);
    } while (avatars[IndexBot1] == PlayerSprite);
    do {
      IndexBot2 = engine::Random::Range(0, count);
    } while (IndexBot2 == IndexBot1 || avatars[IndexBot2] == PlayerSprite);
  }
  Bot1Sprite = count > 0 ? avatars[IndexBot1] : nullptr;
  Bot2Sprite = count > 0 ? avatars[IndexBot2] : nullptr;
}

void Data::SetBotNames() {
  auto nameAt = [this](int index) {
    return index >= 0 && index < BotNameCount ? newAvatarBotsName[index] : std::string{};
  };
  _bot1Name = nameAt(IndexBot1);
  _bot2Name = nameAt(IndexBot2);
}

void Data::Shuffle(std::vector<engine::SpritePtr>& list, std::vector<int>& listIndexes) {
  if (list.size() != listIndexes.size())
    engine::Log::Warning("Shuffle: " + std::to_string(list.size()) + " sprites but " +
                         std::to_string(listIndexes.size()) + " indexes; shuffling the common part");
  int n = static_cast<int>(std::min(list.size(), listIndexes.size()));
  while (n > 1) {
    int k = engine::Random::Range(0, n);
    --n;
    std::swap(list[k], list[n]);
    std::swap(listIndexes[k], listIndexes[n]);
  }
}

// ---- league standings -------------------------------------------------------------

std::vector<int> Data::ReadStoredIntegers(const std::string& key, const std::string& text, int count,
                                          const std::function<bool(int, int)>& valid) {
  std::vector<int> values(static_cast<size_t>(std::max(count, 0)), 0);
  if (text.empty()) return values;
  const std::vector<std::string> pieces = SplitAtCommas(text);
  int bad = 0;
  for (int k = 0; k < count && k < static_cast<int>(pieces.size()); ++k) {
    int value = 0;
    if (ParseDecimal(pieces[k], value) && (!valid || valid(k, value)))
      values[k] = value;
    else
      ++bad;
  }
  if (static_cast<int>(pieces.size()) != count || bad > 0)
    engine::Log::Warning("Stored \"" + key + "\" does not hold " + std::to_string(count) + " valid values (" +
                         std::to_string(pieces.size()) + " pieces, " + std::to_string(bad) +
                         " unreadable); read piece by piece, bad or missing values 0, extra values dropped");
  return values;
}

std::string Data::JoinValues(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(values[i]);
  }
  return out;
}

void Data::ReadLeaguePoints() {
  std::vector<int> points = ReadStoredIntegers("LeaguePoints", LeaguePointsString, LeagueSize, IsValidLeaguePoints);
  std::copy(points.begin(), points.end(), LeaguePoints.begin());
}

namespace {

void ReadLeagueNames() {
  const std::vector<std::string> pieces = SplitAtCommas(Data::LeagueNamesString);
  int empty = 0;
  for (int k = 0; k < Data::LeagueSize; ++k) {
    Data::LeagueNames[k] = k < static_cast<int>(pieces.size()) ? pieces[k] : std::string{};
    if (k < static_cast<int>(pieces.size()) && pieces[k].empty()) ++empty;
  }
  if (pieces.size() != static_cast<size_t>(Data::LeagueSize) || empty > 0)
    engine::Log::Warning("Stored \"LeagueNames\" does not hold 25 names (" + std::to_string(pieces.size()) +
                         " pieces, " + std::to_string(empty) +
                         " empty); read piece by piece, missing names left empty, extra names dropped");
}

std::string StoredPoints() {
  return Data::JoinValues(std::vector<int>(Data::LeaguePoints.begin(), Data::LeaguePoints.end()));
}

}  // namespace

void Data::UpdateLeaguePointsDict() {
  if (!LeagueNamesString.empty()) {
    ReadLeagueNames();
    // Fills an empty view and refreshes a filled one; a repeated name keeps the last value.
    for (int j = 0; j < LeagueSize; ++j) LeaguePointsDict[LeagueNames[j]] = LeaguePoints[j];
    return;
  }

  // A new season: the player and 10 male and 14 female names, each drawn once.
  LeagueNames[0] = WithoutCommas(PlayerName);
  auto draw = [this](int slot, int first, int end) {
    std::string name;
    do {
      name = newAvatarBotsName[engine::Random::Range(first, end)];
    } while (std::find(LeagueNames.begin() + 1, LeagueNames.begin() + slot, name) != LeagueNames.begin() + slot);
    LeagueNames[slot] = name;
  };
  for (int i = LeagueFirstMale; i < LeagueFirstFemale; ++i) draw(i, 0, MaleBotNameCount);
  for (int i = LeagueFirstFemale; i < LeagueSize; ++i) draw(i, MaleBotNameCount, BotNameCount);
  for (int j = 1; j < LeagueSize; ++j) LeaguePointsDict[LeagueNames[j]] = LeaguePoints[j];
  LeagueNamesString = JoinTexts(LeagueNames);
  if (auto* store = Store()) store->SetString("LeagueNames", LeagueNamesString);
}

void Data::SetLeagueAvatars() {
  const int maleCount = static_cast<int>(MaleAvatars.size());
  const int femaleCount = static_cast<int>(FemaleAvatars.size());

  if (LeagueAvatarsString.empty()) {
    LeagueAvatarIndexes[0] = AvatarIndex;
    maleAvatarIndexes.resize(maleCount);
    std::iota(maleAvatarIndexes.begin(), maleAvatarIndexes.end(), 0);
    femaleAvatarIndexes.resize(femaleCount);
    std::iota(femaleAvatarIndexes.begin(), femaleAvatarIndexes.end(), 0);
    std::vector<engine::SpritePtr> males = MaleAvatars;
    std::vector<engine::SpritePtr> females = FemaleAvatars;
    Shuffle(males, maleAvatarIndexes);
    Shuffle(females, femaleAvatarIndexes);
    if (maleCount <= LeagueFirstFemale - 1 || femaleCount < LeagueSize)
      engine::Log::Error("SetLeagueAvatars: " + std::to_string(maleCount) + " male and " +
                         std::to_string(femaleCount) + " female avatars are too few for a league; missing ones get 0");
    for (int i = LeagueFirstMale; i < LeagueFirstFemale; ++i)
      LeagueAvatarIndexes[i] = i < maleCount ? maleAvatarIndexes[i] : 0;
    for (int i = LeagueFirstFemale; i < LeagueSize; ++i)
      LeagueAvatarIndexes[i] = i < femaleCount ? femaleAvatarIndexes[i] : 0;
    LeagueAvatarsString = JoinValues(std::vector<int>(LeagueAvatarIndexes.begin(), LeagueAvatarIndexes.end()));
    if (auto* store = Store()) store->SetString("LeagueAvatars", LeagueAvatarsString);
    return;
  }

  // Each slot must point into its own avatar list, or the league list could not show it.
  auto inRange = [maleCount, femaleCount](int slot, int value) {
    int limit = slot == 0 ? maleCount + femaleCount : slot < LeagueFirstFemale ? maleCount : femaleCount;
    return value >= 0 && (limit == 0 || value < limit);
  };
  std::vector<int> indexes = ReadStoredIntegers("LeagueAvatars", LeagueAvatarsString, LeagueSize, inRange);
  std::copy(indexes.begin(), indexes.end(), LeagueAvatarIndexes.begin());
}

void Data::SetLeaguePlayers() {
  LeaguePlayers[0] = LeaguePlayer(PlayerName, LeaguePoints[0], AvatarIndex, "player");
  for (int i = 1; i < LeagueSize; ++i)
    LeaguePlayers[i] = LeaguePlayer(LeagueNames[i], LeaguePoints[i], LeagueAvatarIndexes[i],
                                    i < LeagueFirstFemale ? "male" : "female");
}

std::array<LeaguePlayer, Data::LeagueSize> Data::GetSortedLeaguePlayers() {
  SetLeaguePlayers();
  std::array<LeaguePlayer, LeagueSize> sorted = LeaguePlayers;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const LeaguePlayer& a, const LeaguePlayer& b) { return a.points > b.points; });
  return sorted;
}

void Data::UpdateLeaguePoints(int won) {
  if (!LeaguePointsString.empty()) ReadLeaguePoints();
  LeaguePoints[0] += won;
  engine::Log::Info("Your league points: " + std::to_string(LeaguePoints[0]));
  for (int i = 1; i < LeagueSize; ++i) {
    if (engine::Random::Range(0, 100) < 27) LeaguePoints[i] += 1;
    engine::Log::Info("Player " + std::to_string(i) + ": " + std::to_string(LeaguePoints[i]));
  }
  LeaguePointsString = StoredPoints();
  if (auto* store = Store()) store->SetString("LeaguePoints", LeaguePointsString);
}

void Data::IncreasePlayerPoint() {
  LeaguePoints[0] += 1;
  LeaguePointsString = StoredPoints();
  if (auto* store = Store()) store->SetString("LeaguePoints", LeaguePointsString);
}
