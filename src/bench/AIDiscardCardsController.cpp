/*
 * Publishes the discard pile component through Instance until it is destroyed.
 */
#include "bench/AIDiscardCardsController.h"

namespace AI {

void AIDiscardCardsController::Awake() { Instance = this; }

void AIDiscardCardsController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace AI
