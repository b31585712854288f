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
// the small setters (which do not flush).
//
// Gold amounts are int64 in memory and 32-bit floats in the store, so amounts
// above 2^24 come back rounded to a float's precision.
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
#include "profile/GameType.h"
#include "profile/LeaguePlayer.h"

class Data : public engine::Component {
 public:
  static constexpr int LeagueSize = 25;
  static constexpr int LeagueFirstMale = 1;     // league slots 1..10 are male opponents
  static constexpr int LeagueFirstFemale = 11;  // league slots 11..24 are female opponents
  static constexpr int BotNameCount = 74;
  static constexpr int MaleBotNameCount = 32;  // entries 0..31 male, 32..73 female
  static constexpr int TournamentSlotCount = 62;
  static constexpr int DefaultAvatarIndex = 35;

  // Key whose presence marks a store written in the current format.
  static inline const std::string AppVersionKey = "p3.5.2.0";
  // The version string of this build of the app.
  static inline const std::string RunningAppVersion = "3.8.1";

  Data();
  ~Data() override;

  void Awake() override;
  void OnDestroy() override;

  // ---- class-wide record ----------------------------------------------------
  static Data* Instance;

  static bool Knock;     // knocking allowed in the next or current game (not stored)
  static bool Sound;     // "sound"
  static bool Haptic;    // "haptic"
  static bool Autohint;  // "autohint"
  static int FirstAutoHintInfoIsShown;

  static int Level;  // experience count: 1 plus every game won ("level")
  static int AvatarIndex;
  static int RoomIndex;
  static int ShopAvatarIndex;
  static int CardIndex;
  static int LaunchCount;
  static int TournamentRound;
  static int IndexBot1, IndexBot2;  // opponents' avatars in the combined list (not stored)
  static int VersionWinCount;

  static int64_t TotalBet;  // pot of the current game, three bets (saved by the full save, never loaded)
  static int64_t Bet;
  static int64_t PlayerBet;  // the player's gold
  static int64_t TournamentBet;
  static int64_t EarnGold;  // gold change the menu has not animated yet (not stored)

  // Self-play bench: games and wins, 64-bit because a run may count past 2^31.
  static int64_t CountOfGame;
  static std::map<std::string, std::vector<int64_t>> CountOfWin;

  // Screen metrics, computed when the component wakes.
  static float Scale;               // safe-area width / safe-area height
  static float Width;               // half the visible world width
  static float RationY;             // screen height / 1920
  static float RationX;             // screen width / 1080
  static float ScreenHeightInInch;  // screen height / dpi

  static std::string PlayerName;
  static GameType Type;

  static engine::SpritePtr Bot1Sprite, Bot2Sprite;
  static engine::SpritePtr PlayerSprite;

  static std::array<engine::SpritePtr, TournamentSlotCount> tournamentBotSprites;
  static std::array<int, TournamentSlotCount> tournamentBotSpritesIndexes;
  static std::vector<int> avatarsIndexes, maleAvatarIndexes, femaleAvatarIndexes;

  static int IsTournament;
  static int tournamentVideoWatched;
  static int tournamentsWon;
  static int IsLeague;  // not stored
  static int LeagueHearts;
  static int LeagueMinPrize;
  static int winCount;  // wins the level bar has not animated yet (not stored)
  static int isLeagueRewardClaimed;
  static int leagueReward;
  static int leagueEndRanking;

  // Stored forms of the league arrays: 25 values in slot order joined by ",".
  static std::string LeaguePointsString, LeagueNamesString, LeagueAvatarsString;
  static std::array<LeaguePlayer, LeagueSize> LeaguePlayers;
  static std::array<int, LeagueSize> LeaguePoints;  // slot 0 is the player
  static std::array<std::string, LeagueSize> LeagueNames;
  static std::array<int, LeagueSize> LeagueAvatarIndexes;
  static std::map<std::string, int> LeaguePointsDict;  // name -> points, for the debug listing

  static int TournamentKnock;

  // Copies of the instance arrays, in their configured order (never reordered).
  static std::vector<engine::SpritePtr> MaleAvatars, FemaleAvatars, ShopAvatars;
  static std::string AppVersion;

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
  // Reads an amount stored as a float, converting one an older version stored as an integer.
  static int64_t GetFloatFromInt(const std::string& key, int64_t defaultValue);

  // ---- single-key setters (no flush) -----------------------------------------
  void SetLevel();
  void SetTutorial();
  static int Tutorial() { return _tutorial; }
  static void SetPlayerBet();
  static void SetBet();  // takes the bet of a room or league game from the gold
  static void SetTournamentBet();
  static void SetAvatar(int index);
  static void SetName(const std::string& playerName);
  static void SetRoomIndex(int index);
  static void SetShopAvatarIndex(int index);
  static void SetCardIndex(int index);
  static void SetEarn(int64_t earn);
  static void EarnGoldWithAnimation(int64_t addGold);
  static void SetLeagueInfos();
  std::string GetName() const;

  // ---- level rule -------------------------------------------------------------
  static int LevelOf(int experience);
  static int WinsToNextLevel(int experience);
  static float LevelBarFill(int experience);

  // ---- opponents --------------------------------------------------------------
  static std::vector<engine::SpritePtr> CombinedAvatars();  // male, then female
  static void SetBotAvatar();
  void SetBotNames();
  const std::string& GetBot1Name() const { return _bot1Name; }
  const std::string& GetBot2Name() const { return _bot2Name; }
  void SetBot1Name(const std::string& name) { _bot1Name = name; }
  void SetBot2Name(const std::string& name) { _bot2Name = name; }
  // Shuffles a sprite list and a parallel index list in step.
  static void Shuffle(std::vector<engine::SpritePtr>& list, std::vector<int>& listIndexes);

  // ---- league standings -----------------------------------------------------
  void UpdateLeaguePointsDict();
  void SetLeagueAvatars();
  void SetLeaguePlayers();
  std::array<LeaguePlayer, LeagueSize> GetSortedLeaguePlayers();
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
  static void ReadRecord();
  static void Normalise();
  static void ReadLeaguePoints();
  static void ResetClassWideState();
  static int _tutorial;
  static const bool _registered;

  std::string _bot1Name, _bot2Name;
};
