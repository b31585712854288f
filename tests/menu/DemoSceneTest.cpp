// The demo table deals with the real cards, headless on the virtual clock.
#include <gtest/gtest.h>

#include "cards/Card.h"
#include "engine/GameObject.h"
#include "menu/DemoScene.h"
#include "support/TestSupport.h"

// Loads the demo scene, lets four seconds of clock time pass for the deal, then counts the cards
// under each holder by name and checks which way they face.
TEST(DemoScene, DealsFiveFaceUpCardsToThePlayerAndFiveBacksToTheBot) {
  auto world = testing_support::MakeWorld();
  RegisterDemoScene(*world);
  world->LoadSceneNow(DemoSceneName);
  world->Run(4.0f);

  auto held = [&](const char* name) {
    std::vector<Card*> cards;
    for (engine::Transform* t : world->Find(name)->transform()->children())
      if (auto* c = t->gameObject()->GetComponent<Card>()) cards.push_back(c);
    return cards;
  };
  auto mine = held("PlayerHand");
  auto theirs = held("BotHand");
  ASSERT_EQ(mine.size(), 5u);
  ASSERT_EQ(theirs.size(), 5u);
  for (Card* c : mine) EXPECT_TRUE(c->front->activeSelf()) << c->ToString();
  for (Card* c : theirs) EXPECT_FALSE(c->front->activeSelf()) << c->ToString();
  // Desk holds what was not dealt: ten cards went out to the hands, so 52 - 5 - 5 leaves 42.
  EXPECT_EQ(held("Desk").size(), 42u);
}
