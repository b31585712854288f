// The league standings kept on the player record: names, avatars, points,
// their stored texts and the ranking.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ProfileTestSupport.h"
#include "engine/Random.h"
#include "profile/Data.h"
#include "support/TestSupport.h"

using namespace profile_test;

namespace {

// Empty pieces are kept, so the count is always the number of commas plus one: "a,,b" gives three
// pieces and an empty text gives one empty piece. The size checks on stored texts rely on this.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    pieces.push_back(text.substr(start, comma - start));
  pieces.push_back(text.substr(start));
  return pieces;
}

// `n` comma-joined copies of `piece`, with `first` values in front.
std::string Values(std::vector<std::string> first, int n, const std::string& piece = "0") {
  // Values({"5", "2"}, 4) gives "5,2,0,0". The count n decides the length, so values in `first`
  // beyond n are left out.
  std::string text;
  for (int i = 0; i < n; ++i) {
    if (i) text += ',';
    text += i < static_cast<int>(first.size()) ? first[i] : piece;
  }
  return text;
}

// Each test gets a new world with the record already awake in it. The world owns the component, so
// `data` is valid only as long as `world` is. Names, points and avatars are static members of
// Data, which is why tests set and read them without the pointer.
class LeagueStandings : public testing::Test {
 protected:
  void SetUp() override {
    world = testing_support::MakeWorld();
    data = WakeData(*world);
  }
  std::vector<std::string> RankedNames() {
    std::vector<std::string> names;
    for (const LeaguePlayer& p : data->GetSortedLeaguePlayers()) names.push_back(p.playerName);
    return names;
  }
  std::unique_ptr<engine::World> world;
  Data* data = nullptr;
};

}  // namespace

TEST_F(LeagueStandings, NewSeasonDrawsDistinctNamesAndAvatarsPerGender) {
  Data::PlayerName = "Robin";
  // Copies taken before the draw, to show at the end that drawing did not reorder the shared
  // avatar lists.
  const auto males = Data::MaleAvatars;
  const auto females = Data::FemaleAvatars;
  // A fixed seed makes the draw the same on every run.
  engine::Random::Seed(11);
  data->UpdateLeaguePointsDict();
  data->SetLeagueAvatars();

  EXPECT_EQ(Data::LeagueNames[0], "Robin");
  // The first 32 bot names are the male ones and the rest female, and the face limits below use
  // the same split of 32 and 42.
  std::set<std::string> maleNames(data->newAvatarBotsName.begin(), data->newAvatarBotsName.begin() + 32);
  std::set<std::string> femaleNames(data->newAvatarBotsName.begin() + 32, data->newAvatarBotsName.end());
  std::set<std::string> drawnNames;
  std::set<int> maleFaces, femaleFaces;
  for (int i = 1; i < 25; ++i) {
    // Slot 0 is the player, slots 1 to 10 are male and 11 to 24 female, which gives the 10 and 14
    // faces expected below.
    const bool male = i <= 10;
    EXPECT_TRUE((male ? maleNames : femaleNames).count(Data::LeagueNames[i])) << i;
    drawnNames.insert(Data::LeagueNames[i]);
    int face = Data::LeagueAvatarIndexes[i];
    EXPECT_GE(face, 0);
    EXPECT_LT(face, male ? 32 : 42) << i;
    (male ? maleFaces : femaleFaces).insert(face);
  }
  // Sets drop repeats, so a full count means that no name was drawn twice. Faces are counted per
  // gender because each gender indexes its own list, and the same number may occur in both.
  EXPECT_EQ(drawnNames.size(), 24u);
  EXPECT_EQ(maleFaces.size(), 10u);
  EXPECT_EQ(femaleFaces.size(), 14u);
  EXPECT_EQ(Data::LeagueAvatarIndexes[0], Data::AvatarIndex);
  EXPECT_EQ(Data::MaleAvatars, males);  // shuffled copies only
  EXPECT_EQ(Data::FemaleAvatars, females);

  EXPECT_EQ(Split(Data::LeagueNamesString),
            std::vector<std::string>(Data::LeagueNames.begin(), Data::LeagueNames.end()));
  EXPECT_EQ(world->store().GetString("LeagueNames"), Data::LeagueNamesString);
  std::vector<std::string> faces;
  for (int index : Data::LeagueAvatarIndexes) faces.push_back(std::to_string(index));
  EXPECT_EQ(Split(Data::LeagueAvatarsString), faces);
  EXPECT_EQ(world->store().GetString("LeagueAvatars"), Data::LeagueAvatarsString);
  EXPECT_EQ(Data::LeaguePointsDict.size(), 24u);  // the player's own row joins on the next refresh

  // All on 0 points: the player first, then slot order.
  auto ranked = data->GetSortedLeaguePlayers();
  EXPECT_TRUE(ranked[0].IsPlayer());
  EXPECT_EQ(ranked[0].avatarIndex, Data::AvatarIndex);
  for (int k = 1; k < 25; ++k) {
    // With all points equal the sort must keep slot order, so place k holds slot k.
    EXPECT_EQ(ranked[k].playerName, Data::LeagueNames[k]);
    EXPECT_EQ(ranked[k].avatarIndex, Data::LeagueAvatarIndexes[k]);
    EXPECT_EQ(ranked[k].gender, k <= 10 ? "male" : "female");
    EXPECT_EQ(ranked[k].points, 0);
  }

  // The next refresh reads the stored names back and lists every row.
  Data::LeagueNames.fill("");
  // The names were blanked just before, so whatever fills them now can only have come from the
  // stored text.
  data->UpdateLeaguePointsDict();
  EXPECT_EQ(Data::LeagueNames[5], Split(Data::LeagueNamesString)[5]);
  EXPECT_EQ(Data::LeaguePointsDict.size(), 25u);
  EXPECT_TRUE(engine::Log::Lines(engine::LogLevel::Warning).empty());
}

