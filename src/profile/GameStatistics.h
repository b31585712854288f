#pragma once
// The player's statistics: what the statistics panel shows, kept under keys of
// their own (StoreKeys, "stats..."). The flows that settle a game, join a
// tournament, claim the daily bonus or end a league season each report here;
// every report writes its keys into the store without flushing and the flow's
// own save (Data::SetDB, the daily bonus's claim) flushes them with the rest,
// so the figures reach the disk together with the gold they describe.
//
// Gold is counted as the player sees it leave and come back: a room or league
// game won counts its pot less the player's own bet as won, a game lost (or
// left) its bet as lost; a tournament's entry counts as lost when the player
// joins and the prize as won when the final is won. A game left before its end
// is a game played and lost. Stored texts that do not read come back as
// defaults with one warning; nothing else is touched.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "profile/BetRooms.h"

namespace engine {
class KeyValueStore;
}

// One game at its end, as the settlement (or the leaving) sees it.
struct GameOutcome {
  enum class Place { Room, League, Tournament };
  bool won = false;
  bool knock = true;  // the table's mode: knock or spread
  Place place = Place::Room;
  int room = 0;  // the betting room of a room game (BetRooms)
  // The player's change of gold by this game (a pot less the bet, minus the bet, a prize; 0 for
  // a tournament round that pays nothing) and the pot or prize the player took (0: none).
  int64_t gold = 0;
  int64_t potWon = 0;
  bool tournamentWon = false;  // the final is won
};

class GameStatistics {
 public:
  static constexpr int RecentCount = 20;
  // Where the games were played: the five rooms, then the league and the tournament.
  static constexpr int PlaceCount = BetRooms::Count + 2;
  static constexpr int LeaguePlace = BetRooms::Count;
  static constexpr int TournamentPlace = BetRooms::Count + 1;

  struct Result {
    bool won = false;
    int64_t gold = 0;
    bool operator==(const Result&) const = default;
  };

  struct Figures {
    int knockPlayed = 0, knockWon = 0, spreadPlayed = 0, spreadWon = 0;
    std::array<int, PlaceCount> placePlayed{}, placeWon{};
    int streak = 0, bestStreak = 0;
    int64_t biggestPot = 0, goldWon = 0, goldLost = 0;
    int seasonsPlayed = 0, bestSeasonRank = 0;  // rank 1 is first; 0: no season ended yet
    int tournamentsEntered = 0, tournamentsWon = 0;
    int bonusBestStreak = 0;
    std::vector<Result> recent;  // oldest first, at most RecentCount

    int Played() const { return knockPlayed + spreadPlayed; }
    int Won() const { return knockWon + spreadWon; }
    // Whole percent of games won, 0 before any game.
    int WinRatePercent() const { return Played() == 0 ? 0 : Won() * 100 / Played(); }
    bool operator==(const Figures&) const = default;
  };

  static Figures Read(const engine::KeyValueStore& store);

  // A game ended (settled, or left before its end).
  static void GameEnded(engine::KeyValueStore& store, const GameOutcome& outcome);
  // The player joined a tournament for `bet`.
  static void TournamentEntered(engine::KeyValueStore& store, int64_t bet);
  // A league season ended with the player at `rank` (1 first); flushes. The league calls the
  // second form, on the running world's store.
  static void SeasonEnded(engine::KeyValueStore& store, int rank);
  static void SeasonEnded(int rank);
  // A daily bonus was claimed on streak day `day`.
  static void BonusClaimed(engine::KeyValueStore& store, int day);
  // Every figure back to its start; flushes.
  static void Reset(engine::KeyValueStore& store);

  // The recent results' stored text ("W120,L-50") and its reading.
  static std::string RecentText(const std::vector<Result>& recent);
  static std::vector<Result> ReadRecent(const std::string& text);

 private:
  static void Write(engine::KeyValueStore& store, const Figures& figures);
};
