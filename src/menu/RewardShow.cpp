#include "menu/RewardShow.h"

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/CanvasController.h"
#include "menu/MenuWidgets.h"
#include "menu/ObjectManager.h"
#include "menu/RewardArt.h"
#include "menu/SafeArea.h"
#include "table/IconArt.h"

using namespace engine;

namespace mainmenu {

namespace {
// The top bar's height below the safe area's top, left bright by the darkening.
constexpr float TopBarDepth = 280;
// Where coins and orbs appear: above the middle, over the room's picture.
constexpr Vector2 SpawnAt{0, 180};
}  // namespace

ObjectManager* BuildRewardShow(World& w, Transform* menuCanvas, CanvasController* canvas) {
  if (!menuCanvas->gameObject()->GetComponent<PanelGroup>()) menuCanvas->gameObject()->AddComponent<PanelGroup>();

  GameObject* root = w.CreateObject("RewardCanvas");
  root->AddComponent<Canvas>()->sortingOrder = RewardCanvasSortingOrder;
  GameObject* safe = Stretch(w, root->transform(), "SafeArea");
  safe->AddComponent<SafeArea>();
  GameObject* dark = Stretch(w, safe->transform(), "Darkening");
  auto* darkRect = dark->GetComponent<Widget>();
  darkRect->size = {0, -TopBarDepth};
  darkRect->SetAnchoredPosition({0, -TopBarDepth / 2});
  auto* darkImage = dark->AddComponent<UiImage>();
  darkImage->sprite = RewardArt::Darkening();
  darkImage->color = Color::Rgb(255, 255, 255, 0);
  dark->SetActive(false);

  // The spawn point sits on the canvas itself (centre anchors all the way), so its
  // world position is its place on the canvas, as the floating gold text reads it.
  GameObject* spawn = Node(w, root->transform(), "SpawnPoint", {10, 10}, SpawnAt);

  Transform* bar = menuCanvas->Find("SafeArea") ? menuCanvas->Find("SafeArea")->Find("TopBar") : nullptr;
  Transform* coin = bar ? bar->Find("Coin") : nullptr;
  GameObject* host = coin ? coin->gameObject() : Node(w, menuCanvas, "GoldTarget", {90, 90}, {0, 800});
  auto* manager = host->AddComponent<ObjectManager>();
  manager->SpawnPoint = spawn->transform();
  manager->CounterText = canvas->playerBet;
  manager->_levelbarfill = canvas->_levelProgressFill;
  manager->levelText = canvas->level;
  manager->animationDarkening = darkImage;
  manager->coinImage = IconArt::Get("Coin");
  manager->xpImage = RewardArt::Orb();
  return manager;
}

}  // namespace mainmenu