TEST_F(LeagueStandings, RankingIsByPointsAndThePlayerWinsTies) {
  // This fills in the names, which the ranking is compared against below.
  data->UpdateLeaguePointsDict();
  // The player and slot 5 tie on 3 points behind slot 7 with 4, so the order must be 7, player, 5,
  // 20, and then everyone on 0.
  Data::LeaguePoints[0] = 3;
  Data::LeaguePoints[5] = 3;
  Data::LeaguePoints[7] = 4;
  Data::LeaguePoints[20] = 1;
  std::vector<std::string> ranked = RankedNames();
  EXPECT_EQ(ranked[0], Data::LeagueNames[7]);
  EXPECT_EQ(ranked[1], Data::PlayerName);
  EXPECT_EQ(ranked[2], Data::LeagueNames[5]);
  EXPECT_EQ(ranked[3], Data::LeagueNames[20]);
  EXPECT_EQ(ranked[4], Data::LeagueNames[1]);  // then 0 points in slot order
  EXPECT_EQ(ranked[24], Data::LeagueNames[24]);
}

TEST_F(LeagueStandings, WonGameAddsAPointAndStoresThePoints) {
  data->UpdateLeaguePointsDict();
  data->IncreasePlayerPoint();
  EXPECT_EQ(Data::LeaguePoints[0], 1);
  EXPECT_EQ(Data::LeaguePointsString, Values({"1"}, 25));
  EXPECT_EQ(world->store().GetString("LeaguePoints"), Data::LeaguePointsString);
  EXPECT_TRUE(data->GetSortedLeaguePlayers()[0].IsPlayer());
}

