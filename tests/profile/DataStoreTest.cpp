// Loading, migrating and saving the player record.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ProfileTestSupport.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "profile/Data.h"
#include "support/TestSupport.h"

using namespace profile_test;

namespace {

// What a key holds, as text: ints and texts as they are, floats as whole amounts.
std::string Stored(const engine::KeyValueStore& store, const std::string& key) {
  // The getters return the caller's default when a key is missing, so absence is settled first.
  // After that a default coming back means the key holds another type, which is how the form is
  // found: text, then integer, and float for what remains.
  if (!store.HasKey(key)) return "<absent>";
  const std::string noText = "\x01";
  if (std::string s = store.GetString(key, noText); s != noText) return s;
  if (int32_t i = store.GetInt(key, INT32_MIN); i != INT32_MIN) return std::to_string(i);
  // The cast drops the fraction, so 1234.75 reads as "1234", and a float amount of 1000 prints the
  // same as the integer 1000. Tests that care about the form use HoldsFloat as well.
  return std::to_string(static_cast<int64_t>(store.GetFloat(key)));
}

// Finds a float by exclusion: the key exists, but neither the integer nor the text getter has a
// value for it. An integer key holding INT32_MIN itself would be taken for a float, so tests must
// not store that value.
bool HoldsFloat(const engine::KeyValueStore& store, const std::string& key) {
  return store.HasKey(key) && store.GetInt(key, INT32_MIN) == INT32_MIN && store.GetString(key, "\x01") == "\x01";
}

// Values no load would produce, so a test sees which fields the load really set.
void ScrambleRecord() {
  // The record lives in static fields that outlast a world, so values left by an earlier test
  // could pass for loaded ones if they were not overwritten first.
  Data::Level = 77;
  Data::PlayerBet = 3;
  Data::TournamentBet = 3;
  Data::Bet = 3;
  Data::CardIndex = Data::AvatarIndex = Data::RoomIndex = Data::ShopAvatarIndex = 3;
  Data::Sound = Data::Haptic = Data::Autohint = false;
  Data::PlayerName = "scrambled";
  Data::LaunchCount = 77;
  Data::TournamentRound = Data::IsTournament = Data::TournamentKnock = 3;
  Data::LeaguePointsString = Data::LeagueNamesString = Data::LeagueAvatarsString = "scrambled";
  Data::LeagueHearts = Data::LeagueMinPrize = Data::isLeagueRewardClaimed = Data::leagueReward = 3;
  Data::leagueEndRanking = Data::tournamentVideoWatched = Data::tournamentsWon = 3;
  Data::FirstAutoHintInfoIsShown = Data::VersionWinCount = 3;
  Data::AppVersion = "scrambled";
}

// Gives a bool the same text as Stored gives its key, since flags are kept as the integers 0 and
// 1.
std::string Flag(bool b) { return b ? "1" : "0"; }

// One expected text serves twice: for the field after the load and for its key after the full
// save. The field is a callable, so it is read when the case is checked and not when the table is
// built.
struct FieldCase {
  const char* key;
  std::function<std::string()> field;
  std::string expected;
  // False marks a key that the full save leaves alone, so on a fresh install it must still be
  // absent although its field has a default.
  bool inFullSave = true;
};

}  // namespace

