#include "flow/GameScenes.h"

#include "bots/BotTemplate.h"
#include "cards/CardArt.h"
#include "cards/CardTemplate.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "flow/ButtonController.h"
#include "menu/MainMenuScene.h"
#include "profile/GameSpeed.h"
#include "profile/LoadNextScene.h"
#include "table/PileArt.h"
#include "table/PlayScene.h"
#include "table/TableArt.h"

void RegisterGameScenes(engine::World& world) {
  RegisterCardDesigns(world.resources());
  CardTemplate::Register(world.resources());
  BotTemplate::Register(world.resources());
  TableArt::Register(world.resources());
  PileArt::Register(world.resources());
  // Each scene makes its own sides of the button handler; the handler itself goes on them.
  // The table's game time runs at the game speed; every other scene's (the menu's league clocks
  // among them) at the normal speed.
  world.RegisterScene(MainSceneName, [](engine::World& w) {
    GameSpeed::Apply(w, false);
    BuildMainMenuScene(w);
    AttachButtonController();
  });
  world.RegisterScene(PlaySceneName, [](engine::World& w) {
    GameSpeed::Apply(w, true);
    BuildPlayScene(w);
    AttachButtonController();
  });
  world.RegisterScene(EmptySceneName, [](engine::World& w) {
    GameSpeed::Apply(w, false);
    EnsureSceneServices(w);
    w.CreateObject("LoadNextScene")->AddComponent<LoadNextScene>();
  });
}
