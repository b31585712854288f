#include "profile/LoadNextScene.h"

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/World.h"

void LoadNextScene::Open(engine::World& world, const std::string& sceneName) {
  world.store().SetString(NextSceneKey, sceneName);
  world.LoadScene(SceneName);
}

void LoadNextScene::Awake() {
  UnloadUnusedAssets();
  onButtonClick();
}

void LoadNextScene::onButtonClick() {
  if (!world()) return;
  std::string next = world()->store().GetString(NextSceneKey, "");
  if (next.empty() || next == SceneName || !world()->HasScene(next)) {
    engine::Log::Warning("LoadNextScene: no scene to open under \"" + std::string(NextSceneKey) + "\" ('" + next +
                         "'), opening Main");
    next = "Main";
  }
  world()->LoadScene(next);
}

void LoadNextScene::UnloadUnusedAssets() {
  if (world()) StartRoutine(ReleaseRoutine());
}

engine::Routine LoadNextScene::ReleaseRoutine() {
  // Art is generated on first use and shared by every scene, so nothing
  // becomes unreferenced between scenes; the release is one frame's wait.
  co_await engine::NextFrame{};
}
