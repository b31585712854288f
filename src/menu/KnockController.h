#pragma once
// The menu's switch between the two game modes: knock mode (a seat may knock
// with a low hand) and spread mode (a round ends only with an empty hand).
// Its object's first child is the knock-mode button and its second the
// spread-mode button; the league screen has a copy of each. Choosing a mode
// plays "knockbutton", stores it for this run (not saved), shakes the chosen
// pair and shows which one is on.

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/StaticState.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
}

class KnockController : public engine::Component {
 public:
  static inline KnockController* Instance = nullptr;

  static constexpr float ShakeSeconds = 0.4f;

  engine::GameObject* knockButtonLeague = nullptr;
  engine::GameObject* noKnockButtonLeague = nullptr;
  engine::Tween tw1, tw2, tw3, tw4;
  engine::SpritePtr knockActive, knockPassive, noKnockActive, noKnockPassive;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void KnockActive();
  void KnockPassive();
  // Shows the current mode on the buttons, without sound or shake.
  void SetButtonImage();

 private:
  void MakeShakes();
  engine::GameObject* KnockButton() const;
  engine::GameObject* SpreadButton() const;

  static inline const bool _resetRegistered =
      engine::StaticState::Register("KnockController", [] { Instance = nullptr; });
};
