// The button handler's facade sits on the table's and the menu's sides of the
// scene it belongs to, with that scene's warning line; a second one, made
// while the first lives, takes itself away and leaves the first whole.

#include <gtest/gtest.h>

#include "engine/Graphic.h"
#include "engine/World.h"
#include "flow/ButtonController.h"
#include "flow/GameScenes.h"
#include "menu/MenuButtonHandler.h"
#include "menu/MenuTestSupport.h"
#include "table/TableButtonHandler.h"
#include "ui/FloatingWarning.h"

namespace {

using menu_testing::Frame;

// Loads both scenes one after the other in a single world, so in the second pass each Instance
// must have moved on to the play scene's object and not still point at the scene just left.
TEST(ButtonController, EachSceneHasItOnItsOwnSidesWithItsOwnWarningLine) {
  auto world = menu_testing::GameWorld();
  for (const char* scene : {MainSceneName, PlaySceneName}) {
    SCOPED_TRACE(scene);
    world->LoadSceneNow(scene);
    world->Tick(Frame);
    ButtonController* buttons = ButtonController::Instance;
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(TableButtonHandler::Instance, nullptr);
    ASSERT_NE(MenuButtonHandler::Instance, nullptr);
    EXPECT_EQ(TableButtonHandler::Instance->gameObject(), buttons->gameObject());
    EXPECT_EQ(MenuButtonHandler::Instance->gameObject(), buttons->gameObject());
    ASSERT_NE(FloatingWarning::Instance, nullptr);
    // Compares the pointers, so the facade must hold the very label the floating warning uses; a
    // copy with the same text would fail.
    EXPECT_EQ(buttons->WarningText, FloatingWarning::Instance->text);
    buttons->setWarnText("hello");
    EXPECT_EQ(buttons->WarningText->text, "hello");
  }
}

TEST(ButtonController, ASecondOneRemovesOnlyItselfAndTheFirstKeepsItsSidesAndLine) {
  auto world = menu_testing::GameWorld();
  ButtonController* first = MakeButtonController(*world);
  engine::GameObject* firstObject = first->gameObject();
  world->Tick(Frame);
  ButtonController* second = MakeButtonController(*world);
  // Taken before the tick that removes the second object; afterwards it serves only as a key for
  // IsAlive and is not dereferenced.
  engine::GameObject* secondObject = second->gameObject();
  world->Tick(Frame);

  // These two stop the test on failure, since the lines below go through the first controller and
  // would otherwise read a dead object.
  ASSERT_TRUE(world->IsAlive(firstObject));
  ASSERT_EQ(ButtonController::Instance, first);
  EXPECT_FALSE(world->IsAlive(secondObject));
  // Taking the second away must neither clear these pointers nor leave them on its own object.
  EXPECT_EQ(TableButtonHandler::Instance->gameObject(), firstObject);
  EXPECT_EQ(MenuButtonHandler::Instance->gameObject(), firstObject);
  EXPECT_EQ(FloatingWarning::Instance->text, first->WarningText);
  first->setWarnText("still here");
  EXPECT_EQ(first->WarningText->text, "still here");
  EXPECT_TRUE(first->WarningText->gameObject()->activeSelf());
}

}  // namespace
