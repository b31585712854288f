/*
 * Keeps the chosen game mode in Data and mirrors it on two pairs of buttons. Awake claims the
 * instance and fills in absent sprites, and Start prepares the shakes. A choice writes Data before
 * it repaints, because SetButtonImage reads the mode back from Data::Knock.
 */
#include "menu/KnockController.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "services/SoundManager.h"

using namespace engine;

namespace {

void Show(GameObject* button, const SpritePtr& sprite) {
  if (!button) return;
  if (auto* image = button->GetComponent<UiImage>()) image->sprite = sprite;
}

// The drawn mode buttons, when the scene gave none.
SpritePtr Default(const SpritePtr& given, const char* path) {
  if (given) return given;
  Resources& resources = Resources::Shared();
  return resources.HasSprite(path) ? resources.LoadSprite(path) : nullptr;
}

// Paused and without auto-kill, the tween waits for its first Restart and can be played again
// after it ends. A null button gives an empty tween.
Tween Shake(GameObject* button) {
  if (!button) return {};
  Tween t = DoShakePosition(button->transform(), KnockController::ShakeSeconds, {10, 10, 10}, 20, 10, true, true);
  t.SetAutoKill(false);
  t.Pause();
  return t;
}

void Restart(Tween& a, Tween& b) {
  for (Tween* t : {&a, &b})
    if (t->IsActive()) t->Restart();
}

}  // namespace

void KnockController::Awake() {
  // While another live controller holds the instance, this one destroys itself; a holder that is
  // no longer live is replaced.
  if (Instance && Instance != this && IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
  knockActive = Default(knockActive, "UI/KnockActive");
  knockPassive = Default(knockPassive, "UI/KnockPassive");
  noKnockActive = Default(noKnockActive, "UI/SpreadActive");
  noKnockPassive = Default(noKnockPassive, "UI/SpreadPassive");
}

void KnockController::Start() { MakeShakes(); }

void KnockController::OnDestroy() {
  // A duplicate that destroyed itself in Awake must not clear the pointer to the one that stays.
  if (Instance == this) Instance = nullptr;
}

GameObject* KnockController::KnockButton() const {
  Transform* t = transform();
  return t && t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

GameObject* KnockController::SpreadButton() const {
  Transform* t = transform();
  return t && t->childCount() > 1 ? t->GetChild(1)->gameObject() : nullptr;
}

// Runs again on each choice, so a button that was null at Start gets its shake once it is there.
void KnockController::MakeShakes() {
  // Made once and kept: each choice restarts its pair.
  if (!tw1.IsActive()) tw1 = Shake(KnockButton());
  if (!tw2.IsActive()) tw2 = Shake(knockButtonLeague);
  if (!tw3.IsActive()) tw3 = Shake(SpreadButton());
  if (!tw4.IsActive()) tw4 = Shake(noKnockButtonLeague);
}

void KnockController::KnockActive() {
  SoundManager::Play("knockbutton");
  Data::Knock = true;
  Data::Type = GameType::Knock;
  MakeShakes();
  Restart(tw1, tw2);
  SetButtonImage();
}

void KnockController::KnockPassive() {
  SoundManager::Play("knockbutton");
  Data::Knock = false;
  Data::Type = GameType::Spread;
  MakeShakes();
  Restart(tw3, tw4);
  SetButtonImage();
}

// The two sprite pairs always swap together: with knock on, the knock buttons are active and the
// spread buttons passive, and the other way round.
void KnockController::SetButtonImage() {
  const bool knock = Data::Knock;
  Show(KnockButton(), knock ? knockActive : knockPassive);
  Show(knockButtonLeague, knock ? knockActive : knockPassive);
  Show(SpreadButton(), knock ? noKnockPassive : noKnockActive);
  Show(noKnockButtonLeague, knock ? noKnockPassive : noKnockActive);
}
