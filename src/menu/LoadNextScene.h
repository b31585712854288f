#pragma once
// The component of "EmptyScene", the scene every scene change passes
// through: it releases what the last scene left unreferenced and opens the
// scene stored under "NextSceneName".

#include "engine/Component.h"
#include "engine/Routine.h"
#include "profile/StoreKeys.h"

class LoadNextScene : public engine::Component {
 public:
  static constexpr const char* NextSceneKey = StoreKeys::NextSceneName;
  static constexpr const char* SceneName = "EmptyScene";

  void Awake() override;
  // Opens the scene named under "NextSceneName" ("Main" when none is stored).
  void onButtonClick();
  void UnloadUnusedAssets();

 private:
  engine::Routine ReleaseRoutine();
};
