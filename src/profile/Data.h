#pragma once
// The player's record and the shared state of one run.
//
// Almost everything is class-wide: gold, experience, the chosen bet, avatar,
// name, designs and switches, the league and tournament state and the two
// opponents of the next game, reached as Data::<field> from anywhere. One
// long-lived component (Data::Instance) carries the avatar sprite arrays and
// the bot-name table. The record lives in the World's key-value store under
// fixed keys: it is loaded when the component wakes (migrating stores written
// by older versions), saved in full by SetDB (which flushes) and key by key by
// the small setters (which do not flush). A flush that fails (a full disk, a
// read-only save) tells the player at once on the warning line; the store keeps
// the changes and the next flush tries again.
//
// The class-wide fields come in parts, each in its own files, and Data derives
// from them all so every name stays Data::<name>: the stored fields with their
// key table and setters (PlayerRecord), the screen metrics (ScreenMetrics), the
// self-play bench's tallies (BenchTallies) and the avatar sprite lists with the
// choice of opponents (AvatarLists). Data itself holds the component, the
// run's unstored state, the load and save, the level rule and the league
// standings (LeagueStandings.cpp).
//
// The displayed level L of an experience count x is floor(sqrt(x - 1) + 1):
// level L spans x = (L-1)^2 + 1 .. L^2.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "profile/AvatarLists.h"
#include "profile/BenchTallies.h"
#include "profile/Economy.h"
#include "profile/GameType.h"
#include "profile/LeaguePlayer.h"
#include "profile/PlayerRecord.h"
#include "profile/ScreenMetrics.h"

class Data : public engine::Component,
             public PlayerRecord,
             public ScreenMetrics,
             public BenchTallies,
             public AvatarLists {
 public:
  static constexpr int LeagueSize = 25;
  static constexpr int LeagueFirstMale = 1;     // league slots 1..10 are male opponents
  static constexpr int LeagueFirstFemale = 11;  // league slots 11..24 are female opponents
  static constexpr int BotNameCount = 74;
  static constexpr int MaleBotNameCount = 32;  // entries 0..31 male, 32..73 female

  Data();
  ~Data() override;

  void Awake() override;
  void OnDestroy() override;

  // ---- the run's state (not stored) ---------------------------------------------
  static Data* Instance;

  static bool Knock;        // knocking allowed in the next or current game
  static int64_t EarnGold;  // gold change the menu has not animated yet
  static GameType Type;
  static int IsLeague;
  static int winCount;  // wins the level bar has not animated yet

  // The league standings, read from the record's stored league texts.
  static std::array<LeaguePlayer, LeagueSize> LeaguePlayers;
  static std::array<int, LeagueSize> LeaguePoints;  // slot 0 is the player
  static std::array<std::string, LeagueSize> LeagueNames;
  static std::array<int, LeagueSize> LeagueAvatarIndexes;
  static std::map<std::string, int> LeaguePointsDict;  // name -> points, for the debug listing

  // Plays the flying-gold animation for an amount (set by the menu's reward animations).
  static std::function<void(int64_t)> GoldAnimation;

  // ---- instance: configured in the scene ------------------------------------
  std::vector<engine::SpritePtr> maleAvatars;    // 32
  std::vector<engine::SpritePtr> femaleAvatars;  // 42
  std::vector<engine::SpritePtr> shopAvatars;
  // Entry k is the name of avatar k of the combined list (male, then female).
  std::array<std::string, BotNameCount> newAvatarBotsName;

  // Fills the three avatar arrays from the avatar catalogue. Awake does this
  // when the scene configured none.
  void LoadAvatarSprites();

  // ---- loading and saving ---------------------------------------------------
  static void InitializeData();
  static void CheckDB();
  static void GetDB();
  static void OldDB();
  static void SetDB();

  static void SetEarn(int64_t earn);
  // Adds gold, stores and flushes it, and flies it into the menu's counter.
  static void EarnGoldWithAnimation(int64_t addGold);
  std::string GetName() const;

  // ---- level rule -------------------------------------------------------------
  static int LevelOf(int experience);
  static int WinsToNextLevel(int experience);
  static float LevelBarFill(int experience);

  // ---- opponents' names ---------------------------------------------------------
  void SetBotNames();
  const std::string& GetBot1Name() const { return _bot1Name; }
  const std::string& GetBot2Name() const { return _bot2Name; }
  void SetBot1Name(const std::string& name) { _bot1Name = name; }
  void SetBot2Name(const std::string& name) { _bot2Name = name; }

  // ---- tournament bracket (slots in profile/TournamentBracket.h) ------------------
  // Loads the bracket stored under "TournamentBotSpritesIndexes", or draws a
  // new one (and stores it) when that text is empty.
  static void SetTournamentAvatars();
  // Stores the 62 avatar indexes joined by "," and flushes.
  static void SaveTournamentBotSpritesIndexesArray();
  // Reads the stored indexes (a piece that does not read as an avatar gives 0)
  // and the slots' sprites.
  static void LoadTournamentBotSpritesIndexesArray();
  // The current round's two opponents: their avatars (IndexBot1, IndexBot2,
  // Bot1Sprite, Bot2Sprite) and names; any other round changes nothing.
  static void SetBotAvatarinTournament();
  void SetBotNamesinTournament();
  // A bracket is stored (the text under "TournamentBotSpritesIndexes" is not empty).
  static bool HasTournamentBracket();
  // The round at stake: set (and flushed) as a tournament round's table opens, cleared when
  // the round is won or the tournament ends. Still set when the table is left, or at the next
  // start, it means the round was lost (or cut short) and no video bought another try.
  static void SetTournamentRoundInPlay(bool inPlay);
  static bool TournamentRoundInPlay();

  // ---- league standings -----------------------------------------------------
  void UpdateLeaguePointsDict();
  void SetLeagueAvatars();
  void SetLeaguePlayers();
  std::array<LeaguePlayer, LeagueSize> GetSortedLeaguePlayers();
  // The player's 0-based row in a sorted list, or -1 when no row is the player's.
  static int PlayerRank(const std::array<LeaguePlayer, LeagueSize>& sorted);
  static void UpdateLeaguePoints(int won);
  void IncreasePlayerPoint();

  // Reads a stored comma-separated list that should hold `count` integers
  // accepted by `valid` (any int when null). A text that does not gets one
  // warning naming its key and is read piece by piece: bad or missing pieces
  // give 0, extra pieces are dropped. An empty text gives `count` zeros quietly.
  static std::vector<int> ReadStoredIntegers(const std::string& key, const std::string& text, int count,
                                             const std::function<bool(int slot, int value)>& valid = nullptr);
  static std::string JoinValues(const std::vector<int>& values);

 private:
  static void Normalise();
  static void ReadLeaguePoints();
  static void ResetClassWideState();
  // The name of the opponent with avatar `avatarIndex` of the combined list ("" outside the names).
  std::string BotNameAt(int avatarIndex) const;
  static const bool _registered;

  std::string _bot1Name, _bot2Name;
};
