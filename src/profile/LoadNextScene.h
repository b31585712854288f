#pragma once
// Every scene change passes through "EmptyScene": Open stores the name of the
// scene to go to under "NextSceneName" and opens "EmptyScene", whose
// component this is: it releases what the last scene left unreferenced and
// opens the stored scene.

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "profile/StoreKeys.h"

namespace engine {
class World;
}

class LoadNextScene : public engine::Component {
 public:
  static constexpr const char* NextSceneKey = StoreKeys::NextSceneName;
  static constexpr const char* SceneName = "EmptyScene";

  // A scene change: stores the scene's name under "NextSceneName" and opens "EmptyScene".
  static void Open(engine::World& world, const std::string& sceneName);

  void Awake() override;
  // Opens the scene named under "NextSceneName" ("Main" when none is stored).
  void onButtonClick();
  void UnloadUnusedAssets();

 private:
  engine::Routine ReleaseRoutine();
};
