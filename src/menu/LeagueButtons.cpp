/*
 * Starts league games, slides the league panel in and out and passes on the result panel's
 * buttons. Opening and closing both find the panel's parts by child index, lift the scroll view's
 * limits and then move the list with a tween sequence. Wire() puts these functions into static
 * hooks of the menu, the video service and the league classes, which is how those reach the code
 * here.
 */
#include "menu/LeagueButtons.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "league/CountdownManager.h"
#include "league/LeagueLayout.h"
#include "league/LeagueLeaderboard.h"
#include "league/LeagueSeason.h"
#include "league/LeagueStatusPopupController.h"
#include "menu/CanvasController.h"
#include "menu/MenuButtonHandler.h"
#include "menu/ObjectManager.h"
#include "profile/Data.h"
#include "services/AdMost.h"
#include "services/FirebaseController.h"
#include "services/SoundManager.h"
#include "table/TableButtonHandler.h"

using namespace engine;

namespace {

// Gives null for a null parent or an index past the end, so PartsOf can chain lookups without
// checking each step.
Transform* Child(Transform* t, int index) { return t && index < t->childCount() ? t->GetChild(index) : nullptr; }

// Without a menu button handler the panel is activated and shown directly, and a null panel is
// then ignored.
void OpenCenter(GameObject* panel) {
  if (MenuButtonHandler::Instance) {
    MenuButtonHandler::Instance->OpenCenterPanel(panel);
  } else if (panel) {
    panel->SetActive(true);
    if (auto* group = panel->GetComponent<PanelGroup>()) group->Show();
  }
}

// The panel's parts the slide moves: the list content, its scroll view and the header.
struct LeagueParts {
  Transform* list = nullptr;
  ScrollView* scroll = nullptr;
  Transform* header = nullptr;
};

// Relies on the order in which the panel was built: child 1 is the list area, whose first child is
// the list, and child 2 is the header. A part that is absent comes back null, but the panel itself
// must exist.
LeagueParts PartsOf(GameObject* panel) {
  LeagueParts p;
  Transform* area = Child(panel->transform(), 1);
  p.list = Child(area, 0);
  p.scroll = area ? area->gameObject()->GetComponent<ScrollView>() : nullptr;
  p.header = Child(panel->transform(), 2);
  return p;
}

}  // namespace

void LeagueButtons::PlayLeague() {
  // With no hearts the call ends here, before Data::IsLeague is set, so no league game is marked
  // as begun.
  if (Data::LeagueHearts <= 0) {
    World* world = MenuButtonHandler::Instance ? MenuButtonHandler::Instance->world() : nullptr;
    GameObject* tryAgain = world ? world->Find(TryAgainPanelName) : nullptr;
    if (tryAgain)
      OpenCenter(tryAgain);
    else
      Log::Warning(std::string("No \"") + TryAgainPanelName + "\" panel in this scene");
    FirebaseController::Event("play_league_fail", "league_hearts", "0");
    return;
  }
  // Set before PlayScene, so the table is already marked as a league game when its scene is
  // started.
  Data::IsLeague = 1;
  if (TableButtonHandler::Instance) TableButtonHandler::Instance->PlayScene();
  FirebaseController::Event("play_league", "league_hearts", std::to_string(Data::LeagueHearts));
}

void LeagueButtons::OpenLeaguePanel(GameObject* panel) {
  if (!panel) return;
  SoundManager::Play("button");
  panel->SetActive(true);
  auto* widget = panel->GetComponent<Widget>();
  // A panel without a Widget is measured as the whole canvas.
  const Vector2 size = widget ? widget->RectSize() : Canvas::size();
  const LeagueParts parts = PartsOf(panel);
  if (!parts.list || !parts.header) return;
  // The list starts outside its normal scroll range, where elastic limits would pull against the
  // tween. They come back in the callback at the end of the slide.
  if (parts.scroll) parts.scroll->movementType = ScrollView::MovementType::Unrestricted;

  // The rows as the standings stand now (the season may have moved since the menu opened).
  int rank = 0;
  if (auto* board = panel->GetComponent<LeagueLeaderboard>()) {
    // Sorting comes first, because PlayerRow must give the row in the current standings. Without a
    // leaderboard the rank stays 0.
    board->SortLeaderboard();
    board->setLeaguePrizes();
    rank = board->PlayerRow();
  }
  const float target = LeagueLayout::ScrollTarget(size, rank, Data::LeagueSize);
  const float seconds = LeagueLayout::ScrollSeconds(rank);

  Transform* list = parts.list;
  Transform* header = parts.header;
  ScrollView* scroll = parts.scroll;
  World& world = *panel->world();
  // Ends slides left from an earlier open or close, which would otherwise keep writing the
  // positions set below.
  world.tweens().KillTweensOf(list);
  world.tweens().KillTweensOf(header);
  // On a panel 1920 high the list starts at y -960, while the header starts in the middle at scale
  // 0.
  list->SetLocalPosition({list->localPosition().x, -0.5f * size.y, 0});
  header->SetLocalPosition({0, 0, 0});
  header->SetLocalScale({0, 0, 0});
  if (auto* group = panel->GetComponent<PanelGroup>()) group->Show();
  Sequence s = MakeSequence(world);
  // The header rises and grows together in 0.2 seconds, to y 672 on a panel 1920 high. The list
  // begins to move only after that.
  s.Append(DoLocalMoveY(header, 0.35f * size.y, 0.2f).SetEase(Ease::Linear));
  s.Join(DoScale(header, 1.0f, 0.2f).SetEase(Ease::Linear));
  s.Append(DoLocalMoveY(list, target, seconds).SetEase(Ease::Linear));
  s.AppendCallback([scroll] {
    if (scroll) scroll->movementType = ScrollView::MovementType::Elastic;
  });
  s.SetOwner(panel);
}

