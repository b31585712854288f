/*
 * Gives buttons one component to call and forwards each press to the code that handles it. Calls
 * go to the table, menu and tournament handlers on the same object, or to static functions that
 * need no handler. Awake finds or adds those three handlers, so the methods that forward through
 * them may be called only after it has run on the instance that became Instance. The functions at
 * the end attach the component to the object that holds the table handler.
 */
#include "flow/ButtonController.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "menu/LeagueButtons.h"
#include "menu/MenuButtonHandler.h"
#include "menu/TournamentButtonHandler.h"
#include "profile/Data.h"
#include "services/AdMost.h"
#include "table/PlayScene.h"
#include "table/ScenePanels.h"

void ButtonController::Awake() {
  // A second controller bows out before it looks up handlers or replaces the callbacks below, so
  // the live one keeps its role.
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
  // Looked up before adding, because the makers at the end attach this component to an object that
  // already has a TableButtonHandler; adding blindly would give it two. The other two handlers
  // follow the same pattern.
  _table = gameObject()->GetComponent<TableButtonHandler>();
  if (!_table) _table = gameObject()->AddComponent<TableButtonHandler>();
  _menu = gameObject()->GetComponent<MenuButtonHandler>();
  if (!_menu) _menu = gameObject()->AddComponent<MenuButtonHandler>();
  _tournament = gameObject()->GetComponent<TournamentButtonHandler>();
  if (!_tournament) _tournament = gameObject()->AddComponent<TournamentButtonHandler>();
  // A tournament video pays with another try of the round.
  AdMost::PlayTournament = [] {
    // The callback is static and can outlive this object. It captures nothing and asks for
    // Instance when called, so once OnDestroy has cleared that, it does nothing.
    if (Instance) Instance->PlayTournament();
  };
  // Goes straight to FloatingWarning, so it doesn't depend on a live controller.
  Data::TellSaveFailed = [] { FloatingWarning::TellPlayer(Data::SaveFailedWarning); };
}

void ButtonController::Start() {
  // World calls Start in a later pass than Awake, so objects the scene builder makes after this
  // one exist by then. The check keeps a rejected duplicate from doing this too.
  if (Instance == this) FloatingWarning::TellKept();
}

void ButtonController::OnDestroy() {
  // A duplicate is destroyed as well, and without the check it would clear the pointer to the
  // controller still in use.
  if (Instance == this) Instance = nullptr;
}

// ---------------------------------------------------------------- scenes

void ButtonController::PlayScene() { _table->PlayScene(); }
void ButtonController::MainScene() { _table->MainScene(); }
void ButtonController::ExitPopup() { _table->ExitPopup(); }
void ButtonController::LeaveTournament() { _table->LeaveTournament(); }
void ButtonController::LoadSceneWithIntermediate(const std::string& sceneName) {
  _table->LoadSceneWithIntermediate(sceneName);
}
// Called on the class, with the world passed in, so it needs no _table.
void ButtonController::QuitDuringGame(engine::World& world) { TableButtonHandler::QuitDuringGame(world); }

// ---------------------------------------------------------------- messages

void ButtonController::setWarnText(const std::string& warnText) { FloatingWarning::Say(warnText); }

void ButtonController::setGoldTextInPosition(const std::string& warnText, float position_x, float position_y,
                                             float position_z) {
  // With no FloatingWarning alive the message is dropped here, whereas setWarnText leaves that
  // case to Say.
  if (FloatingWarning::Instance) FloatingWarning::Instance->ShowAt(warnText, position_x, position_y, position_z);
}

// ---------------------------------------------------------------- panels

void ButtonController::OpenPanel(engine::GameObject* panel) { _table->OpenPanel(panel); }
void ButtonController::ClosePanel(engine::GameObject* panel) { _table->ClosePanel(panel); }
// Goes to the menu handler, unlike its neighbours, because OpenCenterPanel does too and the pair
// has to stay with one handler.
void ButtonController::CloseCenterPanel(engine::GameObject* panel) { _menu->CloseCenterPanel(panel); }
void ButtonController::autoHintTurnOffButton() { _table->autoHintTurnOffButton(); }
// This and DisableCvs call ScenePanels directly, without any of the three handlers.
void ButtonController::EnableCvs(engine::GameObject* panel) { ScenePanels::Show(panel); }
void ButtonController::DisableCvs(engine::GameObject* panel) { ScenePanels::Hide(panel); }

// ---------------------------------------------------------------- table buttons

void ButtonController::DrawDeskCard() { _table->DrawDeskCard(); }
void ButtonController::DrawDiscardCard() { _table->DrawDiscardCard(); }
void ButtonController::DrawCard(Card* card) { _table->DrawCard(card); }
void ButtonController::ChangeSort() { _table->ChangeSort(); }
void ButtonController::ChangeSort(bool toggleIsOn) { _table->ChangeSort(toggleIsOn); }