TEST_F(LeagueStandings, AdvanceStartsFromTheStoredTextAndGivesAtMostOnePointEach) {
  // The text and the array disagree on purpose: ending with 5 for the player shows that the
  // advance reads the text and does not trust the array.
  Data::LeaguePointsString = Values({"5", "0", "0", "2"}, 25);
  Data::LeaguePoints.fill(0);
  engine::Random::Seed(5);
  Data::UpdateLeaguePoints(0);
  EXPECT_EQ(Data::LeaguePoints[0], 5);
  // Slot 3 starts at 2 and may gain one point or none. The player is never drawn and stays at
  // exactly 5.
  EXPECT_TRUE(Data::LeaguePoints[3] == 2 || Data::LeaguePoints[3] == 3);
  EXPECT_TRUE(engine::Log::Contains("Your league points: 5"));
  EXPECT_TRUE(engine::Log::Contains("Player 24: "));
  std::vector<std::string> stored = Split(world->store().GetString("LeaguePoints"));
  ASSERT_EQ(stored.size(), 25u);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(stored[i], std::to_string(Data::LeaguePoints[i]));

  // About 27 in 100 advances give an opponent a point.
  Data::LeaguePointsString.clear();
  Data::LeaguePoints.fill(0);
  // 400 advances for 24 opponents make 9600 draws, and 27 in 100 of them is 2592. The limits below
  // lie over four standard deviations (about 44 points each) away, so only a changed chance should
  // cross them.
  for (int n = 0; n < 400; ++n) Data::UpdateLeaguePoints(0);
  int gained = 0;
  for (int i = 1; i < 25; ++i) gained += Data::LeaguePoints[i];
  EXPECT_GT(gained, 2400);  // expected 2592 of 9600 draws
  EXPECT_LT(gained, 2800);
  EXPECT_EQ(Data::LeaguePoints[0], 0);
}

TEST_F(LeagueStandings, RenamedPlayerKeepsTheStoredNameButShowsTheCurrentOne) {
  Data::PlayerName = "Old";
  data->UpdateLeaguePointsDict();
  // A rename does not rewrite the stored names, but the ranking takes the player's name from the
  // current one.
  Data::SetName("New");
  EXPECT_EQ(Split(Data::LeagueNamesString)[0], "Old");
  auto ranked = data->GetSortedLeaguePlayers();
  EXPECT_EQ(ranked[0].playerName, "New");
}

TEST_F(LeagueStandings, ACommaInThePlayersNameDoesNotShiftTheStoredNames) {
  Data::PlayerName = "Smith, J";
  data->UpdateLeaguePointsDict();
  // A comma kept in the name would split into 26 pieces and move every opponent one slot along.
  EXPECT_EQ(Split(Data::LeagueNamesString).size(), 25u);
  const std::string tenth = Data::LeagueNames[10];
  // Blanking the names forces the next refresh to take them from the text, where a shift would
  // show in slot 10.
  Data::LeagueNames.fill("");
  data->UpdateLeaguePointsDict();
  EXPECT_EQ(Data::LeagueNames[10], tenth);
  EXPECT_EQ(data->GetSortedLeaguePlayers()[0].playerName, "Smith, J");
  EXPECT_TRUE(engine::Log::Lines(engine::LogLevel::Warning).empty());
}

namespace {

// One damaged text and the 25 values it should read as: `expected` covers the first slots and
// `rest` all later ones.
struct MalformedCase {
  const char* what;
  std::string text;
  std::vector<std::string> expected;  // the first values read
  std::string rest = "";              // every later value; 0 / empty when not given
};

// Each key is read through the call that parses its text. Avatars are turned back into text so
// that both kinds can be compared the same way.
std::vector<std::string> Read(const std::string& key, Data& data) {
  std::vector<std::string> out;
  if (key == "LeagueNames") {
    data.UpdateLeaguePointsDict();
    out.assign(Data::LeagueNames.begin(), Data::LeagueNames.end());
  } else {
    data.SetLeagueAvatars();
    for (int v : Data::LeagueAvatarIndexes) out.push_back(std::to_string(v));
  }
  return out;
}

void ExpectRead(const std::vector<std::string>& got, const MalformedCase& c, const std::string& blank,
                const std::string& what) {
  // The loop below indexes 25 slots, so a wrong size has to end this function first.
  ASSERT_EQ(got.size(), 25u) << what;
  const std::string rest = c.rest.empty() ? blank : c.rest;
  for (size_t i = 0; i < 25; ++i)
    EXPECT_EQ(got[i], i < c.expected.size() ? c.expected[i] : rest) << what << " slot " << i;
}

}  // namespace

