#pragma once
// The tournament panel's bracket: one picture per slot of the bracket, the
// player's picture in each round's column, the prize, the join and play
// buttons, the round gauge and the bet slider. At every menu start it shows
// the bracket as far as the player has come (the slots of the rounds not yet
// reached stay anonymous) and frames the winners of the tables already
// decided. It sits on the panel's object, which stays inactive until the
// panel opens. One per scene (Instance); a second one removes its object.

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "profile/TournamentBracket.h"

namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine

class TournamentCanvasController : public engine::Component {
 public:
  static inline TournamentCanvasController* Instance = nullptr;

  // Where the play button and the gauge rest: joined, the gauge hangs below
  // the play button; not joined, both are tucked behind the join button.
  static constexpr engine::Vector3 PlayJoinedAt{5, 28, 0};
  static constexpr engine::Vector3 GaugeJoinedAt{5, -90, 0};
  static constexpr engine::Vector3 PlayTuckedAt{5, 8, 0};
  static constexpr engine::Vector3 GaugeTuckedAt{5, -38, 0};
  static constexpr float PlayMoveSeconds = 0.3f;
  static constexpr float GaugeMoveSeconds = 0.5f;
  static constexpr int DefaultBetTier = 2;

  // The slots' pictures; each one's grandparent is its frame.
  std::array<engine::UiImage*, TournamentBracket::SlotCount> botAvatarImages{};
  // The player in each round's column; each one's grandparent is its frame.
  std::array<engine::UiImage*, TournamentBracket::RoundCount> playerAvatarImages{};
  engine::SpritePtr goldFrame, botFrame, anonymousAvatar;
  engine::Text* tournamentBetReward = nullptr;
  engine::GameObject* tournamentJoinButton = nullptr;
  engine::GameObject* tournamentPlayButton = nullptr;
  engine::GameObject* tournamentRoundGauge = nullptr;
  engine::GameObject* tournamentBetSlider = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // The bracket as far as the player has come; nothing outside a tournament.
  void SetTournamentCanvas();
  // Joined: the play button and, below it, the gauge reading "Round N" or
  // "Final" slide into place; not joined: both are tucked away at once.
  void RoundGaugeAnimation();
  // The bet slider back on its middle tier.
  void SetTournamentSliderDefault();

  // The gauge's text for a round.
  static const char* GaugeWord(int round);

 private:
  void SetFrame(engine::UiImage* picture, const engine::SpritePtr& frame);
  void MarkWinners(const TournamentRoundRow& row);

  static inline const bool _resetRegistered =
      engine::StaticState::Register("TournamentCanvasController", [] { Instance = nullptr; });
};
