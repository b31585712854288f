/*
 * Plays the gold count and the level bar fill for rewards the record already holds. Start picks up
 * what Data kept from the last game, and later gold arrives through the Data::GoldAnimation hook;
 * both end in Spawn, which starts the two shows side by side. Each show raises _playing when it
 * begins and lowers it when it ends.
 */
#include "menu/MenuRewards.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/CanvasController.h"
#include "profile/Data.h"
#include "profile/GoldText.h"
#include "services/AdMost.h"
#include "services/SoundManager.h"
#include "ui/FloatingWarning.h"

using namespace engine;

namespace {
void Sound(const char* name) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySound({name});
}
}  // namespace

// The hook goes through Instance and not through this, so it does nothing once the component is
// gone.
void MenuRewards::Awake() {
  Instance = this;
  Data::GoldAnimation = [](int64_t gold) {
    if (Instance) Instance->Spawn(gold, 0);
  };
}

void MenuRewards::OnDestroy() {
  // A component that a later one has replaced must not clear the newer one's hook.
  if (Instance != this) return;
  Instance = nullptr;
  Data::GoldAnimation = nullptr;
}

void MenuRewards::Start() {
  if (Data::EarnGold < 0) Data::EarnGold = 0;
  if (CanvasController* canvas = CanvasController::Instance) {
    canvas->SetLevel(Data::Level);
    canvas->SetPlayerBet();
  }
  // Spawn takes both amounts by value, so they can be zeroed right after; otherwise the next Start
  // would play them again.
  Spawn(Data::EarnGold, Data::winCount);
  Data::winCount = 0;
  Data::EarnGold = 0;
}

void MenuRewards::Spawn(int64_t addGold, int winCount) {
  if (addGold <= 0 && winCount <= 0) return;
  if (winCount > 0) FillLevel(winCount);
  if (addGold > 0) StartRoutine(CountGoldAfterTheVideo(addGold));
}

// Gold paid by a video is counted in once the video is out of the way.
Routine MenuRewards::CountGoldAfterTheVideo(int64_t addGold) {
  // Every part is tested again each frame, since the ad service may go away during the wait.
  while (AdMost::Instance && AdMost::Instance->sdk() &&
         AdMost::Instance->sdk()->state() == RewardedVideo::State::Showing)
    co_await NextFrame{};
  CountGold(addGold);
}

void MenuRewards::CountGold(int64_t addGold) {
  CanvasController* canvas = CanvasController::Instance;
  Text* label = canvas ? canvas->playerBet : nullptr;
  // Leaving before _playing is raised means there is nothing to undo.
  if (!label) return;
  ++_playing;
  Sound("Coinsplash");
  if (FloatingWarning::Instance) {
    Vector3 at = label->transform()->position();
    FloatingWarning::Instance->ShowAt("+" + GoldText::Grouped(addGold), at.x, at.y - 90, at.z);
  }
  // Each step adds its share to whatever the label shows, so two counts can overlap.
  auto counted = std::make_shared<int64_t>(0);
  // Tweens t from 0 to 1 and adds only the difference since the last step. With 100 gold, t = 0.25
  // gives a target of 25 and adds 25; t = 0.6 gives 60 and adds 35. At t = 1 the target is the
  // full amount, so rounding loses nothing. The running total sits behind a shared pointer so that
  // copies of the callback use the same one.
  DoFloat(gameObject(), label, [] { return 0.0f; },
          [canvas, counted, addGold](float t) {
            int64_t target = static_cast<int64_t>(static_cast<double>(addGold) * t + 0.5);
            canvas->ShowGold(canvas->ShownGold() + target - *counted);
            *counted = target;
          },
          1.0f, CountSeconds)
      .SetEase(Ease::OutQuad)
      .OnComplete([this, label] {
        --_playing;
        DoPunchScale(label->transform(), {0.12f, 0.12f, 0}, 0.3f, 2, 0);
      });
}

void MenuRewards::FillLevel(int winCount) {
  CanvasController* canvas = CanvasController::Instance;
  if (!canvas) return;
  // Data::Level counts wins and already includes the new ones: 12 with a winCount of 3 means the
  // bar stood at 9.
  int before = Data::Level - winCount;
  int levelBefore = Data::LevelOf(before);
  int levelAfter = Data::LevelOf(Data::Level);
  UiImage* fill = canvas->_levelProgressFill;
  ++_playing;
  Sound("xpSound");
  Sequence s = MakeSequence(*world());
  s.SetOwner(gameObject());
  if (fill) {
    // However many levels were gained, the bar fills to the end once, empties and then fills to
    // its new place.
    if (levelAfter > levelBefore) {
      s.Append(DoFillAmount(fill, 1, FillSeconds));
      s.AppendCallback([fill] { fill->fillAmount = 0; });
    }
    s.Append(DoFillAmount(fill, Data::LevelBarFill(Data::Level), FillSeconds));
  } else {
    // Without a bar the same time passes, so the callback below still comes after a delay.
    s.AppendInterval(FillSeconds);
  }
  s.AppendCallback([this, levelBefore, levelAfter] {
    --_playing;
    if (CanvasController::Instance) CanvasController::Instance->SetLevel(Data::Level);
    if (levelAfter > levelBefore) {
      if (FloatingWarning::Instance)
        FloatingWarning::Instance->Show("You have reached level " + std::to_string(levelAfter) + "!");
      Sound("LevelUpSound");
    }
  });
}