TEST(LeagueTexts, MalformedStoredPointsAreReadPieceByPieceAndTheRestOfTheRecordLoads) {
  // A bad piece costs only its own slot: "a,3,x7" reads as 0, 3, 0. With 30 values the first 25
  // are used and the surplus is ignored, and a number too large for an int reads as 0.
  const std::vector<MalformedCase> cases = {
      {"too few", "4,2", {"4", "2"}},
      {"too many", Values({"1", "2"}, 30, "9"), {"1", "2"}, "9"},
      {"not numbers", Values({"a", "3", "x7"}, 25), {"0", "3", "0"}},
      {"empty pieces", Values({}, 25, ""), {}},
      {"negative and overflowing", Values({"-3", "99999999999", "6"}, 25), {"0", "0", "6"}},
  };
  for (const MalformedCase& c : cases) {
    // The record's fields are static, so without this reset one case's values would carry over
    // into the next.
    engine::StaticState::ResetAll();
    engine::Log::ClearMemory();
    auto world = testing_support::MakeWorld();
    // The mark and the damaged values must be in the store before the wake, because the record
    // loads as it wakes.
    MarkCurrentFormat(world->store());
    world->store().SetString("LeaguePoints", c.text);
    world->store().SetInt("level", 9);
    world->store().SetString("playerName", "Ida");
    WakeData(*world);

    std::vector<std::string> got;
    for (int p : Data::LeaguePoints) got.push_back(std::to_string(p));
    ExpectRead(got, c, "0", c.what);
    // One warning covers the whole text, however many of its pieces are bad.
    EXPECT_EQ(WarningsMentioning("\"LeaguePoints\""), 1) << c.what;
    EXPECT_EQ(Data::Level, 9) << c.what;
    EXPECT_EQ(Data::PlayerName, "Ida") << c.what;
    EXPECT_EQ(Data::LeaguePointsString, c.text) << c.what;  // kept as stored until the points change

    Data::UpdateLeaguePoints(0);  // then a clean text of 25 values replaces it
    EXPECT_EQ(Split(world->store().GetString("LeaguePoints")).size(), 25u) << c.what;
  }
}

TEST_F(LeagueStandings, MalformedStoredNamesAndAvatarsAreReadPieceByPiece) {
  struct Case {
    const char* key;
    MalformedCase c;
  };
  const std::vector<Case> cases = {
      {"LeagueNames", {"too few", "Ana,Ben", {"Ana", "Ben"}}},
      {"LeagueNames", {"too many", Values({"P", "Q"}, 27, "R"), {"P", "Q"}, "R"}},
      {"LeagueNames", {"empty pieces", Values({"P"}, 25, ""), {"P"}}},
      {"LeagueAvatars", {"too few", "3,4", {"3", "4"}}},
      {"LeagueAvatars", {"too many", Values({"3", "4"}, 26, "5"), {"3", "4"}, "5"}},
      {"LeagueAvatars", {"not numbers", Values({"35", "x", "", "2"}, 25), {"35", "0", "0", "2"}}},
      // slot 1 is male (32 avatars), slot 11 female (42), slot 0 the whole list (74)
      {"LeagueAvatars", {"outside its list", Values({"80", "40", "-1"}, 25), {"0", "0", "0"}}},
  };
  for (const Case& t : cases) {
    engine::Log::ClearMemory();
    // Both texts are static and outlive a case, so both are emptied before the one under test is
    // set.
    Data::LeagueNamesString = Data::LeagueAvatarsString = "";
    (t.key == std::string("LeagueNames") ? Data::LeagueNamesString : Data::LeagueAvatarsString) = t.c.text;
    ExpectRead(Read(t.key, *data), t.c, t.key == std::string("LeagueNames") ? "" : "0",
               std::string(t.key) + " " + t.c.what);
    EXPECT_EQ(WarningsMentioning(std::string("\"") + t.key + "\""), 1) << t.key << " " << t.c.what;
  }

  // An in-range text reads quietly, the female slots up to 41.
  engine::Log::ClearMemory();
  // 73, 31 and 41 are the last valid indexes of lists of 74, 32 and 42, so each limit is tested
  // from the inside.
  Data::LeagueAvatarsString = Values({"73", "31", "0", "0", "0", "0", "0", "0", "0", "0", "0", "41"}, 25);
  data->SetLeagueAvatars();
  EXPECT_EQ(Data::LeagueAvatarIndexes[0], 73);
  EXPECT_EQ(Data::LeagueAvatarIndexes[11], 41);
  EXPECT_TRUE(engine::Log::Lines(engine::LogLevel::Warning).empty());
}
