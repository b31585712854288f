#pragma once
// The league list: 25 rows ranked by points, each with the avatar, the name
// and the points, the player's row in gold and the others in purple, rank
// boxes for the first three; and the prize labels of the league panel.
//
// A row's children by position: 0 the rank number, 1 and 5 separators,
// 2 the avatar (its child 0's child 0 is the picture), 3 the name, 4 the
// points (child 1 the label), 6 the rank box (child 0 the box picture,
// child 1 its number). The row's own image is its background.
//
// The rows are filled when the list wakes and again once the season's names
// and avatars are loaded (before the first frame), so the first menu of a run
// never shows rows without names; the panel fills them again when it opens.

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "profile/Data.h"

namespace engine {
class Text;
class Transform;
class UiImage;
}  // namespace engine

class LeagueLeaderboard : public engine::Component {
 public:
  static constexpr int RowCount = Data::LeagueSize;
  // The menu's list (one per menu).
  static inline LeagueLeaderboard* Instance = nullptr;

  // The list content (its children are the rows); null: the first child of this object's second child.
  engine::Transform* listContent = nullptr;
  engine::SpritePtr profileListGold, profileListPurple;
  engine::SpritePtr profileSeparatorGold, profileSeparatorPurple;
  engine::SpritePtr goldLeagueBox, goldLeagueBoxPurple;
  engine::Text* FirstPrizeText = nullptr;
  engine::Text* SecondPrizeText = nullptr;
  engine::Text* ThirdPrizeText = nullptr;

  std::array<engine::UiImage*, RowCount> avatarImages{};
  std::array<engine::Text*, RowCount> playerNames{};
  std::array<engine::Text*, RowCount> playerPoints{};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SortLeaderboard();
  void setLeaguePrizes();
  static int thousandth(int number) { return number / 1000; }

  // The player's 0-based rank in the list last drawn.
  int PlayerRow() const { return _playerRow; }

 private:
  engine::Transform* Content() const;
  int _playerRow = 0;
  static inline const bool _resetRegistered =
      engine::StaticState::Register("LeagueLeaderboard", [] { Instance = nullptr; });
};