// ---------------------------------------------------------------- menu

void ButtonController::OpenCenterPanel(engine::GameObject* panel) { _menu->OpenCenterPanel(panel); }
// The league calls are static, so this one and the three after it work without _menu.
void ButtonController::PlayLeague() { LeagueButtons::PlayLeague(); }
void ButtonController::OpenLeaguePanel(engine::GameObject* panel) { LeagueButtons::OpenLeaguePanel(panel); }
void ButtonController::CloseLeaguePanel(engine::GameObject* panel) { LeagueButtons::CloseLeaguePanel(panel); }
void ButtonController::AddHeart(int heart) { LeagueButtons::AddHeart(heart); }
void ButtonController::PlayLeagueOrScene() { _menu->PlayLeagueOrScene(); }
void ButtonController::SetLeagueOrScene(const std::string& leagueOrScene) { _menu->SetLeagueOrScene(leagueOrScene); }
void ButtonController::ShowHowManyWinsLeftToLevelUp() { _menu->ShowHowManyWinsLeftToLevelUp(); }
void ButtonController::OpenEarnPanel(engine::GameObject* panel) { _menu->OpenEarnPanel(panel); }
void ButtonController::EarnGold() { _menu->EarnGold(); }
void ButtonController::EnableWatchButton() { _menu->EnableWatchButton(); }
void ButtonController::LoadPlaySet(engine::Slider* slider) { _menu->LoadPlaySet(slider); }
void ButtonController::onSoundButtonPressed(engine::GameObject* soundButton) {
  _menu->onSoundButtonPressed(soundButton);
}
void ButtonController::ToggleSound() { _menu->ToggleSound(); }
void ButtonController::ToggleAutohint() { _menu->ToggleAutohint(); }
void ButtonController::MoveToggle(engine::GameObject* other) { _menu->MoveToggle(other); }
void ButtonController::Save(engine::GameObject* panel) { _menu->Save(panel); }
// Static in MenuButtonHandler, as is its counterpart below, so neither touches the handler
// instance.
void ButtonController::EnableFingerTrack(engine::GameObject* panel) { MenuButtonHandler::EnableFingerTrack(panel); }
void ButtonController::DisableFingerTrack(engine::GameObject* panel) { MenuButtonHandler::DisableFingerTrack(panel); }
// Belongs to the table handler although it stands among the menu calls.
void ButtonController::NextRound() { _table->NextRound(); }

// ---------------------------------------------------------------- tournament

void ButtonController::OpenTournamentPanel(engine::GameObject* panel) { _tournament->OpenTournamentPanel(panel); }
void ButtonController::CloseTournamentPanel(engine::GameObject* panel) { _tournament->CloseTournamentPanel(panel); }
void ButtonController::OnJoinButtonPressed(engine::GameObject* Tournamentpanel) {
  _tournament->OnJoinButtonPressed(Tournamentpanel);
}
void ButtonController::SetJoinPanelInTournament(engine::GameObject* SliderPanel) {
  _tournament->SetJoinPanelInTournament(SliderPanel);
}
void ButtonController::SetJoinPanelBack(engine::GameObject* SliderPanel) { _tournament->SetJoinPanelBack(SliderPanel); }
// Runs on the table handler, not on _tournament. The callback set in Awake ends up here as well,
// so a change affects both the button and the video reward.
void ButtonController::PlayTournament() { _table->PlayTournament(); }
void ButtonController::ShowRewardedVideo(engine::GameObject* WatchAddandContinueButton) {
  _table->ShowRewardedVideo(WatchAddandContinueButton);
}

// ---------------------------------------------------------------- making it

namespace {

// Shared by both makers. A null object gives null instead of a controller.
ButtonController* AttachTo(engine::GameObject* handlers) {
  if (!handlers) return nullptr;
  auto* buttons = handlers->AddComponent<ButtonController>();
  // Without a FloatingWarning, WarningText keeps whatever value it was created with.
  if (FloatingWarning::Instance) buttons->WarningText = FloatingWarning::Instance->text;
  return buttons;
}

}  // namespace

// The table handler is made first because its object is the one the controller is added to. Its
// result is dereferenced at once, so it must not be null; the null check in AttachTo covers only
// the object.
ButtonController* MakeButtonController(engine::World& world, engine::Transform* warningHolder) {
  return AttachTo(MakeTableButtonHandler(world, warningHolder)->gameObject());
}

// For a scene whose table handler already exists: it reuses that object and creates none, so the
// result is null when there is no handler yet.
ButtonController* AttachButtonController() {
  return TableButtonHandler::Instance ? AttachTo(TableButtonHandler::Instance->gameObject()) : nullptr;
}
