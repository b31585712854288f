/*
 * Maps each TableButton value to its button in the running scene and to the handler call that can
 * stand in for a press. Find looks the button up through the scene's singletons, and PressPoint
 * builds on Find and adds the touch checks. Invoke leaves the buttons aside and calls the hand,
 * the round or the button handler directly. Nothing is kept between calls, so each answer holds
 * only for the moment it was asked.
 */
#include "table/TableButtons.h"

#include "engine/GameObject.h"
#include "engine/Selectable.h"
#include "engine/Ui.h"
#include "engine/Widget.h"
#include "engine/World.h"
#include "table/CanvasControllerInGame.h"
#include "table/HandController.h"
#include "table/MainController.h"
#include "table/RoundController.h"
#include "table/TableButtonHandler.h"

namespace {

engine::Button* FindButtonIn(engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
    if (b->gameObject()->name == name) return b;
  return nullptr;
}

// A tournament round ends on its own screen, with MENU after a win (the
// final's too) and GIVE UP after a loss; its way out on show, if any.
engine::GameObject* TournamentWayOut(const CanvasControllerInGame& canvas) {
  for (engine::GameObject* way : {canvas.tournamentMenuButton, canvas.tournamentExitButton})
    if (way && way->activeSelf()) return way;
  return nullptr;
}

}  // namespace

engine::Button* TableButtons::Find(engine::World& world, TableButton button) {
  // Answered before the canvas is needed: the hint panel is found by its name in the world.
  if (button == TableButton::CloseHintPanel)
    return FindButtonIn(world.Find(MainController::FirstAutoHintPanelName), "OkButton");
  CanvasControllerInGame* canvas = CanvasControllerInGame::Instance;
  if (!canvas) return nullptr;
  switch (button) {
    case TableButton::Spread: return canvas->spreadButton;
    case TableButton::Knock: return canvas->knockerButton;
    case TableButton::Continue: return canvas->gameEndContinueButton;
    case TableButton::PlayAgain: return canvas->resultPlayButton;
    case TableButton::Menu:
      // The room screen's MENU stays hidden behind a tournament round's screen.
      if (engine::GameObject* way = TournamentWayOut(*canvas)) return way->GetComponent<engine::Button>();
      return canvas->resultMenuButton;
    // Handled above; named here so that the switch covers the whole enum.
    case TableButton::CloseHintPanel: break;
  }
  return nullptr;
}

bool TableButtons::TournamentResultShown(engine::World& /*world*/) {
  CanvasControllerInGame* canvas = CanvasControllerInGame::Instance;
  return canvas && TournamentWayOut(*canvas);
}

std::optional<engine::Vector2> TableButtons::PressPoint(engine::World& world, TableButton button) {
  engine::Button* b = Find(world, button);
  if (!b || !b->IsInteractable()) return std::nullopt;
  // The centre is the only point tried, so a button covered there yields none even if its edge is
  // free.
  const engine::Vector2 point = b->widget()->CanvasCenter();
  // Only when a touch there really reaches this button.
  if (world.ui().PressTargetAt(world, point) != b) return std::nullopt;
  return point;
}

// Does not ask whether the button is shown or interactable; a missing singleton makes the call do
// nothing.
void TableButtons::Invoke(engine::World& world, TableButton button) {
  switch (button) {
    case TableButton::Spread:
      if (HandController::Instance) HandController::Instance->SpreadTable();
      break;
    case TableButton::Knock:
      if (RoundController::Instance) RoundController::Instance->EndRound();
      break;
    case TableButton::Continue:
      if (RoundController::Instance) RoundController::Instance->ShowResult();
      break;
    case TableButton::CloseHintPanel:
      if (TableButtonHandler::Instance)
        TableButtonHandler::Instance->ClosePanel(world.Find(MainController::FirstAutoHintPanelName));
      break;
    case TableButton::PlayAgain:
      if (TableButtonHandler::Instance) TableButtonHandler::Instance->PlayScene();
      break;
    // One handler serves whichever button Find picks for Menu.
    case TableButton::Menu:
      if (TableButtonHandler::Instance) TableButtonHandler::Instance->MainScene();
      break;
  }
}