TEST(DataStore, FreshInstallLoadsEveryDefaultAndWritesTheFullRecord) {
  auto world = testing_support::MakeWorld();
  // Must come before WakeData, which performs the load. Done afterwards, it would overwrite the
  // defaults under test.
  ScrambleRecord();
  WakeData(*world);

  const std::vector<FieldCase> cases = {
      {"level", [] { return std::to_string(Data::Level); }, "1"},
      {"playerBet", [] { return std::to_string(Data::PlayerBet); }, "1000"},
      {"tournamentBet", [] { return std::to_string(Data::TournamentBet); }, "500"},
      {"bet", [] { return std::to_string(Data::Bet); }, "50"},
      {"cardIndex", [] { return std::to_string(Data::CardIndex); }, "0"},
      {"avatarIndex", [] { return std::to_string(Data::AvatarIndex); }, "35"},
      {"sound", [] { return Flag(Data::Sound); }, "1"},
      {"haptic", [] { return Flag(Data::Haptic); }, "1"},
      {"autohint", [] { return Flag(Data::Autohint); }, "1"},
      {"playerName", [] { return Data::PlayerName; }, "Player"},
      {"roomIndex", [] { return std::to_string(Data::RoomIndex); }, "0"},
      {"shopAvatarIndex", [] { return std::to_string(Data::ShopAvatarIndex); }, "0"},
      {"tutorial", [] { return std::to_string(Data::Tutorial()); }, "0", false},
      {"launchCount", [] { return std::to_string(Data::LaunchCount); }, "1"},
      {"tournamentRound", [] { return std::to_string(Data::TournamentRound); }, "1"},
      {"isTournament", [] { return std::to_string(Data::IsTournament); }, "0"},
      {"tournamentKnock", [] { return std::to_string(Data::TournamentKnock); }, "1"},
      {"LeaguePoints", [] { return Data::LeaguePointsString; }, ""},
      {"LeagueNames", [] { return Data::LeagueNamesString; }, ""},
      {"LeagueAvatars", [] { return Data::LeagueAvatarsString; }, ""},
      {"LeagueHearts", [] { return std::to_string(Data::LeagueHearts); }, "5"},
      {"LeagueMinPrize", [] { return std::to_string(Data::LeagueMinPrize); }, "1000"},
      {"isLeagueRewardClaimed", [] { return std::to_string(Data::isLeagueRewardClaimed); }, "1"},
      {"leagueReward", [] { return std::to_string(Data::leagueReward); }, "0"},
      {"leagueEndRanking", [] { return std::to_string(Data::leagueEndRanking); }, "0"},
      {"tournamentVideoWatched", [] { return std::to_string(Data::tournamentVideoWatched); }, "0"},
      {"tournamentsWon", [] { return std::to_string(Data::tournamentsWon); }, "0"},
      {"FirstAutoHintInfoIsShown", [] { return std::to_string(Data::FirstAutoHintInfoIsShown); }, "0"},
      {"versionWinCount", [] { return std::to_string(Data::VersionWinCount); }, "1"},
      {"appVersion", [] { return Data::AppVersion; }, "3.8.1", false},
  };
  engine::KeyValueStore& store = world->store();
  for (const FieldCase& c : cases) {
    EXPECT_EQ(c.field(), c.expected) << c.key;
    // An empty text and a missing key are different results here: the league texts must be present
    // and empty, while "tutorial" and "appVersion" must give "<absent>".
    EXPECT_EQ(Stored(store, c.key), c.inFullSave ? c.expected : "<absent>") << c.key;
  }
  EXPECT_EQ(Stored(store, Data::AppVersionKey), "updated");
  EXPECT_EQ(Stored(store, "totalBet"), "0");
  // Stored prints integers and floats alike, so the amounts need this separate check that they
  // were written as floats.
  for (const char* amount : {"playerBet", "tournamentBet", "bet", "totalBet"})
    EXPECT_TRUE(HoldsFloat(store, amount)) << amount;
  EXPECT_TRUE(engine::Log::Contains("App version: 3.8.1"));
}

TEST(DataStore, OlderStoreMigratesAmountsAndKeepsTheProgressOutsideTheFullSave) {
  auto world = testing_support::MakeWorld();
  engine::KeyValueStore& store = world->store();
  // No format marker is set in this store, so the load treats it as an older one and has to
  // convert the amounts.
  store.SetInt("playerBet", 2500);  // older versions kept amounts as integers
  store.SetInt("tournamentBet", 400);
  store.SetInt("bet", 200);
  store.SetInt("level", 7);
  store.SetString("playerName", "Ana");
  // A stored 0 leads to 2, while a missing key leads to 1: the result is as if the stored count
  // were raised to 1 before this launch is added.
  store.SetInt("launchCount", 0);
  store.SetInt("dailyBonus", 3);
  store.SetInt("ShopAvatar1Purchased", 1);
  store.SetInt("AgentTypeBot1", 2);
  store.SetString("TournamentBotSpritesIndexes", "1,2,3");

  WakeData(*world);

  EXPECT_EQ(Data::PlayerBet, 2500);
  EXPECT_EQ(Data::TournamentBet, 400);
  EXPECT_EQ(Data::Bet, 50);  // the bet is reset below the gold
  EXPECT_EQ(Data::Level, 7);
  EXPECT_EQ(Data::PlayerName, "Ana");
  EXPECT_EQ(Data::LaunchCount, 2);
  // The integer 2500 must have been replaced by a float under the same key, not merely converted
  // in memory.
  EXPECT_TRUE(HoldsFloat(store, "playerBet"));
  EXPECT_EQ(store.GetFloat("playerBet"), 2500.0f);
  EXPECT_EQ(store.GetFloat("tournamentBet"), 400.0f);
  EXPECT_EQ(Stored(store, Data::AppVersionKey), "updated");
  EXPECT_EQ(store.GetInt("dailyBonus"), 3);  // purchases, streaks and the rest survive the update
  EXPECT_EQ(store.GetInt("ShopAvatar1Purchased"), 1);
  EXPECT_EQ(store.GetInt("AgentTypeBot1"), 2);
  EXPECT_EQ(store.GetString("TournamentBotSpritesIndexes"), "1,2,3");
}

TEST(DataStore, MigrationOfAFileStoreReachesTheDisk) {
  auto dir = testing_support::FreshDirectory("migrate");
  {
    // The inner block closes this store before the world opens the same file. Flush is what puts
    // the old values on disk for it to find.
    engine::KeyValueStore old(dir / "store.db");
    old.SetInt("playerBet", 2500);
    old.SetInt("dailyBonus", 4);
    old.Flush();
  }
  auto world = FileWorld(dir / "store.db");
  WakeData(*world);
  // No test code saves after WakeData, so whatever this second store reads was flushed by the load
  // itself.
  engine::KeyValueStore reader(dir / "store.db");  // sees only what was flushed
  EXPECT_EQ(reader.GetFloat("playerBet"), 2500.0f);
  EXPECT_EQ(reader.GetString(Data::AppVersionKey), "updated");
  EXPECT_EQ(reader.GetInt("dailyBonus"), 4);
}

