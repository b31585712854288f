/*
 * Draws the tournament bracket from the saved round, the slot pictures and the slot indexes in
 * Data. SetTournamentCanvas first resets the player's pictures, then fills the rounds reached, the
 * known slots and last the frames of decided tables. RoundGaugeAnimation handles the play button
 * and gauge separately, for players in a tournament and those outside one.
 */
#include "league/TournamentCanvasController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "profile/Economy.h"

using namespace engine;

void TournamentCanvasController::Awake() {
  if (IsAnotherLive(Instance)) {
    // The duplicate returns before touching Instance, and OnDestroy compares before clearing, so
    // removing it leaves the first controller registered.
    if (gameObject() && world()) world()->Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject()->SetActive(false);
}

void TournamentCanvasController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

const char* TournamentCanvasController::GaugeWord(int round) {
  return round == TournamentBracket::FinalRound ? "Final" : "Round ";
}

void TournamentCanvasController::SetFrame(UiImage* picture, const SpritePtr& frame) {
  if (!picture) return;
  // The frame is the image two levels above the picture; if either level or the image is missing,
  // nothing changes.
  Transform* parent = picture->transform()->parent();
  Transform* grand = parent ? parent->parent() : nullptr;
  if (auto* image = grand ? grand->gameObject()->GetComponent<UiImage>() : nullptr) image->sprite = frame;
}

void TournamentCanvasController::MarkWinners(const TournamentRoundRow& row) {
  for (int g = 0; g < row.groupCount; ++g) {
    // A winner is known by value: the slot it moved on to holds the same index as its old place in
    // the group. Group g starts GroupSize * g slots after the row's first group slot, and its
    // winner is at firstWinnerSlot + g.
    const int winner = Data::tournamentBotSpritesIndexes[row.firstWinnerSlot + g];
    for (int m = 0; m < TournamentBracket::GroupSize; ++m) {
      const int slot = row.firstGroupSlot + TournamentBracket::GroupSize * g + m;
      if (Data::tournamentBotSpritesIndexes[slot] == winner) SetFrame(botAvatarImages[slot], botFrame);
    }
  }
}

void TournamentCanvasController::SetTournamentCanvas() {
  // Outside a tournament the bracket keeps whatever it last showed.
  if (Data::IsTournament == 0) return;
  if (tournamentBetReward) tournamentBetReward->text = std::to_string(Economy::TournamentPrizeOf(Data::TournamentBet));

  for (UiImage* picture : playerAvatarImages) {
    if (!picture) continue;
    picture->sprite = anonymousAvatar;
    SetFrame(picture, botFrame);
  }
  // Column r belongs to round r + 1: in round 2, columns 0 and 1 get the player's picture and gold
  // frame, and later ones stay anonymous.
  for (int r = 0; r < Data::TournamentRound && r < TournamentBracket::RoundCount; ++r) {
    if (UiImage* picture = playerAvatarImages[static_cast<size_t>(r)]) {
      picture->sprite = Data::PlayerSprite;
      SetFrame(picture, goldFrame);
    }
  }

  // A round the bracket does not have falls back to 1, which keeps the lookup valid and means no
  // tables are marked as decided. In round 3, the tables of rounds 1 and 2 are marked.
  const int round = TournamentBracket::HasRound(Data::TournamentRound) ? Data::TournamentRound : 1;
  const int known = TournamentBracket::Round(round).knownSlots;
  for (int slot = 0; slot < TournamentBracket::SlotCount; ++slot)
    if (UiImage* picture = botAvatarImages[static_cast<size_t>(slot)])
      picture->sprite = slot < known ? Data::tournamentBotSprites[static_cast<size_t>(slot)] : anonymousAvatar;

  // The tables decided before this round send their winners on: each winner's
  // place in its group is framed.
  for (int decided = 1; decided < round; ++decided) MarkWinners(TournamentBracket::Round(decided));
}

void TournamentCanvasController::RoundGaugeAnimation() {
  Transform* play = tournamentPlayButton ? tournamentPlayButton->transform() : nullptr;
  Transform* gauge = tournamentRoundGauge ? tournamentRoundGauge->transform() : nullptr;
  if (Data::IsTournament == 1) {
    if (world() && (play || gauge)) {
      Sequence s = MakeSequence(*world());
      // The moves are appended, so the gauge starts once the play button has arrived: 0.3 s, then
      // 0.5 s. Either one may be missing.
      if (play) s.Append(DoLocalMove(play, PlayJoinedAt, PlayMoveSeconds).SetEase(Ease::Linear));
      if (gauge) s.Append(DoLocalMove(gauge, GaugeJoinedAt, GaugeMoveSeconds).SetEase(Ease::Linear));
    }
    if (gauge && gauge->childCount() > 0) {
      if (auto* label = gauge->GetChild(0)->gameObject()->GetComponent<Text>()) {
        const int round = Data::TournamentRound;
        // GaugeWord ends in a space except for the final, so round 2 reads Round 2 and the last
        // reads Final with no number.
        label->text = round == TournamentBracket::FinalRound ? std::string(GaugeWord(round))
                                                             : GaugeWord(round) + std::to_string(round);
      }
    }
    return;
  }
  if (play) play->SetLocalPosition(PlayTuckedAt);
  if (gauge) gauge->SetLocalPosition(GaugeTuckedAt);
}

void TournamentCanvasController::SetTournamentSliderDefault() {
  if (!tournamentBetSlider) return;
  if (auto* slider = tournamentBetSlider->GetComponent<Slider>()) slider->SetValue(DefaultBetTier);
}
