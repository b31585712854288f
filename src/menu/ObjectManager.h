#pragma once
// The menu's reward show. Gold and wins are already in the record when it
// plays; only the show waits. Coming back from a game, the wins fly as three
// experience orbs into the level bar, which fills, rolls over to the next
// level ("You have reached level N!") and settles; then the gold flies as 8
// coins (up to 1500 gold) or 15 coins, each adding its share to the counter
// as it lands. While a sequence plays the menu is darkened and takes no input.
//
// How to call it:
//   Spawn(gold, wins)      runs one whole sequence in the background and returns at once;
//                          nothing happens when both are 0 or less
//   AddGoldAnim(gold)      gold handed out in the menu: Data::EarnGoldWithAnimation calls
//                          it (a gold video's is shown once the video has closed)
//   onClaimButtonPressed() the league season-over panel's claim button: flies
//                          Data::leagueReward and settles the season with
//                          LeagueSeason::ClaimWithoutAnimation (the gold, the claim, a new season)
//   onOkButtonPressed()    the same panel's OK button (no reward): LeagueSeason::DismissWithoutAnimation
//
// Sequences may overlap (a gold video ending while the return to the menu
// plays): each keeps its own amounts, the input stays blocked until the last
// has faded out, and when one ends the counter is set to the record's gold
// less what is still flying.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"

namespace engine {
class PanelGroup;
class Text;
class Transform;
class UiImage;
}  // namespace engine

class FlyingObject;

class ObjectManager : public engine::Component {
 public:
  static constexpr float StartSeconds = 0.5f;  // darkened before the first flight
  static constexpr float DarkenSeconds = 0.2f;
  static constexpr float DarkenAlpha = 0.5f;
  static constexpr float OrbGapSeconds = 0.15f;
  static constexpr float AfterGoldSeconds = 1.5f;
  static constexpr int64_t FewCoinsUpTo = 1500;
  static constexpr int FewCoins = 8;
  static constexpr int ManyCoins = 15;

  static inline ObjectManager* Instance = nullptr;

  // --- the scene's pieces
  engine::Transform* SpawnPoint = nullptr;   // coins and orbs start here, as its children
  engine::Text* CounterText = nullptr;       // the gold counter
  engine::UiImage* _levelbarfill = nullptr;  // the level bar, and the orbs' target
  engine::Text* levelText = nullptr;         // the level label the bar rolls over
  engine::UiImage* animationDarkening = nullptr;
  // The flying object's template: its size and pictures.
  engine::Vector2 flyingObjectSize{110, 110};
  engine::SpritePtr coinImage;
  engine::SpritePtr xpImage;
  int SpawnRadious = 110;
  engine::Vector2 SpawnDelayRange{0.05f, 0.12f};
  int _flyingXpCount = 3;

  // --- what the latest flight was given (each sequence keeps its own copies)
  int ObjectCount = 0;
  int64_t _addedGold = 0;
  int _winCount = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Spawn(int64_t addGold, int winCount);
  void AddGoldAnim(int64_t addgold);
  void onClaimButtonPressed();
  void onOkButtonPressed();

  // Adds `newVale` to the number the counter shows and squeezes the counter.
  void UpdateText(int64_t newVale);
  void CloseInteract();
  void OpenInteract();
  static int CalculateLevel(int experience);
  static engine::Vector3 GetRandomVector3(engine::Vector2 a, engine::Vector2 b);
  static int CoinsFor(int64_t gold) { return gold <= FewCoinsUpTo ? FewCoins : ManyCoins; }

  // The menu takes no input now.
  bool InputBlocked() const { return _inputClosed; }
  // Reward sequences under way (from Spawn to the input's release).
  int Playing() const { return _playing; }
  // Gold handed to a sequence that has not landed on the counter yet.
  int64_t GoldStillToShow() const { return _goldToShow; }

 private:
  engine::Routine RewardSequence(int64_t addGold, int winCount);
  engine::Routine GoldAfterTheVideo(int64_t addGold);
  engine::Routine CreateFlyingGolds(int64_t addGold, int coins);
  engine::Routine CreateFlyingFill(int winCount);
  engine::Routine UpdateLevelBar(int winCount);
  FlyingObject* CreateFlyingObject(engine::Vector3 localPosition);
  // Where `target` is, in the spawn point's space.
  engine::Vector3 LocalTarget(const engine::Transform* target) const;
  void ShowRecordGold();

  int _playing = 0;
  int _blocking = 0;  // sequences between CloseInteract and OpenInteract
  bool _inputClosed = false;
  int64_t _goldToShow = 0;
  std::vector<engine::PanelGroup*> _releasedGroups;  // the groups CloseInteract turned off

  static inline const bool _resetRegistered =
      engine::StaticState::Register("ObjectManager", [] { Instance = nullptr; });
};
