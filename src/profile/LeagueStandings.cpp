// The league standings of the record: 25 slots (the player first, then 10 male
// and 14 female opponents) read from and written back to the record's three
// stored league texts, and the lists of stored integers they are kept in.
#include <algorithm>
#include <charconv>
#include <numeric>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "profile/Data.h"

namespace {

// League points only grow from 0 by one a game; anything outside this is not a real count.
constexpr int kMaxLeaguePoints = 1'000'000'000;

// Keeps empty pieces, so the result has one piece more than the text has commas: "a,,b" gives
// three. An empty text gives one empty piece, which is why callers test for empty text first.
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

// Reads one whole number with optional spaces or tabs around it; other characters or a number too
// large for int make it fail. `value` counts only when the result is true: "12x" fails but has
// already set it to 12.
bool ParseDecimal(const std::string& piece, int& value) {
  size_t begin = piece.find_first_not_of(" \t");
  size_t end = piece.find_last_not_of(" \t");
  if (begin == std::string::npos) return false;
  const char* first = piece.data() + begin;
  const char* last = piece.data() + end + 1;
  // from_chars accepts a minus but no plus, so one plus is skipped here. "+-5" is refused, as it
  // would otherwise read as -5.
  if (*first == '+' && ++first != last && *first == '-') return false;
  auto [ptr, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && ptr == last;
}

// Nothing is escaped, so the texts must hold no commas if SplitAtCommas is to give the same 25
// back.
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

}  // namespace

// Returns exactly `count` values whatever the text holds. A bad piece leaves 0 in its own place
// and does not shift the others: "5,x,7" with a count of 4 gives 5, 0, 7, 0 and one warning. An
// empty text gives all zeros without a warning. `valid` receives the position and the value; an
// empty function accepts every number that reads.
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

// Replaces all the points in memory; an empty text would set them all to 0, so UpdateLeaguePoints
// calls this only when there is text.
void Data::ReadLeaguePoints() {
  std::vector<int> points =
      ReadStoredIntegers(StoreKeys::LeaguePoints, LeaguePointsString, LeagueSize, IsValidLeaguePoints);
  std::copy(points.begin(), points.end(), LeaguePoints.begin());
}

namespace {

void ReadLeagueNames() {
  const std::vector<std::string> pieces = SplitAtCommas(Data::LeagueNamesString);
  int empty = 0;
  for (int k = 0; k < Data::LeagueSize; ++k) {
    // Every slot is assigned, so no name of an earlier season stays behind when the text is too
    // short.
    Data::LeagueNames[k] = k < static_cast<int>(pieces.size()) ? Data::CleanName(pieces[k]) : std::string{};
    if (k < static_cast<int>(pieces.size()) && pieces[k].empty()) ++empty;
  }
  if (pieces.size() != static_cast<size_t>(Data::LeagueSize) || empty > 0)
    engine::Log::Warning("Stored \"" + std::string(StoreKeys::LeagueNames) + "\" does not hold 25 names (" +
                         std::to_string(pieces.size()) + " pieces, " + std::to_string(empty) +
                         " empty); read piece by piece, missing names left empty, extra names dropped");
}

std::string StoredPoints() {
  return Data::JoinValues(std::vector<int>(Data::LeaguePoints.begin(), Data::LeaguePoints.end()));
}

}  // namespace

// Stored names mean a season is under way and are read back; without them a new season's names are
// drawn and stored. The points put beside the names come from LeaguePoints, which must be up to
// date before the call.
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
      // Draws again while the name already stands in an opponent's slot before this one. The range
      // must therefore hold at least as many different names as slots are drawn from it, 10 male
      // and 14 female, or the loop would not end.
      name = newAvatarBotsName[engine::Random::Range(first, end)];
    } while (std::find(LeagueNames.begin() + 1, LeagueNames.begin() + slot, name) != LeagueNames.begin() + slot);
    LeagueNames[slot] = name;
  };
  for (int i = LeagueFirstMale; i < LeagueFirstFemale; ++i) draw(i, 0, MaleBotNameCount);
  for (int i = LeagueFirstFemale; i < LeagueSize; ++i) draw(i, MaleBotNameCount, BotNameCount);
  for (int j = 1; j < LeagueSize; ++j) LeaguePointsDict[LeagueNames[j]] = LeaguePoints[j];
  LeagueNamesString = JoinTexts(LeagueNames);
  // Sets the text without flushing; with no record store the names live in memory only.
  if (auto* store = RecordStore()) store->SetString(StoreKeys::LeagueNames, LeagueNamesString);
}

