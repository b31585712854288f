// The result screens of CanvasControllerInGame: the game-end panel, the
// result of a room or league game and that of a tournament round, with
// their podiums, banners, texts and events.
#include <string>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "profile/Data.h"
#include "profile/Economy.h"
#include "profile/GoldText.h"
#include "table/CanvasControllerInGame.h"
#include "table/ConfettiBurst.h"
#include "table/OverlayWidgets.h"
#include "table/RoundController.h"
#include "table/TableServices.h"

using namespace engine;
using table::Event;
using table::SetFitted;

namespace {

// Data::Knock alone picks the label, so a league match is also reported as knock or spread
// although its title reads LEAGUE MATCH.
std::string KnockOr(const char* knock, const char* spread) { return Data::Knock ? knock : spread; }

}  // namespace

// Closes the round through RoundOver, then locks the sort and exit buttons so they can't be
// pressed behind the panel. Only a loss swaps the picture; a win keeps the sprite already set.
void CanvasControllerInGame::RoundEnd_2(bool isWin) {
  RoundOver();
  sortButton->interactable = false;
  exitButton->interactable = false;
  if (!isWin) _gameEndPicture->sprite = youLostPanel;
  gameEndTitle->text = isWin ? "You won!" : "You lost";
  if (tableCards) tableCards->SetActive(false);
  gameEnd->SetActive(true);
  // Fades in where it stands, so a press during the fade still lands.
  if (auto* group = gameEnd->GetComponent<PanelGroup>()) {
    group->alpha = 0;
    DoFade(group, 1, FadeSeconds);
  }
}

// Raycasts are blocked from the first frame, so touches can't reach what lies beneath, but the
// group's own buttons are enabled only once the fade completes. The fade starts from whatever
// alpha the group has; nothing here resets it.
void CanvasControllerInGame::FadeIn(PanelGroup* group) {
  group->gameObject()->SetActive(true);
  group->blocksRaycasts = true;
  DoFade(group, 1, FadeSeconds).OnComplete([group] { group->interactable = true; });
}

void CanvasControllerInGame::SetWinCanvas() { FadeIn(winCanvas); }
void CanvasControllerInGame::SetLostCanvas() { FadeIn(lostCanvas); }

void CanvasControllerInGame::SetPodiumImage(int place, SpritePtr sprite) {
  SetPodiumImage(RoundController::IsTournamentGame() ? tournamentPodiumImage : podiumImage, place, std::move(sprite));
}

// Places count from 0 (the top) to 2. The picture is the first child of the place's first child;
// another place number or a missing level leaves everything unchanged.
void CanvasControllerInGame::SetPodiumImage(const Podium& places, int place, SpritePtr sprite) {
  if (place < 0 || place > 2) return;
  Transform* t = places[static_cast<size_t>(place)];
  if (!t || t->childCount() == 0 || t->GetChild(0)->childCount() == 0) return;
  if (auto* picture = t->GetChild(0)->GetChild(0)->gameObject()->GetComponent<UiImage>())
    picture->sprite = std::move(sprite);
}

// Seat 0 is the player and seat 1 the first bot; any other number reads the second bot's label.
// Bot names come from the labels on screen, so those must still hold the names when the podium is
// filled.
std::string CanvasControllerInGame::SeatName(int seat) const {
  if (seat == 0) return Data::PlayerName.empty() ? "You" : Data::PlayerName;
  return (seat == 1 ? bot1NameText : bot2NameText)->text;
}

// podium maps a place to a seat: {2, 0, 1} puts seat 2 on top, the player second with the mark,
// and seat 1 third.
void CanvasControllerInGame::FillPodium(const Podium& places, const std::array<int, 3>& podium) {
  // The names under the places follow the seats the pictures show.
  auto name = [&](int place, int seat) {
    Transform* t = places[static_cast<size_t>(place)];
    if (Transform* label = t ? t->Find("Name") : nullptr)
      SetFitted(label->gameObject()->GetComponent<Text>(), SeatName(seat), 27);
    if (Transform* total = t ? t->Find("Total") : nullptr) {
      // Totals are indexed by seat, not by place. A negative total means there is none to show and
      // blanks the label, while 0 still reads "TOTAL 0".
      const int sum = finalTotals[static_cast<size_t>(seat)];
      total->gameObject()->GetComponent<Text>()->text = sum < 0 ? std::string() : "TOTAL " + std::to_string(sum);
    }
  };
  // The mark is the place's second child, next to the picture holder; a place without one is
  // skipped.
  auto mark = [&](int place) {
    Transform* t = places[static_cast<size_t>(place)];
    if (!t || t->childCount() < 2) return;
    GameObject* m = t->GetChild(1)->gameObject();
    if (auto* image = m->GetComponent<UiImage>()) image->sprite = redCircle;
    m->SetActive(true);
  };
  // The seats in the order their totals put them (a bot with a higher total
  // never stands above one with a lower); below the top, the player's place is marked.
  for (int place = 0; place < 3; ++place) {
    const int seat = podium[static_cast<size_t>(place)];
    SetPodiumImage(places, place, SeatSprite(seat));
    name(place, seat);
    if (seat == 0 && place > 0) mark(place);
  }
}

