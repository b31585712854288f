/*
 * Opens and closes panels through a PanelGroup, which is added to the panel the first time it is
 * needed, so a scene need not prepare its panels. Open and Close add the sound, the analytics
 * event and the table's input flag around the plain Show and Hide. A null panel is ignored
 * throughout.
 */
#include "table/ScenePanels.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/Widget.h"
#include "engine/World.h"
#include "table/MainController.h"
#include "table/PlayScene.h"
#include "table/TableServices.h"

void ScenePanels::Show(engine::GameObject* panel) {
  if (!panel) return;
  auto* group = panel->GetComponent<engine::PanelGroup>();
  if (!group) group = panel->AddComponent<engine::PanelGroup>();
  group->Show();
}

void ScenePanels::Hide(engine::GameObject* panel) {
  if (!panel) return;
  auto* group = panel->GetComponent<engine::PanelGroup>();
  if (!group) group = panel->AddComponent<engine::PanelGroup>();
  // The object itself stays active; hiding is left to its group.
  group->Hide();
}

void ScenePanels::Open(engine::GameObject* panel) {
  if (!panel) return;
  table::Sound("button");
  // Close does not deactivate a panel, so this matters for one that the scene built inactive.
  panel->SetActive(true);
  Show(panel);
  // The bounce is applied to the first child, so the panel's root keeps its scale.
  if (panel->transform()->childCount() > 0)
    engine::DoPunchScale(panel->transform()->GetChild(0), {0.04f, 0.04f, 0.04f}, 0.3f, 1, 0);
  SetTablePanelOpen(true);
  table::Event("click", "open", panel->name);
  if (panel->world()) engine::Log::Info(panel->world()->activeSceneName());
}

void ScenePanels::Close(engine::GameObject* panel) {
  if (!panel) return;
  table::Event("click", "close", panel->name);
  table::Sound("button");
  Hide(panel);
  SetTablePanelOpen(false);
}

void ScenePanels::SetTablePanelOpen(bool open) {
  MainController* main = MainController::Instance;
  // The scene name is checked so that panels opened elsewhere leave the table's flag alone.
  if (main && main->world() && main->world()->activeSceneName() == PlaySceneName) main->anyPanelIsOpen = open;
}
