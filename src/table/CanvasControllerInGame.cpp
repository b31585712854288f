#include "table/CanvasControllerInGame.h"

#include "engine/World.h"

// Placeholder bodies so the table links while the overlay is being built.
CanvasControllerInGame* CanvasControllerInGame::Build(engine::World& world) {
  auto* c = world.CreateObject("CanvasInGame")->AddComponent<CanvasControllerInGame>();
  Instance = c;
  return c;
}
void CanvasControllerInGame::SetCanvas() {}
void CanvasControllerInGame::SetRoomImage() {}
void CanvasControllerInGame::SetBotNames() {}
void CanvasControllerInGame::SetSumHand() {}
void CanvasControllerInGame::SetSumHands(int, int, int, int) {}
void CanvasControllerInGame::CanvasKnockActive(bool) {}
void CanvasControllerInGame::SetActiveAvatar(int) {}
void CanvasControllerInGame::SetSpread(bool) {}
void CanvasControllerInGame::SetKnocker(bool) {}
void CanvasControllerInGame::SetRemainCard(int) {}
void CanvasControllerInGame::EnableSortButton() {}
void CanvasControllerInGame::DisAbleButtons() {}
void CanvasControllerInGame::EnableButtons() {}
void CanvasControllerInGame::RoundEnd_2(bool) {}
void CanvasControllerInGame::RoundEnd(const std::array<int, 3>&) {}
void CanvasControllerInGame::TournamentRoundEnd(const std::array<int, 3>&) {}