// The player has won only when seat 0 stands first; second and third place both count as lost. The
// shared result canvas fades in together with the won or lost one.
void CanvasControllerInGame::RoundEnd(const std::array<int, 3>& podium) {
  FadeIn(roundEndCanvas);
  // The league check comes first, so a league match never shows its knock or spread mode here.
  resultTitle->text = std::string(Data::IsLeague == 1 ? "LEAGUE MATCH"
                                  : Data::Knock       ? "KNOCK GAME"
                                                      : "SPREAD GAME") +
                      "  \u00B7  BET " + GoldText::Grouped(Data::Bet);
  if (podium[0] != 0) {
    SetLostCanvas();
    // Despite its name, Data::PlayerBet is shown as the player's gold; the stake is Data::Bet,
    // from which the pot of a win is worked out.
    SetFitted(coinText, GoldText::Fit(Data::PlayerBet, 11), 66);
    resultCaption->text = "YOUR GOLD";
    FillPodium(podiumImage, podium);
    Event("game_end", "lost", KnockOr("with_bot_knock", "with_bot_spread"));
  } else {
    SetWinCanvas();
    Event("game_end", "win", KnockOr("with_knock", "with_spread"));
    FillPodium(podiumImage, podium);
    SetFitted(coinText, GoldText::Fit(Economy::PotOf(Data::Bet), 11), 66);
    resultCaption->text = "POT WON";
  }
  SetFitted(playerBetText, GoldText::Fit(Data::PlayerBet, 9), 30);
  CheckReview();
}

// Must run after the settlement, because it reads the gold and the round number left by it. A
// finalPrize above 0 is the only sign that the final was won.
void CanvasControllerInGame::TournamentRoundEnd(const std::array<int, 3>& podium, int64_t finalPrize) {
  FadeIn(tournamentRoundEndCanvas);
  auto roundName = [](int round) {
    return round == RoundController::FinalRound ? std::string("FINAL") : "ROUND " + std::to_string(round);
  };
  if (podium[0] != 0) {
    tournamentAgainButton->SetActive(true);
    tournamentExitButton->SetActive(true);
    SetLostCanvas();
    SetFitted(tournamentCoinText, GoldText::Fit(Data::PlayerBet, 13), 62);
    tournamentCaption->text = "YOUR GOLD";
    tournamentTitle->text = roundName(Data::TournamentRound);
    FillPodium(tournamentPodiumImage, podium);
    Event("game_end", "lost", KnockOr("with_bot_knock", "with_bot_spread"));
    Event("tournament_round_end", "lost", std::to_string(Data::TournamentRound));
    Event("user_bet", "bet", std::to_string(Data::PlayerBet));
  } else {
    // The settlement has moved on past the round just won (and closed the
    // tournament after the final).
    const int roundWon = finalPrize > 0 ? RoundController::FinalRound : Data::TournamentRound - 1;
    tournamentNextRoundButton->SetActive(true);
    tournamentMenuButton->SetActive(true);
    SetWinCanvas();
    Event("game_end", "win", KnockOr("with_knock", "with_spread"));
    Event("tournament_round_end", "win", std::to_string(roundWon));
    FillPodium(tournamentPodiumImage, podium);
    // The congratulation takes the place of an amount, so the coin beside it is hidden.
    tournamentCoinImage->transform()->GetChild(0)->gameObject()->SetActive(false);
    tournamentCoinText->text = "Congratulations!";
    tournamentCoinText->color = Color(1, 1, 0.9f, 1);
    tournamentCaption->text = "";
    tournamentTitle->text = roundName(roundWon) + " WON";
    // Winning the final overwrites parts of the ordinary win set just above, so this block has to
    // stay after it.
    if (finalPrize > 0) {
      if (auto* widget = tournamentMenuButton->GetComponent<Widget>()) {
        Vector2 at = widget->anchoredPosition();
        // With the next-round button hidden below, the menu button stands alone: it moves to x 0,
        // keeps its height and grows by a fifth.
        widget->SetAnchoredPosition({0, at.y});
      }
      tournamentMenuButton->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
      tournamentNextRoundButton->SetActive(false);
      // The prize is gold: its coin comes back beside it.
      tournamentCoinImage->transform()->GetChild(0)->gameObject()->SetActive(true);
      SetFitted(tournamentCoinText, GoldText::Fit(finalPrize, 13), 62);
      tournamentCaption->text = "TOURNAMENT PRIZE";
      tournamentTitle->text = "CHAMPION!";
      // This event goes out after a loss and after the final, but not after winning an earlier
      // round.
      Event("user_bet", "bet", std::to_string(Data::PlayerBet));
      ConfettiParticles->Play();
    }
  }
  SetFitted(playerBetText, GoldText::Fit(Data::PlayerBet, 9), 30);
  CheckReview();
}
