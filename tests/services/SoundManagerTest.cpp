// Sound effects: the player pool, silence when sound is off, exact names,
// the surviving first manager, background music, and the synthesized clips.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "services/SoundClips.h"
#include "services/SoundManager.h"
#include "support/TestSupport.h"

namespace {

// Gives each test a world with one SoundManager and sound switched on. The manager pointer is
// borrowed from the world, so it is valid only while that object lives.
class SoundManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    world = testing_support::MakeWorld();
    Data::Sound = true;
    manager = world->CreateObject("SoundManager")->AddComponent<SoundManager>();
  }

  std::unique_ptr<engine::World> world;
  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, SoundOffPlaysNothingAndAddsNoPlayer) {
  Data::Sound = false;
  manager->PlaySound({"button"});
  EXPECT_TRUE(manager->Players().empty());
}

TEST_F(SoundManagerTest, BusyPlayersGrowThePoolAndFreeOnesAreReused) {
  manager->PlaySound({"button"});
  manager->PlaySound({"Game_Won"});
  // A copy of the list, so it has to be fetched again after the pool changes.
  auto players = manager->Players();
  ASSERT_EQ(players.size(), 2u);
  EXPECT_TRUE(players[0]->isPlaying() && players[1]->isPlaying());
  // Clips are checked by slot: "button" is slot 0, "Game_Won" 6 and "lock" 10.
  EXPECT_EQ(players[0]->clip, manager->sounds[0]);
  EXPECT_EQ(players[1]->clip, manager->sounds[6]);
  EXPECT_FLOAT_EQ(players[1]->volume, 0.25f);

  // Both players are still busy, so the same sound again needs a third one.
  manager->PlaySound({"Game_Won"});
  EXPECT_EQ(manager->Players().size(), 3u);

  world->Run(0.2f);  // the click is over, the fanfares still play
  manager->PlaySound({"lock"});
  players = manager->Players();
  ASSERT_EQ(players.size(), 3u);
  // The first player was the only one free, so it takes the new clip and the pool stays at three.
  EXPECT_EQ(players[0]->clip, manager->sounds[10]);
  EXPECT_TRUE(players[0]->isPlaying());
}

TEST_F(SoundManagerTest, NamesMatchExactlyAndUnknownOnesAreLogged) {
  manager->PlaySound({"Button"});
  EXPECT_TRUE(manager->Players().empty());
  // Compares the complete list of errors, so an extra one fails as well.
  EXPECT_EQ(engine::Log::Lines(engine::LogLevel::Error), (std::vector<std::string>{"Unknown sound: Button"}));
  for (int slot = 0; slot < SoundManager::SoundCount; ++slot)
    EXPECT_EQ(manager->SelectSound(SoundManager::SoundNames[slot]), manager->sounds[slot]);
  EXPECT_EQ(SoundManager::SoundNames[2], "Card_Move");
  EXPECT_EQ(SoundManager::SoundNames[13], "xpSound");
}

TEST_F(SoundManagerTest, PicksUniformlyFromTheGivenNames) {
  engine::Random::Seed(7);
  // No tick runs inside the loop, so no player falls free and each call leaves its own player to
  // count.
  for (int i = 0; i < 200; ++i) manager->PlaySound({"buy", "lock"});
  std::map<engine::AudioClipPtr, int> picks;
  for (engine::AudioSource* p : manager->Players()) ++picks[p->clip];
  // Checked before the lookups below, because operator[] would insert a missing clip and change
  // the size.
  EXPECT_EQ(picks.size(), 2u);
  // An even choice gives about 100 of 200 with a standard deviation near 7, so 70 leaves a margin
  // of four deviations.
  EXPECT_GT(picks[manager->sounds[1]], 70);
  EXPECT_GT(picks[manager->sounds[10]], 70);
  // The generator is shared, so the fixed seed must not carry over into later tests.
  engine::Random::Reseed();
}

TEST_F(SoundManagerTest, TheFirstManagerSurvivesSceneLoadsAndLaterOnesGo) {
  // Each load of this scene builds another manager, so two loads offer two rivals to the fixture's
  // one.
  world->RegisterScene("Main", [](engine::World& w) { w.CreateObject("SoundManager")->AddComponent<SoundManager>(); });
  world->LoadSceneNow("Main");
  world->LoadSceneNow("Main");
  world->Tick(1.0f / 60);
  EXPECT_EQ(SoundManager::Instance, manager);
  int managers = 0;
  // The comparison adds 1 for a root that holds a manager and 0 otherwise.
  for (engine::GameObject* root : world->RootObjects()) managers += root->GetComponent<SoundManager>() != nullptr;
  EXPECT_EQ(managers, 1);
}

TEST_F(SoundManagerTest, BackgroundMusicStartsStopsAndResumes) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->samples.assign(4410, 0.0f);
  // Registered under "Sounds/" plus the name that SetBackGroundMusic is given.
  engine::Resources::Shared().AddClip("Sounds/Theme", clip);

  SoundManager::SetBackGroundMusic("Missing", true);
  EXPECT_EQ(SoundManager::backGroundMusic, nullptr);

  SoundManager::SetBackGroundMusic("Theme", true);
  engine::AudioSource* music = SoundManager::backGroundMusic;
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->gameObject()->name, "Sound");
  EXPECT_FLOAT_EQ(music->volume, 0.12f);
  EXPECT_TRUE(music->loop);
  world->Run(0.5f);  // longer than the clip: it loops
  EXPECT_TRUE(music->isPlaying());

  SoundManager::SetBackGroundMusic("Theme", false);
  EXPECT_FALSE(music->isPlaying());
  SoundManager::SetBackGroundMusic("Theme", true);
  // Resuming must reuse the stopped player rather than create a second one.
  EXPECT_EQ(SoundManager::backGroundMusic, music);
  EXPECT_TRUE(music->isPlaying());

  music->DestroySelf();
  world->Tick(1.0f / 60);
  EXPECT_EQ(SoundManager::backGroundMusic, nullptr);  // no reference to a destroyed player
}

TEST(SoundClips, EveryEffectIsAShortDistinctCleanClipInItsSlot) {
  std::vector<engine::AudioClipPtr> clips;
  for (const std::string& name : SoundManager::SoundNames) {
    SCOPED_TRACE(name);
    engine::AudioClipPtr clip = SoundClips::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_GE(clip->Length(), 0.05f);
    EXPECT_LE(clip->Length(), 1.5f);
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.1f);
    EXPECT_LT(std::fabs(clip->samples.front()), 1e-3f);  // starts and ends at silence: no clicks
    EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f);
    // Comparing sample data rather than pointers catches two names that yield the same sound.
    for (const auto& other : clips) EXPECT_NE(other->samples, clip->samples);
    clips.push_back(clip);
    EXPECT_EQ(SoundClips::Get(name), clip);  // made once
  }
  EXPECT_EQ(SoundClips::Get("Button"), nullptr);

  auto world = testing_support::MakeWorld();
  auto* manager = world->CreateObject("SoundManager")->AddComponent<SoundManager>();
  // clips was filled in the order of SoundNames, so the index is the slot.
  for (int slot = 0; slot < SoundManager::SoundCount; ++slot) EXPECT_EQ(manager->sounds[slot], clips[slot]);
  // The resource path must lead to the same clip object, not to an equal copy.
  EXPECT_EQ(engine::Resources::Shared().LoadClip("Sounds/Effects/button"), clips[0]);
}

}  // namespace
