/*
 * Moves the tournament panel's strip between its pages and keeps the tournament state in Data in
 * step with what is shown. Opening picks a target page from Data::IsTournament, slides the strip
 * there and stops the rooms behind from tracking the finger; closing slides it away and gives
 * tracking back. Joining checks the gold, records the entry and slides on to round 1. Each slide
 * first stops the scroll view and sets it to Unrestricted, and opening and joining set Elastic
 * again at the end.
 */
#include "menu/TournamentButtonHandler.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "league/TournamentCanvasController.h"
#include "league/TournamentKnockController.h"
#include "menu/CanvasController.h"
#include "menu/MainMenuController.h"
#include "menu/MenuButtonHandler.h"
#include "profile/Data.h"
#include "profile/GameStatistics.h"
#include "profile/TournamentBracket.h"
#include "services/FirebaseController.h"
#include "services/SoundManager.h"
#include "table/ScenePanels.h"
#include "table/TableButtonHandler.h"
#include "ui/FloatingWarning.h"

using namespace engine;

namespace {

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

TournamentCanvasController* Bracket() { return TournamentCanvasController::Instance; }

}  // namespace

void TournamentButtonHandler::Awake() {
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void TournamentButtonHandler::OnDestroy() {
  // A second instance that removed itself in Awake comes through here too, and must not clear the
  // pointer to the one still in use.
  if (Instance == this) Instance = nullptr;
}

// Gives null for a missing panel or too few children, so the results can be passed on to the other
// helpers, which check for null.
GameObject* TournamentButtonHandler::Child(GameObject* panel, int index) {
  if (!panel || panel->transform()->childCount() <= index) return nullptr;
  return panel->transform()->GetChild(index)->gameObject();
}

ScrollView* TournamentButtonHandler::Scroll(GameObject* slider) {
  return slider ? slider->GetComponent<ScrollView>() : nullptr;
}

// The half page brings a page's centre, not its left edge, to the panel's middle: at width 1000,
// page 0 stands at -500 and page 2 at -2500.
float TournamentButtonHandler::PageX(float pageWidth, int page) {
  return -(static_cast<float>(page) + 0.5f) * pageWidth;
}

float TournamentButtonHandler::PageWidth(GameObject* panel) {
  GameObject* frame = Child(panel, FrameChild);
  auto* widget = frame ? frame->GetComponent<Widget>() : nullptr;
  return widget ? widget->RectSize().x : 0;
}

// If the scroll view or the child is missing, the viewport set before stays in place.
void TournamentButtonHandler::SetViewport(GameObject* panel, GameObject* slider, int child) {
  ScrollView* scroll = Scroll(slider);
  GameObject* view = Child(panel, child);
  if (scroll && view) scroll->viewport = view->GetComponent<Widget>();
}

void TournamentButtonHandler::SetRoomsTracking(bool on) {
  GameObject* rooms = world() ? world()->Find("ChipBasedRooms") : nullptr;
  if (on)
    MenuButtonHandler::EnableFingerTrack(rooms);
  else
    MenuButtonHandler::DisableFingerTrack(rooms);
}

void TournamentButtonHandler::SetJoinPanelInTournament(GameObject* SliderPanel) {
  GameObject* page = Child(SliderPanel, 0);
  if (!page) return;
  // The page object itself stays active and keeps its place as the strip's first child, which
  // SetJoinPanelBack relies on to find it again.
  for (Transform* child : page->transform()->children()) child->gameObject()->SetActive(false);
}

void TournamentButtonHandler::SetJoinPanelBack(GameObject* SliderPanel) {
  GameObject* page = Child(SliderPanel, 0);
  if (!page) return;
  for (Transform* child : page->transform()->children()) child->gameObject()->SetActive(true);
}

void TournamentButtonHandler::OpenTournamentPanel(GameObject* panel) {
  if (!panel || !world()) return;
  SoundManager::Play("button");
  panel->SetActive(true);
  const float w = PageWidth(panel);
  GameObject* slider = Child(panel, SliderChild);
  // Marks that the player is in the tournament panel; CloseTournamentPanel clears it.
  TableButtonHandler::FromTournament = true;
  Data::Knock = Data::TournamentKnock == 1;
  Data::Type = Data::Knock ? GameType::Knock : GameType::Spread;

  ScrollView* scroll = Scroll(slider);
  if (scroll) {
    scroll->StopMovement();
    scroll->movementType = ScrollView::MovementType::Unrestricted;
  }
  const bool joined = Data::IsTournament == 1;
  if (TournamentCanvasController* bracket = Bracket()) {
    SetShown(bracket->tournamentJoinButton, !joined);
    SetShown(bracket->tournamentPlayButton, joined);
    bracket->RoundGaugeAnimation();
    // The tiers follow the gold the player has now.
    if (!joined && bracket->tournamentBetSlider && MainMenuController::Instance)
      if (auto* bet = bracket->tournamentBetSlider->GetComponent<Slider>())
        MainMenuController::Instance->SetTournamentBet(bet->value());
  }

  float target = 0;
  float seconds = OpenJoinSeconds;
  if (joined) {
    SetJoinPanelInTournament(slider);
    SetViewport(panel, slider, BracketViewportChild);
    // Round numbers serve as page numbers because page 0 is the join page: round 2 at width 1000
    // goes to -2500.
    target = TournamentBracket::HasRound(Data::TournamentRound) ? PageX(w, Data::TournamentRound) : 0;
    seconds = OpenBracketSeconds;
  } else {
    SetJoinPanelBack(slider);
    SetViewport(panel, slider, JoinViewportChild);
    target = PageX(w, 0);
  }

  if (slider) {
    Transform* s = slider->transform();
    // An earlier slide of this strip, from a close or a join, would otherwise go on writing its x
    // against the new one.
    world()->tweens().KillTweensOf(s);
    Sequence open = MakeSequence(*world());
    // The strip is put at its starting point before the panel is shown, so it is not seen jumping
    // there. At width 1000 with the join page as target, it starts at -500 + 1000 + 100 = 600 and
    // travels 1100 to the left.
    open.AppendCallback([s, panel, target, w] {
      Vector3 at = s->localPosition();
      s->SetLocalPosition({target + w + SlideInFrom, at.y, at.z});
      ScenePanels::Show(panel);
    });
    open.Append(DoLocalMoveX(s, target, seconds).SetEase(Ease::Linear));
    open.AppendCallback([scroll] {
      if (scroll) scroll->movementType = ScrollView::MovementType::Elastic;
    });
    open.SetOwner(panel);
  } else {
    ScenePanels::Show(panel);
  }

  if (TournamentKnockController::Instance) TournamentKnockController::Instance->SetTournamentButtonImage();
  SetRoomsTracking(false);
  FirebaseController::Event("click", "open", panel->name);
}

void TournamentButtonHandler::CloseTournamentPanel(GameObject* panel) {
  if (!panel || !world()) return;
  SoundManager::Play("button");
  GameObject* slider = Child(panel, SliderChild);
  ScrollView* scroll = Scroll(slider);
  if (scroll) {
    scroll->StopMovement();
    scroll->movementType = ScrollView::MovementType::Unrestricted;
  }
  // Runs when the slide ends, or at once when there is no strip. The bracket is looked up at that
  // moment, since it may be gone by the end of the slide.
  auto done = [panel] {
    ScenePanels::Hide(panel);
    panel->SetActive(false);
    if (Bracket()) Bracket()->SetTournamentSliderDefault();
  };
  if (slider) {
    Transform* s = slider->transform();
    world()->tweens().KillTweensOf(s);
    // Measured from where the strip stands now, not from a page's place, so it moves right by the
    // same distance whichever column the player had scrolled to.
    const float away = s->localPosition().x + PageWidth(panel) + SlideInFrom;
    DoLocalMoveX(s, away, CloseSeconds).SetEase(Ease::InOutBack, 1).OnComplete(done);
  } else {
    done();
  }
  // The flag and the finger tracking change back at once, while the panel is still sliding out.
  TableButtonHandler::FromTournament = false;
  SetRoomsTracking(true);
}

void TournamentButtonHandler::OnJoinButtonPressed(GameObject* Tournamentpanel) {
  if (!Tournamentpanel || !world()) return;
  SoundManager::Play("button");
  if (Data::IsTournament == 1) return;  // joined already: the join button is gone
  const float w = PageWidth(Tournamentpanel);
  // Gold equal to the entry is enough; only less is refused, before any state has changed.
  if (Data::PlayerBet < Data::TournamentBet) {
    FloatingWarning::Say("You only have " + std::to_string(Data::PlayerBet) +
                         (Data::PlayerBet == 1 ? " gold" : " golds"));
    FirebaseController::Event("click", "join_tournament", "not_enough_gold");
    return;
  }

  GameObject* slider = Child(Tournamentpanel, SliderChild);
  if (slider) {
    ScrollView* scroll = Scroll(slider);
    if (scroll) {
      scroll->StopMovement();
      scroll->movementType = ScrollView::MovementType::Unrestricted;
    }
    Transform* s = slider->transform();
    world()->tweens().KillTweensOf(s);
    DoLocalMoveX(s, PageX(w, 1), JoinSlideSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([this, Tournamentpanel, slider, scroll] {
          // The join page is emptied only after the slide, so it stays visible while it moves out.
          // The bracket's viewport waits for the same moment.
          SetJoinPanelInTournament(slider);
          SetViewport(Tournamentpanel, slider, BracketViewportChild);
          if (scroll) scroll->movementType = ScrollView::MovementType::Elastic;
        });
  }

  // A tournament always starts at its first round with every continue left.
  if (!Data::HasTournamentBracket()) Data::SetTournamentAvatars();
  Data::TournamentRound = 1;
  Data::tournamentVideoWatched = 0;
  // Set at once rather than when the slide ends, so a second press during the slide stops at the
  // check above and does not enter the player twice.
  Data::IsTournament = 1;
  Data::SetTournamentBet();
  GameStatistics::TournamentEntered(world()->store(), Data::TournamentBet);
  Data::SetDB();
  Log::Info("IsTournament: " + std::to_string(Data::IsTournament));

  // Negative, because the entry is gold going out.
  if (CanvasController::Instance) CanvasController::Instance->ShowGoldChange(-Data::TournamentBet);
  if (TournamentCanvasController* bracket = Bracket()) {
    SetShown(bracket->tournamentJoinButton, false);
    SetShown(bracket->tournamentPlayButton, true);
    bracket->RoundGaugeAnimation();
    bracket->SetTournamentCanvas();
  }
  FirebaseController::Event("click", "join_tournament", "success");
  FirebaseController::Event("tournament_start");
  FirebaseController::Event("tournament_bet", "bet", std::to_string(Data::TournamentBet));
}
