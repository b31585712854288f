#pragma once
// The component of "EmptyScene", the scene every scene change passes
// through: it releases what the last scene left unreferenced and opens the
// scene stored under "NextSceneName".

#include "engine/Component.h"
#include "engine/Routine.h"

class LoadNextScene : public engine::Component {
 public:
  static constexpr const char* NextSceneKey = "NextSceneName";
  static constexpr const char* SceneName = "EmptyScene";

  void Awake() override;
  // Opens the scene named under "NextSceneName" ("Main" when none is stored).
  void onButtonClick();
  void UnloadUnusedAssets();

 private:
  engine::Routine ReleaseRoutine();
};
