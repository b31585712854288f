// The warning line is the one way the player hears of a problem, so nothing
// may cover it: it draws above every overlay of both scenes, the video's
// waiting overlay and the ad's own panel included. A video that cannot be
// had is told there, and the waiting overlay stops saying it is loading and
// shows the failure until the player closes it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/DrawList.h"
#include "engine/Rendering.h"
#include "engine/RewardedVideo.h"
#include "engine/Screen.h"
#include "menu/MenuTestSupport.h"
#include "services/AdMost.h"
#include "ui/LogoAnimation.h"

using namespace menu_testing;

namespace {

bool Overlaps(const engine::DrawItem& a, const engine::DrawItem& b) {
  return std::abs(a.center.x - b.center.x) * 2 < a.size.x + b.size.x &&
         std::abs(a.center.y - b.center.y) * 2 < a.size.y + b.size.y;
}

// What is drawn over the warning text this frame ("" when nothing is, or the line is not drawn).
std::string DrawnOverTheWarning(engine::World& world, const std::string& warning) {
  const engine::DrawList list = engine::BuildDrawList(world);
  for (size_t i = 0; i < list.items.size(); ++i) {
    if (list.items[i].kind != engine::DrawItem::Kind::Text || list.items[i].text != warning) continue;
    for (size_t j = i + 1; j < list.items.size(); ++j) {
      const engine::DrawItem& over = list.items[j];
      if (over.color.a > 0 && Overlaps(list.items[i], over))
        return over.kind == engine::DrawItem::Kind::Text ? "the text \"" + over.text + "\"" : "a picture or a shade";
    }
    return "";
  }
  return "(the warning is not drawn)";
}

struct Overlay {
  engine::GameObject* object;
  std::string Line() const {
    return object->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()->text;
  }
  std::string CloseLabel() const {
    return object->transform()->Find("Close")->Find("Label")->gameObject()->GetComponent<engine::Text>()->text;
  }
  bool Pulsing() const {
    return object->transform()->GetChild(0)->gameObject()->GetComponent<LogoAnimation>()->IsRunning();
  }
  float LogoAlpha() const {
    return object->transform()->GetChild(0)->gameObject()->GetComponent<engine::UiImage>()->color.a;
  }
  void Close(engine::World& world) const {
    object->transform()->Find("Close")->gameObject()->GetComponent<engine::Button>()->Press();
    world.Tick(Frame);
  }
};

}  // namespace

TEST(WarningLine, AFailedVideoIsToldAboveTheWaitingOverlayWhichShowsTheFailureUntilClosed) {
  auto world = GameWorld();
  engine::RewardedVideo::Configure({.loadSeconds = 0.5f, .failureRate = 1.0f, .videoSeconds = 5.0f, .seed = 1});
  engine::Device::SetNetworkReachableOverride(true);
  OpenMenu(*world, 1000, 1);
  Press(*world, "FreeGold");
  Press(*world, "Watch");
  const Overlay overlay{FindAnywhere(*world, "AdLoadedStatus")};
  ASSERT_TRUE(Shown(*world, "AdLoadedStatus"));
  EXPECT_EQ(overlay.Line(), "Loading video...");
  EXPECT_EQ(overlay.CloseLabel(), "Cancel");
  EXPECT_TRUE(overlay.Pulsing());

  world->Run(0.8f);  // the network has no video to give
  EXPECT_EQ(WarningLine(), AdMost::NotAvailableText);
  EXPECT_EQ(DrawnOverTheWarning(*world, AdMost::NotAvailableText), "");
  EXPECT_TRUE(Shown(*world, "AdLoadedStatus"));
  EXPECT_EQ(overlay.Line(), AdMost::OverlayFailedText);
  EXPECT_EQ(overlay.CloseLabel(), "Close");
  EXPECT_FALSE(overlay.Pulsing());
  EXPECT_LT(overlay.LogoAlpha(), 0.5f);

  world->Run(3.0f);  // the warning has faded; the overlay still tells the failure
  EXPECT_TRUE(Shown(*world, "AdLoadedStatus"));
  EXPECT_EQ(overlay.Line(), AdMost::OverlayFailedText);
  overlay.Close(*world);
  EXPECT_FALSE(Shown(*world, "AdLoadedStatus"));

  // Asking again starts from the waiting state.
  Press(*world, "Watch");
  EXPECT_TRUE(Shown(*world, "AdLoadedStatus"));
  EXPECT_EQ(overlay.Line(), "Loading video...");
  EXPECT_EQ(overlay.CloseLabel(), "Cancel");
  EXPECT_TRUE(overlay.Pulsing());
  EXPECT_EQ(overlay.LogoAlpha(), 1.0f);
  engine::Device::Reset();
}

TEST(WarningLine, DrawsAboveEveryOtherCanvasOfBothScenes) {
  for (const char* scene : {MainSceneName, PlaySceneName}) {
    SCOPED_TRACE(scene);
    auto world = GameWorld();
    engine::RewardedVideo::Configure({.loadSeconds = 0.1f, .failureRate = 0.0f, .videoSeconds = 5.0f, .seed = 1});
    Data::PlayerBet = 1000;
    Data::Bet = 50;
    world->LoadSceneNow(scene);
    world->Run(0.3f);
    ASSERT_NE(ButtonController::Instance, nullptr);
    if (AdMost::Instance) {  // the menu: a video on screen too
      AdMost::Instance->What("gold");
      AdMost::Instance->LoadRewardedVideo();
      world->Run(0.3f);
      ASSERT_NE(AdMost::Instance->sdk()->Panel(), nullptr);
    }
    engine::Transform* lineRoot = ButtonController::Instance->WarningText->transform();
    while (lineRoot->parent()) lineRoot = lineRoot->parent();
    auto* lineCanvas = lineRoot->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_NE(lineCanvas, nullptr) << "the warning line sits on a canvas of its own";
    int others = 0;
    for (engine::Canvas* canvas : engine::Canvas::All()) {
      if (canvas == lineCanvas || !canvas->gameObject() || canvas->world() != world.get() ||
          canvas->transform()->parent())
        continue;
      ++others;
      EXPECT_GT(lineCanvas->sortingOrder, canvas->sortingOrder) << canvas->gameObject()->name;
    }
    EXPECT_GT(others, 0);
  }
}