// Draws the avatars for a new season or reads the stored draw back, depending on whether there is
// a stored text.
void Data::SetLeagueAvatars() {
  const int maleCount = static_cast<int>(MaleAvatars.size());
  const int femaleCount = static_cast<int>(FemaleAvatars.size());

  if (LeagueAvatarsString.empty()) {
    LeagueAvatarIndexes[0] = AvatarIndex;
    maleAvatarIndexes.resize(maleCount);
    std::iota(maleAvatarIndexes.begin(), maleAvatarIndexes.end(), 0);
    femaleAvatarIndexes.resize(femaleCount);
    std::iota(femaleAvatarIndexes.begin(), femaleAvatarIndexes.end(), 0);
    // Copies are shuffled so that MaleAvatars and FemaleAvatars keep their order; the shuffled
    // indexes are positions in those unshuffled lists.
    std::vector<engine::SpritePtr> males = MaleAvatars;
    std::vector<engine::SpritePtr> females = FemaleAvatars;
    Shuffle(males, maleAvatarIndexes);
    Shuffle(females, femaleAvatarIndexes);
    // The slot number itself is the position read in the shuffled list. Men use positions 1 to 10
    // and women 11 to 24, so 11 male and 25 female avatars are needed, more than the number of
    // opponents.
    if (maleCount <= LeagueFirstFemale - 1 || femaleCount < LeagueSize)
      engine::Log::Error("SetLeagueAvatars: " + std::to_string(maleCount) + " male and " + std::to_string(femaleCount) +
                         " female avatars are too few for a league; missing ones get 0");
    for (int i = LeagueFirstMale; i < LeagueFirstFemale; ++i)
      LeagueAvatarIndexes[i] = i < maleCount ? maleAvatarIndexes[i] : 0;
    for (int i = LeagueFirstFemale; i < LeagueSize; ++i)
      LeagueAvatarIndexes[i] = i < femaleCount ? femaleAvatarIndexes[i] : 0;
    LeagueAvatarsString = JoinValues(std::vector<int>(LeagueAvatarIndexes.begin(), LeagueAvatarIndexes.end()));
    if (auto* store = RecordStore()) store->SetString(StoreKeys::LeagueAvatars, LeagueAvatarsString);
    return;
  }

  // Each slot must point into its own avatar list, or the league list could not show it.
  auto inRange = [maleCount, femaleCount](int slot, int value) {
    // With 20 male and 30 female avatars, slot 0 may hold up to 49, slot 3 up to 19 and slot 12 up
    // to 29. A limit of 0, when the lists are empty, lets any non-negative index through so that
    // the stored draw is kept.
    int limit = slot == 0 ? maleCount + femaleCount : slot < LeagueFirstFemale ? maleCount : femaleCount;
    return value >= 0 && (limit == 0 || value < limit);
  };
  std::vector<int> indexes = ReadStoredIntegers(StoreKeys::LeagueAvatars, LeagueAvatarsString, LeagueSize, inRange);
  std::copy(indexes.begin(), indexes.end(), LeagueAvatarIndexes.begin());
}

// The player's row takes the current name and avatar from the record, not the ones stored with the
// league, so a change during the season shows in the standings. The opponents' rows come from the
// league arrays, which must be filled first.
void Data::SetLeaguePlayers() {
  LeaguePlayers[0] = LeaguePlayer(PlayerName, LeaguePoints[0], AvatarIndex, "player");
  for (int i = 1; i < LeagueSize; ++i)
    LeaguePlayers[i] = LeaguePlayer(LeagueNames[i], LeaguePoints[i], LeagueAvatarIndexes[i],
                                    i < LeagueFirstFemale ? "male" : "female");
}

std::array<LeaguePlayer, Data::LeagueSize> Data::GetSortedLeaguePlayers() {
  SetLeaguePlayers();
  std::array<LeaguePlayer, LeagueSize> sorted = LeaguePlayers;
  // Sorts a copy, so LeaguePlayers keeps its slot order. Being stable, the sort leaves equal
  // points in slot order: the player, from slot 0, stands above opponents with the same points.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const LeaguePlayer& a, const LeaguePlayer& b) { return a.points > b.points; });
  return sorted;
}

// Gives the position counted from 0, so first place is 0, or -1 when no row is the player's.
int Data::PlayerRank(const std::array<LeaguePlayer, LeagueSize>& sorted) {
  const auto row = std::find_if(sorted.begin(), sorted.end(), [](const LeaguePlayer& p) { return p.IsPlayer(); });
  return row == sorted.end() ? -1 : static_cast<int>(row - sorted.begin());
}

void Data::UpdateLeaguePoints(int won) {
  // The stored text is the starting point when there is one; otherwise the points in memory are
  // carried on.
  if (!LeaguePointsString.empty()) ReadLeaguePoints();
  LeaguePoints[0] += won;
  engine::Log::Info("Your league points: " + std::to_string(LeaguePoints[0]));
  for (int i = 1; i < LeagueSize; ++i) {
    // Each opponent has its own 27 in 100 chance of one point per call, whatever the player's
    // result.
    if (engine::Random::Range(0, 100) < 27) LeaguePoints[i] += 1;
    engine::Log::Info("Player " + std::to_string(i) + ": " + std::to_string(LeaguePoints[i]));
  }
  LeaguePointsString = StoredPoints();
  if (auto* store = RecordStore()) store->SetString(StoreKeys::LeaguePoints, LeaguePointsString);
}

// Adds to the points in memory without reading the stored text first, then writes all 25 back. The
// points must already be loaded, or the stored ones of the opponents would be overwritten.
void Data::IncreasePlayerPoint() {
  LeaguePoints[0] += 1;
  LeaguePointsString = StoredPoints();
  if (auto* store = RecordStore()) store->SetString(StoreKeys::LeaguePoints, LeaguePointsString);
}
