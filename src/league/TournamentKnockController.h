#pragma once
// The tournament's own switch between knock games and spread games, on the
// join page: its object's first child is the knock button, its second the
// spread button. The choice holds for the whole tournament (stored with it)
// and is restored whenever the panel opens. One per scene (Instance); a
// second one removes itself.

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"

class TournamentKnockController : public engine::Component {
 public:
  static inline TournamentKnockController* Instance = nullptr;

  engine::SpritePtr knockActive, knockDeactive, noKnockActive, noKnockDeactive;

  void Awake() override;
  void OnDestroy() override;

  void TournamentKnockActive();
  void TournamentKnockPassive();
  // Shows the mode in force on the two buttons.
  void SetTournamentButtonImage();

 private:
  void Choose(bool knock);

  static inline const bool _resetRegistered =
      engine::StaticState::Register("TournamentKnockController", [] { Instance = nullptr; });
};
