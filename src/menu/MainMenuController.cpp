/*
 * Starts the menu up and turns slider positions into bets and the texts that show them. Awake
 * settles which instance stays, and Start then fills the screen from the static record in Data.
 * SetBet and SetTournamentBet write the chosen bet back to Data and the matching texts to the
 * labels, each of which may be unset.
 */
#include "menu/MainMenuController.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Widgets.h"
#include "menu/CanvasController.h"
#include "menu/Settings.h"
#include "profile/Data.h"
#include "profile/Economy.h"
#include "services/FirebaseController.h"
#include "table/TableButtonHandler.h"
#include "ui/LogoAnimation.h"

using namespace engine;

void MainMenuController::Awake() {
  if (Instance && IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void MainMenuController::OnDestroy() {
  // A duplicate turned away in Awake ends up here too and must not clear the pointer to the one
  // that stays.
  if (Instance == this) Instance = nullptr;
}

void MainMenuController::Start() {
  Data::IsLeague = 0;
  if (Data::Instance && Data::MaleAvatars.empty() && Data::FemaleAvatars.empty()) Data::Instance->LoadAvatarSprites();
  if (Settings::Instance) Settings::Instance->LoadUserAvatars();
  if (canvasCont) {
    canvasCont->SetPlayerName();
    canvasCont->SetAvatar(false);
  }
  Screen::SetFullScreen(false);
  if (canvasCont && canvasCont->logoAnimation) canvasCont->logoAnimation->StartLoop();
  // Set without notifying, because the listeners the scene adds ignore the new value and call
  // ToggleSound or ToggleAutohint.
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(Data::Sound);
  if (autohintToggle) autohintToggle->SetIsOnWithoutNotify(Data::Autohint);
}

std::string MainMenuController::NumberText(float value) {
  // NaN, infinity, fractions and magnitudes from ten million up take the seven-digit format below.
  if (std::isfinite(value) && std::fabs(value) < 1e7f && value == std::trunc(value))
    return std::to_string(static_cast<int64_t>(value));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

void MainMenuController::SetBet(float hold) {
  std::string text = NumberText(hold);
  if (bet) bet->text = text;
  if (leagueBet) leagueBet->text = text;
  // The fraction is cut, so 250.9 stores 250; a non-finite value has no valid integer cast and
  // stores 0.
  Data::Bet = std::isfinite(hold) ? static_cast<int64_t>(hold) : 0;
}

int64_t MainMenuController::HundredFloor(int64_t number) {
  int64_t hundreds = number / 100;
  // For -250 the division gives -2, lowered to -3, so the result is -300.
  if (number < 0 && number % 100 != 0) --hundreds;  // rounded down, also below zero
  return hundreds * 100;
}

std::string MainMenuController::PrizeText(int64_t prize) {
  int64_t thousands = prize / 1000;
  int64_t hundreds = (prize % 1000) / 100;
  std::string out = std::to_string(thousands);
  if (hundreds != 0) out += "." + std::to_string(hundreds);
  return out + "K";
}

void MainMenuController::SetTournamentBet(float hold) {
  int choice = static_cast<int>(hold);
  if (!Data::IsTournament) {
    int64_t base = Economy::TournamentBaseBet;
    if (Data::PlayerBet > Economy::TournamentBaseUpTo)
      base = HundredFloor(Data::PlayerBet / Economy::TournamentBaseShare);
    // With a base of 500, choices 1, 2 and 3 store 500, 1000 and 2000.
    Data::TournamentBet = choice == 1 ? base : choice == 2 ? 2 * base : 4 * base;
    const int64_t shown[3] = {base, 2 * base, 4 * base};
    for (size_t i = 0; i < 3; ++i)
      if (tournamentBetTexts[i]) tournamentBetTexts[i]->text = std::to_string(shown[i]);
    if (tournamentBetReward) tournamentBetReward->text = PrizeText(Economy::TournamentPrizeOf(Data::TournamentBet));
  }
  const Color light = Color::Rgb(237, 125, 249), dark = Color::Rgb(106, 31, 155);
  // Highlights add up: choice 1 lights neither, 2 the first, 3 both.
  const bool highlighted[2] = {choice == 2 || choice == 3, choice == 3};
  for (size_t i = 0; i < 2; ++i) {
    if (imageList[i]) imageList[i]->sprite = spriteList[highlighted[i] ? 1 : 0];
    if (selectorLabels[i]) selectorLabels[i]->color = highlighted[i] ? light : dark;
  }
}

void MainMenuController::PlayGame() {
  Data::SetDB();
  FirebaseController::Event("start_play_game_first_time");
  if (TableButtonHandler::Instance) TableButtonHandler::Instance->PlayScene();
}
