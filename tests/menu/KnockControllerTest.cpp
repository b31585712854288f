// The menu's mode switch: the record's mode, the sound, the pictures of all
// four buttons, the shake of the chosen pair, kept for reuse.
#include <gtest/gtest.h>

#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/KnockController.h"
#include "profile/Data.h"
#include "services/SoundManager.h"
#include "support/TestSupport.h"
#include "table/IconArt.h"

using engine::GameObject;
using engine::UiImage;

namespace {

// Builds a small menu by hand, with a sound manager, two mode buttons under the switch and two
// league buttons beside it, so each test can choose a mode and see what follows. A choice goes
// from the controller into the static Data record, then out to the pictures, the sound and the
// shake. The tests read the pictures through Shown and the shake through Moved.
class KnockControllerTest : public testing::Test {
 protected:
  // The order matters. The art is registered first because the controller falls back on drawn
  // pictures when the scene gives none. The mode buttons already hang under the root when the
  // controller is added, since only the league buttons are handed to it. The tick comes last, with
  // all fields in place.
  void SetUp() override {
    IconArt::Register();
    world = testing_support::MakeWorld();
    sound = world->CreateObject("Sound")->AddComponent<SoundManager>();
    GameObject* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* root = world->CreateObject("KnockSwitch", canvas->transform());
    knockButton = Button(root->transform(), "Knock", {-150, 0});
    spreadButton = Button(root->transform(), "Spread", {150, 0});
    knockLeague = Button(canvas->transform(), "KnockLeague", {-150, -300});
    spreadLeague = Button(canvas->transform(), "SpreadLeague", {150, -300});
    controller = root->AddComponent<KnockController>();
    controller->knockButtonLeague = knockLeague;
    controller->noKnockButtonLeague = spreadLeague;
    world->Tick(1.0f / 60);
  }
  GameObject* Button(engine::Transform* parent, const char* name, engine::Vector2 at) {
    GameObject* o = world->CreateObject(name, parent);
    o->AddComponent<engine::Widget>();
    o->transform()->SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<UiImage>();
    return o;
  }
  static engine::SpritePtr Shown(GameObject* o) { return o->GetComponent<UiImage>()->sprite; }
  // The comparison is exact, so a shake has to put its button back precisely on its home place,
  // not merely near it. The home passed in must be the position given to Button.
  bool Moved(GameObject* o, engine::Vector2 home) const {
    auto p = o->transform()->localPosition();
    return p.x != home.x || p.y != home.y;
  }

  std::unique_ptr<engine::World> world;
  SoundManager* sound = nullptr;
  KnockController* controller = nullptr;
  GameObject *knockButton = nullptr, *spreadButton = nullptr, *knockLeague = nullptr, *spreadLeague = nullptr;
};

TEST_F(KnockControllerTest, ChoosingAModeSetsTheRecordAndShowsItOnAllFourButtons) {
  ASSERT_NE(controller->knockActive, nullptr);  // the drawn pictures when the scene gives none
  controller->KnockPassive();
  EXPECT_FALSE(Data::Knock);
  EXPECT_EQ(Data::Type, GameType::Spread);
  EXPECT_EQ(Shown(knockButton), controller->knockPassive);
  EXPECT_EQ(Shown(knockLeague), controller->knockPassive);
  EXPECT_EQ(Shown(spreadButton), controller->noKnockActive);
  EXPECT_EQ(Shown(spreadLeague), controller->noKnockActive);
  // An assertion and not an expectation, because the next line takes the first player and there
  // must be one.
  ASSERT_EQ(sound->Players().size(), 1u);
  EXPECT_EQ(sound->Players()[0]->clip, sound->SelectSound("knockbutton"));

  controller->KnockActive();
  EXPECT_TRUE(Data::Knock);
  EXPECT_EQ(Data::Type, GameType::Knock);
  EXPECT_EQ(Shown(knockButton), controller->knockActive);
  EXPECT_EQ(Shown(knockLeague), controller->knockActive);
  EXPECT_EQ(Shown(spreadButton), controller->noKnockPassive);
  EXPECT_EQ(Shown(spreadLeague), controller->noKnockPassive);
}

TEST_F(KnockControllerTest, SetButtonImageShowsTheModeQuietlyAndStill) {
  // The mode is written straight into the record, without a choice being made, so only the
  // pictures may change.
  Data::Knock = false;
  controller->SetButtonImage();
  EXPECT_EQ(Shown(knockButton), controller->knockPassive);
  EXPECT_EQ(Shown(spreadButton), controller->noKnockActive);
  world->Run(0.2f);
  EXPECT_TRUE(sound->Players().empty());
  EXPECT_FALSE(Moved(knockButton, {-150, 0}));
  EXPECT_FALSE(Moved(spreadButton, {150, 0}));
}

TEST_F(KnockControllerTest, TheChosenPairShakesForZeroPointFourSecondsEveryTime) {
  // The second round shows that a finished shake can be played again.
  for (int round = 0; round < 2; ++round) {
    controller->KnockActive();
    world->Run(0.2f);
    // One button of the pair away from home is enough, since a shaking button can cross its home
    // place on the very frame that is looked at.
    EXPECT_TRUE(Moved(knockButton, {-150, 0}) || Moved(knockLeague, {-150, -300}));
    EXPECT_FALSE(Moved(spreadButton, {150, 0}));
    // Together with the 0.2 seconds before, this makes 0.5, past the end of a shake of 0.4.
    world->Run(0.3f);
    EXPECT_FALSE(Moved(knockButton, {-150, 0}));
    EXPECT_FALSE(Moved(knockLeague, {-150, -300}));
    EXPECT_TRUE(controller->tw1.IsActive());  // kept for the next choice
  }
  controller->KnockPassive();
  world->Run(0.2f);
  EXPECT_TRUE(Moved(spreadButton, {150, 0}) || Moved(spreadLeague, {150, -300}));
  EXPECT_FALSE(Moved(knockButton, {-150, 0}));
}

// The first instance keeps its place, and the newcomer takes its whole object with it, not just
// the component.
TEST_F(KnockControllerTest, ASecondSwitchRemovesItself) {
  GameObject* other = world->CreateObject("Other");
  other->AddComponent<KnockController>();
  world->Tick(1.0f / 60);
  EXPECT_EQ(KnockController::Instance, controller);
  EXPECT_FALSE(world->IsAlive(other));
}

}  // namespace
