/*
 * Switches the tournament between knock and spread games. Both button handlers go through Choose,
 * which sets the mode, stores it and redraws the buttons.
 */
#include "league/TournamentKnockController.h"

#include "engine/GameObject.h"
#include "engine/KeyValueStore.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "profile/StoreKeys.h"
#include "services/SoundManager.h"

using namespace engine;

void TournamentKnockController::Awake() {
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
}

void TournamentKnockController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TournamentKnockController::Choose(bool knock) {
  SoundManager::Play("knockbutton");
  // Knock, Type and TournamentKnock describe one choice and must change together; the redraw comes
  // last because it reads Knock.
  Data::Knock = knock;
  Data::Type = knock ? GameType::Knock : GameType::Spread;
  Data::TournamentKnock = knock ? 1 : 0;
  if (world()) world()->store().SetInt(StoreKeys::TournamentKnock, Data::TournamentKnock);
  SetTournamentButtonImage();
}

void TournamentKnockController::TournamentKnockActive() { Choose(true); }
void TournamentKnockController::TournamentKnockPassive() { Choose(false); }

void TournamentKnockController::SetTournamentButtonImage() {
  Transform* t = transform();
  auto show = [t](int child, const SpritePtr& sprite) {
    // A child that is absent or has no image is skipped, so the other button still updates.
    if (t->childCount() <= child) return;
    if (auto* image = t->GetChild(child)->gameObject()->GetComponent<UiImage>()) image->sprite = sprite;
  };
  show(0, Data::Knock ? knockActive : knockDeactive);
  show(1, Data::Knock ? noKnockDeactive : noKnockActive);
}
