/*
 * Passes the desk's draws and stacks on to the shared table, and keeps Instance on the component
 * that woke last.
 */
#include "bench/AIDeskCardsController.h"

namespace AI {

void AIDeskCardsController::Awake() { Instance = this; }

void AIDeskCardsController::OnDestroy() {
  // A newer component may already hold Instance.
  if (Instance == this) Instance = nullptr;
}

Card* AIDeskCardsController::GetCard() { return AI::Table().DrawDesk(); }

void AIDeskCardsController::GetCards(const std::vector<Card*>& cards) { AI::Table().StackDesk(cards); }

void AIDeskCardsController::ReDealCards(const std::vector<Card*>& cards) { AI::Table().RestackDesk(cards); }

}  // namespace AI
