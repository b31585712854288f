#pragma once
// The app's scenes: "Main" (the menu), "Play" (the table) and "EmptyScene"
// (the intermediate scene every change passes through).

#include "menu/MainMenuScene.h"
#include "profile/LoadNextScene.h"
#include "table/PlayScene.h"

namespace engine {
class World;
}

inline constexpr const char* MainSceneName = MainMenuSceneName;
inline constexpr const char* EmptySceneName = LoadNextScene::SceneName;
// PlaySceneName: the table's (table/PlayScene.h).

// Registers the three scenes (and the card and seat templates they use).
void RegisterGameScenes(engine::World& world);