namespace {

enum class Kind { Absent, Int, Float, Text };

// A case gives what is stored before the call, what the call returns and what float is left under
// the key. The last two can differ, because the return value is a 64-bit integer and the store
// keeps only float precision.
struct AmountCase {
  const char* what;
  Kind kind;
  // A double holds each 32-bit integer exactly, as well as infinities and NaN, so one column
  // serves both forms and is narrowed when it is stored.
  double stored;
  int64_t expected;
  float storedAfter;
  bool warns;
};

// Copying the bytes is the defined way to view an integer's bits as a float; reading through a
// cast pointer would break the aliasing rules.
float FloatFromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

}  // namespace

TEST(DataStore, GetFloatFromIntConvertsOldAmountsAndReplacesDamagedOnes) {
  const float corruptFloat = FloatFromBits(0x5A99C600u);  // 2.1641687e16
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 16777217 is 2^24 + 1, the first integer a float can't hold: the call returns it exactly, but
  // 16777216 is stored. A hugely negative integer returns 2147483647, which rounds up to
  // 2147483648 as a float. NaN, infinities and 1e20 don't fit an int64_t, and casting them would
  // be undefined, so they must be replaced before the cast. A negative value is not damage in
  // itself, as -40 shows.
  const std::vector<AmountCase> cases = {
      {"absent key gives the default", Kind::Absent, 0, 1000, 1000.0f, false},
      {"integer of an older version", Kind::Int, 2500, 2500, 2500.0f, false},
      {"integer above float precision", Kind::Int, 16777217, 16777217, 16777216.0f, false},
      {"float of this version", Kind::Float, 2500, 2500, 2500.0f, false},
      {"float truncates toward zero", Kind::Float, 1234.75, 1234, 1234.75f, false},
      {"negative gold is kept", Kind::Float, -40, -40, -40.0f, false},
      {"hugely negative integer", Kind::Int, -20'000'000, 2'147'483'647, 2147483648.0f, true},
      {"hugely negative float", Kind::Float, -2e7, static_cast<int64_t>(corruptFloat), corruptFloat, true},
      {"minus infinity", Kind::Float, -inf, static_cast<int64_t>(corruptFloat), corruptFloat, true},
      {"not a number", Kind::Float, nan, static_cast<int64_t>(corruptFloat), corruptFloat, true},
      {"plus infinity", Kind::Float, inf, static_cast<int64_t>(corruptFloat), corruptFloat, true},
      {"float beyond any amount", Kind::Float, 1e20, static_cast<int64_t>(corruptFloat), corruptFloat, true},
      {"a text", Kind::Text, 0, 1000, 1000.0f, true},
  };
  for (const AmountCase& c : cases) {
    // Cleared for each case, so the warning count below belongs to this case alone.
    engine::Log::ClearMemory();
    auto world = testing_support::MakeWorld();
    engine::KeyValueStore& store = world->store();
    // An absent case matches none of the three conditions and leaves the store empty.
    if (c.kind == Kind::Int) store.SetInt("playerBet", static_cast<int32_t>(c.stored));
    if (c.kind == Kind::Float) store.SetFloat("playerBet", static_cast<float>(c.stored));
    if (c.kind == Kind::Text) store.SetString("playerBet", "lots");

    // Called directly, without WakeData, so the rest of the load can't change the amount. The
    // checks after it depend on this call, which writes the float back, even for a missing key.
    EXPECT_EQ(Data::GetFloatFromInt("playerBet", 1000), c.expected) << c.what;
    EXPECT_TRUE(HoldsFloat(store, "playerBet")) << c.what;
    EXPECT_EQ(store.GetFloat("playerBet"), c.storedAfter) << c.what;
    EXPECT_EQ(WarningsMentioning("\"playerBet\""), c.warns ? 1 : 0) << c.what;
  }
}

TEST(DataStore, FullSaveRoundTripsTheRecordThroughAFile) {
  // The first world is confined to the inner block, so it has closed the file before the second
  // one opens it.
  auto file = testing_support::FreshDirectory("roundtrip") / "store.db";
  {
    auto world = FileWorld(file);
    WakeData(*world);
    // The fields are set after WakeData because the load would overwrite them. SetDB then writes
    // them all in one go.
    Data::Level = 12;
    Data::PlayerBet = 123'456'789;  // beyond float precision
    Data::TournamentBet = 800;
    Data::Bet = 100;
    Data::TotalBet = 300;
    Data::AvatarIndex = 40;
    Data::RoomIndex = 4;
    Data::ShopAvatarIndex = 2;
    Data::PlayerName = "Zoë";
    Data::Sound = false;
    Data::Haptic = false;
    Data::Autohint = false;
    Data::CardIndex = 6;
    Data::LaunchCount = 41;
    Data::TournamentRound = 3;
    Data::IsTournament = 1;
    Data::TournamentKnock = 0;
    Data::LeaguePointsString = "3,1,0,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,7";
    Data::LeagueNamesString =
        "Zoë,Luca,Mateo,Arjun,Kenji,Omar,Lars,Diego,Felix,Hamza,Ivan,Amara,Bianca,Chloe,Daria,"
        "Elena,Fatima,Greta,Hana,Ingrid,Jasmin,Keiko,Leila,Maya,Nadia";
    Data::LeagueAvatarsString = "40,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24";
    Data::LeagueHearts = 2;
    Data::LeagueMinPrize = 12000;
    Data::isLeagueRewardClaimed = 0;
    Data::leagueReward = 36000;
    Data::leagueEndRanking = 1;
    Data::tournamentVideoWatched = 2;
    Data::tournamentsWon = 4;
    Data::FirstAutoHintInfoIsShown = 1;
    Data::VersionWinCount = 9;
    Data::SetDB();
    EXPECT_EQ(world->store().GetFloat("totalBet"), 300.0f);
  }
  // Clears the static record between the two worlds, so the values checked below have to come from
  // the file and not from the assignments above.
  engine::StaticState::ResetAll();
  auto world = FileWorld(file);
  WakeData(*world);

  EXPECT_EQ(Data::Level, 12);
  // Between 2^26 and 2^27 floats lie 8 apart, so 123456789 is rounded to the nearest multiple of
  // 8, which is 123456792.
  EXPECT_EQ(Data::PlayerBet, 123'456'792);  // float precision
  EXPECT_EQ(Data::TournamentBet, 800);
  EXPECT_EQ(Data::Bet, 50);      // every load resets the bet
  EXPECT_EQ(Data::TotalBet, 0);  // saved, never loaded
  EXPECT_EQ(Data::AvatarIndex, 40);
  EXPECT_EQ(Data::RoomIndex, 4);
  EXPECT_EQ(Data::ShopAvatarIndex, 2);
  EXPECT_EQ(Data::PlayerName, "Zoë");
  EXPECT_FALSE(Data::Sound);
  EXPECT_FALSE(Data::Haptic);
  EXPECT_FALSE(Data::Autohint);
  EXPECT_EQ(Data::CardIndex, 6);
  EXPECT_EQ(Data::LaunchCount, 42);
  EXPECT_EQ(Data::TournamentRound, 3);
  EXPECT_EQ(Data::IsTournament, 1);
  EXPECT_EQ(Data::TournamentKnock, 0);
  EXPECT_EQ(Data::LeaguePointsString, "3,1,0,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,7");
  // The load also splits the stored text into numbers: entries 0, 4 and 24 of the 25 are 3, 2 and
  // 7.
  EXPECT_EQ(Data::LeaguePoints[0], 3);
  EXPECT_EQ(Data::LeaguePoints[4], 2);
  EXPECT_EQ(Data::LeaguePoints[24], 7);
  // The length counts bytes, not characters: the e with diaeresis takes two in UTF-8, so
  // "Zoë,Luca" is 9 bytes long.
  EXPECT_EQ(Data::LeagueNamesString.substr(0, 9), "Zoë,Luca");
  EXPECT_EQ(Data::LeagueAvatarsString.substr(0, 5), "40,1,");
  EXPECT_EQ(Data::LeagueHearts, 2);
  EXPECT_EQ(Data::LeagueMinPrize, 12000);
  EXPECT_EQ(Data::isLeagueRewardClaimed, 0);
  EXPECT_EQ(Data::leagueReward, 36000);
  EXPECT_EQ(Data::leagueEndRanking, 1);
  EXPECT_EQ(Data::tournamentVideoWatched, 2);
  EXPECT_EQ(Data::tournamentsWon, 4);
  EXPECT_EQ(Data::FirstAutoHintInfoIsShown, 1);
  EXPECT_EQ(Data::VersionWinCount, 9);
  EXPECT_TRUE(engine::Log::Lines(engine::LogLevel::Warning).empty());
}

namespace {

enum class Form { Int, Float, Text };

// The form a key is kept in, or nothing when the key is absent.
std::string FormOf(const engine::KeyValueStore& store, const std::string& key) {
  // Uses the same probing order as Stored but returns the form's name. The words must match those
  // of FormName, and "absent" must match the text used for keys outside the full save.
  if (!store.HasKey(key)) return "absent";
  if (store.GetString(key, "\x01") != "\x01") return "text";
  if (store.GetInt(key, INT32_MIN) != INT32_MIN) return "int";
  return "float";
}

const char* FormName(Form form) { return form == Form::Int ? "int" : form == Form::Float ? "float" : "text"; }

// Written and loaded differ where the load changes a value: a bet of 200 becomes 50, a total bet
// of 600 becomes 0 and a launch count of 41 becomes 42.
struct StoredField {
  const char* key;
  Form form;
  std::string written;
  std::function<std::string()> field;
  std::string loaded;  // what the field holds after the load, and the key after the full save
  bool inFullSave = true;
};

}  // namespace

// A store as this format keeps it (every key of the record with the type it has
// always been kept in, amounts as floats) loads into every field, and the full save
// writes each of its keys back in the same form (the tutorial marker and the app
// version have writers of their own).
TEST(DataStore, AStoreInThisFormatLoadsEveryFieldAndSavesItBackInTheSameForms) {
  const std::string points = "3,1,0,0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,7";
  const std::string names =
      "Zo\xC3\xAB,Luca,Mateo,Arjun,Kenji,Omar,Lars,Diego,Felix,Hamza,Ivan,Amara,Bianca,Chloe,Daria,Elena,Fatima,"
      "Greta,Hana,Ingrid,Jasmin,Keiko,Leila,Maya,Nadia";
  const std::string avatars = "40,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24";
  // Builds a reader that keeps a reference to the field, so it sees the value after the load even
  // though the table is built before it. This works only for objects that outlive the table, as
  // the static fields do.
  auto number = [](const auto& field) { return [&field] { return std::to_string(field); }; };
  const std::vector<StoredField> rows = {
      {"level", Form::Int, "12", number(Data::Level), "12"},
      {"playerBet", Form::Float, "5000", number(Data::PlayerBet), "5000"},
      {"tournamentBet", Form::Float, "800", number(Data::TournamentBet), "800"},
      {"bet", Form::Float, "200", number(Data::Bet), "50"},           // every load resets the bet
      {"totalBet", Form::Float, "600", number(Data::TotalBet), "0"},  // saved, never loaded
      {"cardIndex", Form::Int, "6", number(Data::CardIndex), "6"},
      {"avatarIndex", Form::Int, "40", number(Data::AvatarIndex), "40"},
      {"sound", Form::Int, "0", [] { return Flag(Data::Sound); }, "0"},
      {"haptic", Form::Int, "0", [] { return Flag(Data::Haptic); }, "0"},
      {"autohint", Form::Int, "0", [] { return Flag(Data::Autohint); }, "0"},
      {"playerName", Form::Text, "Zo\xC3\xAB", [] { return Data::PlayerName; }, "Zo\xC3\xAB"},
      {"roomIndex", Form::Int, "4", number(Data::RoomIndex), "4"},
      {"shopAvatarIndex", Form::Int, "2", number(Data::ShopAvatarIndex), "2"},
      {"tutorial", Form::Int, "3", [] { return std::to_string(Data::Tutorial()); }, "3", false},
      {"launchCount", Form::Int, "41", number(Data::LaunchCount), "42"},
      {"tournamentRound", Form::Int, "3", number(Data::TournamentRound), "3"},
      {"isTournament", Form::Int, "1", number(Data::IsTournament), "1"},
      {"tournamentKnock", Form::Int, "0", number(Data::TournamentKnock), "0"},
      {"LeaguePoints", Form::Text, points, [] { return Data::LeaguePointsString; }, points},
      {"LeagueNames", Form::Text, names, [] { return Data::LeagueNamesString; }, names},
      {"LeagueAvatars", Form::Text, avatars, [] { return Data::LeagueAvatarsString; }, avatars},
      {"LeagueHearts", Form::Int, "2", number(Data::LeagueHearts), "2"},
      {"LeagueMinPrize", Form::Int, "12000", number(Data::LeagueMinPrize), "12000"},
      {"isLeagueRewardClaimed", Form::Int, "0", number(Data::isLeagueRewardClaimed), "0"},
      {"leagueReward", Form::Int, "36000", number(Data::leagueReward), "36000"},
      {"leagueEndRanking", Form::Int, "1", number(Data::leagueEndRanking), "1"},
      {"tournamentVideoWatched", Form::Int, "2", number(Data::tournamentVideoWatched), "2"},
      {"tournamentsWon", Form::Int, "4", number(Data::tournamentsWon), "4"},
      {"FirstAutoHintInfoIsShown", Form::Int, "1", number(Data::FirstAutoHintInfoIsShown), "1"},
      {"versionWinCount", Form::Int, "9", number(Data::VersionWinCount), "9"},
      {"appVersion", Form::Text, "3.7.0", [] { return Data::AppVersion; }, "3.7.0", false},
  };

  auto file = testing_support::FreshDirectory("format") / "store.db";
  {
    engine::KeyValueStore written(file);
    // The marker makes the load treat the store as current and skip the migration. Its key is
    // spelled out here, as are the row keys, so renaming one in the code makes the test fail
    // instead of silently losing players' data.
    written.SetString("p3.5.2.0", "updated");
    for (const StoredField& row : rows) {
      if (row.form == Form::Int) written.SetInt(row.key, std::stoi(row.written));
      if (row.form == Form::Float) written.SetFloat(row.key, std::stof(row.written));
      if (row.form == Form::Text) written.SetString(row.key, row.written);
    }
    // Without the file on disk the checks below would only describe a fresh install, so a failed
    // flush ends the test here.
    ASSERT_TRUE(written.Flush());
  }
  ScrambleRecord();
  auto world = FileWorld(file);
  WakeData(*world);

  for (const StoredField& row : rows) EXPECT_EQ(row.field(), row.loaded) << row.key;
  EXPECT_EQ(Data::LeaguePoints[0], 3);
  EXPECT_EQ(Data::LeaguePoints[24], 7);
  // A well-formed store must pass without complaint, so a warning here means a check rejects valid
  // data.
  EXPECT_TRUE(engine::Log::Lines(engine::LogLevel::Warning).empty());

  world->store().DeleteAll();  // so what follows is only what the full save writes
  // Writes from the static fields, not from the emptied store, and flushes, so the store opened
  // next from the file sees the result.
  Data::SetDB();
  engine::KeyValueStore onDisk(file);
  EXPECT_EQ(FormOf(onDisk, "p3.5.2.0"), "text");
  EXPECT_EQ(onDisk.GetString("p3.5.2.0"), "updated");
  for (const StoredField& row : rows) {
    // After DeleteAll the tutorial marker and the app version have no one to write them back, so
    // those two keys must be missing. Every other key must return in its original form.
    EXPECT_EQ(FormOf(onDisk, row.key), row.inFullSave ? FormName(row.form) : "absent") << row.key;
    if (row.inFullSave) { EXPECT_EQ(Stored(onDisk, row.key), row.loaded) << row.key; }
  }
}

TEST(DataStore, SingleKeySettersWriteWithoutFlushing) {
  auto file = testing_support::FreshDirectory("setters") / "store.db";
  auto world = FileWorld(file);
  Data* data = WakeData(*world);  // a fresh install: the full save flushes the defaults

  // SetLevel takes its value from the static field, so the field is assigned first. The same goes
  // for the amounts and the league reward below, while the name and index setters take the value
  // as an argument.
  Data::Level = 9;
  data->SetLevel();
  Data::SetName("Kim");
  Data::SetAvatar(3);
  Data::SetRoomIndex(2);
  Data::SetShopAvatarIndex(1);
  Data::SetCardIndex(4);
  Data::PlayerBet = 700;
  Data::SetPlayerBet();
  Data::Bet = 100;
  Data::SetBet();
  Data::TournamentBet = 200;
  Data::SetTournamentBet();
  Data::leagueReward = 5000;
  Data::SetLeagueInfos();

  // The bet setters take the stakes out of the gold and add them to the total: 700 - 100 - 200
  // leaves 400, and 100 + 200 gives 300.
  EXPECT_EQ(Data::PlayerBet, 400);  // 700 - bet 100 - tournament bet 200
  EXPECT_EQ(Data::TotalBet, 300);
  engine::KeyValueStore& live = world->store();
  EXPECT_EQ(live.GetInt("level"), 9);
  EXPECT_EQ(live.GetInt("avatarIndex"), 3);
  EXPECT_EQ(live.GetString("playerName"), "Kim");
  EXPECT_EQ(live.GetFloat("playerBet"), 400.0f);
  EXPECT_EQ(live.GetFloat("bet"), 100.0f);
  EXPECT_EQ(live.GetInt("leagueReward"), 5000);

  {
    // A second store on the same file shows the disk while the live one holds the new values. It
    // must still show the defaults from the first load's full save: level 1, gold 1000, bet 50.
    engine::KeyValueStore onDisk(file);
    EXPECT_EQ(onDisk.GetInt("level"), 1);
    EXPECT_EQ(onDisk.GetString("playerName"), "Player");
    EXPECT_EQ(onDisk.GetInt("avatarIndex"), 35);
    EXPECT_EQ(onDisk.GetFloat("playerBet"), 1000.0f);
    EXPECT_EQ(onDisk.GetFloat("bet"), 50.0f);
    EXPECT_EQ(onDisk.GetFloat("tournamentBet"), 500.0f);
    EXPECT_EQ(onDisk.GetInt("leagueReward"), 0);
  }
  int64_t animated = 0;
  Data::GoldAnimation = [&](int64_t gold) { animated = gold; };
  // The callback receives the amount earned, 100, not the new balance. The gold goes from 400 to
  // 500 and is written to the live store in the same call.
  Data::EarnGoldWithAnimation(100);
  EXPECT_EQ(animated, 100);
  EXPECT_EQ(live.GetFloat("playerBet"), 500.0f);

  Data::SetDB();
  // Opened after SetDB, since the flush there is what carries the values of the single-key setters
  // to the file.
  engine::KeyValueStore onDisk(file);
  EXPECT_EQ(onDisk.GetInt("level"), 9);
  EXPECT_EQ(onDisk.GetString("playerName"), "Kim");
  EXPECT_EQ(onDisk.GetFloat("playerBet"), 500.0f);
}

namespace {

// The first callable puts raw values into the store before the load and the second reads the field
// after it. Results are widened to int64_t so that counts, indexes, amounts and a yes-or-no
// comparison share one column.
struct NormaliseCase {
  const char* what;
  std::function<void(engine::KeyValueStore&)> store;
  std::function<int64_t()> field;
  int64_t expected;
  // Null means the load must log no warning at all; otherwise exactly one warning must contain
  // this text. The quotes around the key are part of the match.
  const char* warningAbout = nullptr;
};

}  // namespace

TEST(DataStore, LoadNormalisesTheRecord) {
  // Counts below 1 are raised to 1 and an empty name becomes "Player", both silently. An avatar
  // index outside its list falls back to the default, 35 or 0, with a warning. A launch count at
  // INT_MAX stays there, because adding one would overflow.
  const std::vector<NormaliseCase> cases = {
      {"experience 0", [](auto& s) { s.SetInt("level", 0); }, [] { return int64_t{Data::Level}; }, 1},
      {"negative experience", [](auto& s) { s.SetInt("level", -5); }, [] { return int64_t{Data::Level}; }, 1},
      {"empty name", [](auto& s) { s.SetString("playerName", ""); },
       [] { return int64_t{Data::PlayerName == "Player"}; }, 1},
      {"version wins 0", [](auto& s) { s.SetInt("versionWinCount", 0); }, [] { return int64_t{Data::VersionWinCount}; },
       1},
      {"launch never stored", [](auto&) {}, [] { return int64_t{Data::LaunchCount}; }, 1},
      {"launch stored 0", [](auto& s) { s.SetInt("launchCount", 0); }, [] { return int64_t{Data::LaunchCount}; }, 2},
      {"launch stored 5", [](auto& s) { s.SetInt("launchCount", 5); }, [] { return int64_t{Data::LaunchCount}; }, 6},
      {"launch at the int limit", [](auto& s) { s.SetInt("launchCount", INT_MAX); },
       [] { return int64_t{Data::LaunchCount}; }, INT_MAX},
      {"bet 200 with gold 1000",
       [](auto& s) {
         // The gold of 1000 is above the stored bet of 200, so the bet goes back to 50.
         s.SetFloat("bet", 200);
         s.SetFloat("playerBet", 1000);
       },
       [] { return Data::Bet; }, 50},
      {"bet 200 with gold 150",
       [](auto& s) {
         // 150 does not cover the stored bet of 200, so the bet becomes all the gold there is.
         s.SetFloat("bet", 200);
         s.SetFloat("playerBet", 150);
       },
       [] { return Data::Bet; }, 150},
      {"bet equal to the gold",
       [](auto& s) {
         // Equal amounts count as not above: the bet stays 300 instead of going back to 50.
         s.SetFloat("bet", 300);
         s.SetFloat("playerBet", 300);
       },
       [] { return Data::Bet; }, 300},
      // The bet is at least the smallest a room takes, and never above the gold that covers it.
      {"gold below the smallest bet",
       [](auto& s) {
         // All the gold would be 30, which is under the smallest bet, so the lower limit of 50
         // wins.
         s.SetFloat("bet", 200);
         s.SetFloat("playerBet", 30);
       },
       [] { return Data::Bet; }, 50},
      {"no gold",
       [](auto& s) {
         s.SetFloat("bet", 50);
         s.SetFloat("playerBet", 0);
       },
       [] { return Data::Bet; }, 50},
      {"negative gold",
       [](auto& s) {
         s.SetFloat("bet", 50);
         s.SetFloat("playerBet", -500);
       },
       [] { return Data::Bet; }, 50, "\"playerBet\""},
      {"avatar beyond the list", [](auto& s) { s.SetInt("avatarIndex", 500); },
       [] { return int64_t{Data::AvatarIndex}; }, 35, "\"avatarIndex\""},
      {"negative avatar", [](auto& s) { s.SetInt("avatarIndex", -1); }, [] { return int64_t{Data::AvatarIndex}; }, 35,
       "\"avatarIndex\""},
      {"shop avatar beyond the shop", [](auto& s) { s.SetInt("shopAvatarIndex", 9); },
       [] { return int64_t{Data::ShopAvatarIndex}; }, 0, "\"shopAvatarIndex\""},
  };
  for (const NormaliseCase& c : cases) {
    // The static record and the log both outlast a world, so each case clears them before making
    // its own.
    engine::StaticState::ResetAll();
    engine::Log::ClearMemory();
    auto world = testing_support::MakeWorld();
    // Marked as current before the case adds its values, so these meet the ordinary load and not
    // the migration of older stores.
    MarkCurrentFormat(world->store());
    c.store(world->store());
    WakeData(*world);
    EXPECT_EQ(c.field(), c.expected) << c.what;
    if (c.warningAbout)
      EXPECT_EQ(WarningsMentioning(c.warningAbout), 1) << c.what;
    else
      EXPECT_TRUE(engine::Log::Lines(engine::LogLevel::Warning).empty()) << c.what;
  }
}

namespace {

// A text short enough to print in a failure: long ones by their start and their size.
std::string Brief(const std::string& text) {
  if (text.size() <= 60) return text;
  return text.substr(0, 30) + "... (" + std::to_string(text.size()) + " bytes, ending " +
         text.substr(text.size() - 10) + ")";
}

}  // namespace

// A name reaches the game as it can be shown: no controls, line breaks or format
// characters, no broken bytes, at most MaxNameCharacters long. The same rule holds
// for a stored name, a name given to SetName and the league's stored names.
TEST(DataStore, NamesAreCleanedAndCutShortWhereTheyAreRead) {
  const std::string megabyte(1 << 20, 'A');
  // 22 characters take 44 bytes. Cutting by bytes would keep half as many characters as the
  // expected text, which has two bytes for each permitted character.
  std::string twentyTwoWide;
  for (int i = 0; i < 22; ++i) twentyTwoWide += "\xC3\xA9";  // e-acute, two bytes each
  struct Case {
    const char* what;
    std::string given;
    std::string cleaned;
  };
  // Some literals are split because a hex escape takes in all the hex digits that follow: without
  // the break, the e of "evil" or a following A, B or D would become part of the escape. Removed
  // characters leave no space behind, and only the escape byte of a colour sequence goes, so
  // "[31m" stays.
  const Case cases[] = {
      {"a plain name", "Zo\xC3\xAB Ana", "Zo\xC3\xAB Ana"},
      {"a megabyte of name", megabyte, std::string(Data::MaxNameCharacters, 'A')},
      {"characters, not bytes, are counted", twentyTwoWide, twentyTwoWide.substr(0, 2 * Data::MaxNameCharacters)},
      {"right-to-left override",
       "Bob\xE2\x80\xAE"
       "evil",
       "Bobevil"},
      {"zero-width marks",
       "\xEF\xBB\xBF"
       "A\xE2\x80\x8B"
       "B\xE2\x81\xA6",
       "AB"},
      {"controls and line breaks",
       "A\x01\nB\tC\xE2\x80\xA8"
       "D\x1B[31m",
       "ABCD[31m"},
      {"broken bytes", "Ana\xFF\xC3", "Ana"},
      {"nothing left to show", "\xE2\x80\xAE\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Brief(Data::CleanName(c.given)), Brief(c.cleaned));

    engine::StaticState::ResetAll();
    engine::Log::ClearMemory();
    auto world = testing_support::MakeWorld();
    MarkCurrentFormat(world->store());
    world->store().SetString("playerName", c.given);
    // The name under test sits between two others, so it must come out at index 1. No case
    // contains a comma, which would shift the entries.
    world->store().SetString("LeagueNames", "Ana," + c.given + ",Luca");
    Data* data = WakeData(*world);
    // A player name with nothing left falls back to "Player", while a league name in the same
    // state stays empty.
    EXPECT_EQ(Brief(Data::PlayerName), Brief(c.cleaned.empty() ? "Player" : c.cleaned));
    // The warning depends on whether cleaning changed the text, so a name that is already fit to
    // show loads silently.
    EXPECT_EQ(WarningsMentioning("\"playerName\""), c.cleaned == c.given ? 0 : 1);
    // Splits the stored league texts into the lists, so it has to run before LeagueNames is read.
    data->UpdateLeaguePointsDict();
    EXPECT_EQ(Brief(Data::LeagueNames[1]), Brief(c.cleaned));

    // A name given empty is stored empty and shown as the next load would show it.
    Data::SetName(c.given);
    EXPECT_EQ(Brief(Data::PlayerName), Brief(c.cleaned.empty() ? "Player" : c.cleaned));
    EXPECT_EQ(Brief(world->store().GetString("playerName")), Brief(c.cleaned));
  }
}

TEST(DataStore, SecondLoadOfTheSameStoreCountsLaunches) {
  auto file = testing_support::FreshDirectory("launches") / "store.db";
  // Each round resets the statics and opens the same file, so the count can only come from disk.
  // SetDB at the end of a round saves it for the next: 1 on the fresh file, then 2, then 3.
  for (int expected : {1, 2, 3}) {
    engine::StaticState::ResetAll();
    auto world = FileWorld(file);
    WakeData(*world);
    EXPECT_EQ(Data::LaunchCount, expected);
    Data::SetDB();
  }
}

// The level is floor(sqrt(experience - 1)) + 1, so level n starts at (n - 1)^2 + 1 and lasts 2n -
// 1 wins. With 16, sqrt(15) is about 3.87, giving level 4, which runs from 10 to 16: six of its
// seven wins are done, so the bar is at 6/7 and one win is left.
TEST(DataStore, LevelRule) {
  struct Case {
    int experience, level, winsToNext;
    float fill;
  };
  const std::vector<Case> cases = {
      {1, 1, 1, 0.0f},  {2, 2, 3, 0.0f},      {4, 2, 1, 2.0f / 3}, {5, 3, 5, 0.0f}, {10, 4, 7, 0.0f},
      {17, 5, 9, 0.0f}, {16, 4, 1, 6.0f / 7}, {26, 6, 11, 0.0f},   {0, 1, 1, 0.0f},  // below the first count: treated
                                                                                     // as a new profile
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Data::LevelOf(c.experience), c.level) << c.experience;
    EXPECT_EQ(Data::WinsToNextLevel(c.experience), c.winsToNext) << c.experience;
    EXPECT_FLOAT_EQ(Data::LevelBarFill(c.experience), c.fill) << c.experience;
  }
  // The next level would start at 46341^2 + 1, which no longer fits a 32-bit int, so arithmetic on
  // level bounds near this limit needs a wider type.
  EXPECT_EQ(Data::LevelOf(INT_MAX), 46341);  // floor(sqrt(2^31 - 2)) + 1
}
