#pragma once
// One row of the league standings: the human or one of the 24 simulated
// opponents, with the points earned this season.

#include <string>
#include <utility>

struct LeaguePlayer {
  std::string playerName;
  int points = 0;
  // The human: an index into the male avatars followed by the female ones;
  // an opponent: an index into the avatars of its own gender.
  int avatarIndex = 0;
  std::string gender;  // "player", "male" or "female"

  LeaguePlayer() = default;
  LeaguePlayer(std::string playerName, int points, int avatarIndex, std::string gender)
      : playerName(std::move(playerName)), points(points), avatarIndex(avatarIndex), gender(std::move(gender)) {}

  bool IsPlayer() const { return gender == "player"; }
};