void LeagueButtons::CloseLeaguePanel(GameObject* panel) {
  if (!panel) return;
  SoundManager::Play("button");
  auto* widget = panel->GetComponent<Widget>();
  const float height = (widget ? widget->RectSize() : Canvas::size()).y;
  auto* group = panel->GetComponent<PanelGroup>();
  // With the flag at 0 the panel hides at once. Otherwise it stays visible during the slide, and
  // the callback at the end hides it.
  if (Data::isLeagueRewardClaimed == 0 && group) group->Hide();
  Log::Info("isLeagueRewardClaimed: " + std::to_string(Data::isLeagueRewardClaimed));
  const LeagueParts parts = PartsOf(panel);
  if (!parts.list || !parts.header) return;
  if (parts.scroll) parts.scroll->movementType = ScrollView::MovementType::Unrestricted;
  Transform* list = parts.list;
  Transform* header = parts.header;
  World& world = *panel->world();
  world.tweens().KillTweensOf(list);
  // The time grows with how far the list is scrolled: at y 3840 on a panel 1920 high it is 3840 /
  // 30720 + 0.5 = 0.625 seconds. The floor keeps it positive when the list lies far below.
  const float seconds = std::max(0.1f, list->localPosition().y / (16 * height) + 0.5f);
  Sequence s = MakeSequence(world);
  s.Append(DoLocalMoveY(list, -0.5f * height, seconds).SetEase(Ease::InOutBack, 1));
  // The panel is switched off only after the slide, and the header goes back to scale 0, as it was
  // when built.
  s.AppendCallback([panel, group, header] {
    if (group) group->Hide();
    panel->SetActive(false);
    header->SetLocalPosition({0, 0, 0});
    header->SetLocalScale({0, 0, 0});
  });
}

void LeagueButtons::AddHeart(int heart) { CountdownManager::AddHeart(heart); }

// With the menu's reward show the prize flies into the counter; the league
// settles the season either way.
void LeagueButtons::onClaimButtonPressed() {
  if (ObjectManager* show = ObjectManager::Instance) {
    show->onClaimButtonPressed();  // the prize flies into the counter
    return;
  }
  // The season is settled whether or not there is a canvas; the canvas only shows the gold won.
  const int prize = LeagueSeason::ClaimWithoutAnimation();
  if (CanvasController::Instance) CanvasController::Instance->ShowGoldChange(prize);
}

void LeagueButtons::onOkButtonPressed() { LeagueSeason::DismissWithoutAnimation(); }

// Each hook is a plain assignment, so calling this again only sets the same functions once more.
void LeagueButtons::Wire() {
  MenuButtonHandler::PlayLeague = &LeagueButtons::PlayLeague;
  AdMost::AddHeart = [] { AddHeart(1); };
  CountdownManager::OpenCenterPanel = &OpenCenter;
  LeagueStatusPopupController::OpenCenterPanel = &OpenCenter;
  // The menu counts as busy while the reward show is playing or blocks input. Without a show it is
  // not busy.
  LeagueStatusPopupController::MenuBusy = [] {
    const ObjectManager* show = ObjectManager::Instance;
    return show && (show->Playing() > 0 || show->InputBlocked());
  };
  CountdownManager::ClaimPressed = [] { onClaimButtonPressed(); };
  CountdownManager::OkPressed = [] { onOkButtonPressed(); };
  // The leaderboard is looked up when the prizes change, so the hook may be set before one exists.
  CountdownManager::OnPrizesChanged = [] {
    if (LeagueLeaderboard::Instance) LeagueLeaderboard::Instance->setLeaguePrizes();
  };
}
