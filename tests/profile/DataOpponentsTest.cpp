// The record's component, its avatars and bot names, and the choice of opponents.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "ProfileTestSupport.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "profile/AvatarCatalog.h"
#include "profile/Data.h"
#include "support/TestSupport.h"

using namespace profile_test;

// The second WakeData call yields the copy, whose object is noted before it goes. The static
// Instance must stay on the first component throughout and become null once that one is destroyed.
TEST(DataComponent, OneInstanceLivesAndACopyRemovesItself) {
  auto world = testing_support::MakeWorld();
  Data* first = WakeData(*world);
  EXPECT_EQ(Data::Instance, first);
  engine::GameObject* copy = WakeData(*world)->gameObject();
  EXPECT_EQ(Data::Instance, first);
  world->Tick(0.016f);
  EXPECT_FALSE(world->IsAlive(copy));
  EXPECT_EQ(Data::Instance, first);
  world->Destroy(first->gameObject());
  world->Tick(0.016f);
  EXPECT_EQ(Data::Instance, nullptr);
}

TEST(DataComponent, AvatarsComeFromTheCatalogueInIndexOrder) {
  auto world = testing_support::MakeWorld();
  Data* data = WakeData(*world);
  ASSERT_EQ(data->maleAvatars.size(), 32u);
  ASSERT_EQ(data->femaleAvatars.size(), 42u);
  ASSERT_EQ(data->shopAvatars.size(), static_cast<size_t>(AvatarCatalog::ShopCount));
  EXPECT_EQ(Data::MaleAvatars, data->maleAvatars);
  EXPECT_EQ(Data::FemaleAvatars, data->femaleAvatars);
  EXPECT_EQ(Data::ShopAvatars, data->shopAvatars);
  // An index becomes a two-digit file name, so 7 loads "07". The comparison is between pointers,
  // so it also needs the shared loader to return the same sprite for the same path.
  EXPECT_EQ(data->maleAvatars[7], engine::Resources::Shared().LoadSprite("Avatars/Male/07"));
  EXPECT_EQ(data->femaleAvatars[41], engine::Resources::Shared().LoadSprite("Avatars/Female/41"));
  EXPECT_EQ(data->shopAvatars[0], engine::Resources::Shared().LoadSprite("Avatars/Shop/00"));

  // Every portrait is its own picture: transparent corners, an opaque figure.
  for (const auto* list : {&data->maleAvatars, &data->femaleAvatars, &data->shopAvatars}) {
    std::set<std::vector<uint32_t>> distinct;
    for (const engine::SpritePtr& sprite : *list) {
      ASSERT_TRUE(sprite && sprite->image);
      const auto& image = *sprite->image;
      EXPECT_EQ(image.width, 128);
      EXPECT_EQ(image.height, 128);
      // The top byte of a pixel is its alpha: 0 is clear, 255 opaque.
      EXPECT_EQ(image.At(0, 0) >> 24, 0u) << sprite->name;
      EXPECT_EQ(image.At(64, 64) >> 24, 255u) << sprite->name;
      // Whole pixel buffers go into the set, so two identical portraits collapse into one and the
      // size check fails. Each list gets a new set, so only repeats within a list count.
      distinct.insert(image.pixels);
    }
    EXPECT_EQ(distinct.size(), list->size());
  }
}

TEST(DataComponent, BotNameTableMatchesTheAvatarBlocks) {
  Data data;
  // The names follow the combined avatar order: 32 male, then 42 female, 74 in all. Moving a name
  // across position 32 would give an opponent a name from the other block.
  std::set<std::string> male(data.newAvatarBotsName.begin(), data.newAvatarBotsName.begin() + 32);
  std::set<std::string> female(data.newAvatarBotsName.begin() + 32, data.newAvatarBotsName.end());
  EXPECT_EQ(male.size(), 32u);
  EXPECT_EQ(female.size(), 42u);
  int titled = 0;
  for (const std::string& name : data.newAvatarBotsName) {
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find(','), std::string::npos) << name;  // names are stored comma-joined
    // A backward search from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind("Mr. ", 0) == 0 || name.rfind("Mrs. ", 0) == 0 || name.rfind("Ms. ", 0) == 0) ++titled;
  }
  EXPECT_EQ(titled, 2);
}

TEST(DataOpponents, TwoDifferentOpponentsNeverWearThePlayersAvatar) {
  auto world = testing_support::MakeWorld();
  Data* data = WakeData(*world);
  const std::vector<engine::SpritePtr> all = Data::CombinedAvatars();
  ASSERT_EQ(all.size(), 74u);
  engine::Random::Seed(7);
  std::set<int> seen;
  for (int round = 0; round < 400; ++round) {
    // 400 rounds pass through the 74 avatars five times and 30 more, so the player wears each one
    // at least five times.
    Data::PlayerSprite = all[round % 74];
    Data::SetBotAvatar();
    data->SetBotNames();
    ASSERT_NE(Data::IndexBot1, Data::IndexBot2);
    EXPECT_NE(Data::Bot1Sprite, Data::PlayerSprite);
    EXPECT_NE(Data::Bot2Sprite, Data::PlayerSprite);
    EXPECT_EQ(Data::Bot1Sprite, all[Data::IndexBot1]);
    EXPECT_EQ(Data::Bot2Sprite, all[Data::IndexBot2]);
    // Name and portrait share one index into the combined order, so SetBotNames runs after
    // SetBotAvatar has drawn the indexes.
    EXPECT_EQ(data->GetBot1Name(), data->newAvatarBotsName[Data::IndexBot1]);
    EXPECT_EQ(data->GetBot2Name(), data->newAvatarBotsName[Data::IndexBot2]);
    seen.insert(Data::IndexBot1);
    seen.insert(Data::IndexBot2);
  }
  EXPECT_GT(seen.size(), 70u);  // drawn from the whole combined list
}

TEST(DataOpponents, TooFewAvatarsGiveAnErrorInsteadOfEndlessDraws) {
  // With two avatars and one on the player, a single one is left for two different opponents, so
  // drawing until they differ could never end.
  auto player = std::make_shared<engine::Sprite>();
  auto other = std::make_shared<engine::Sprite>();
  Data::MaleAvatars = {player};
  Data::FemaleAvatars = {other};
  Data::PlayerSprite = player;
  Data::SetBotAvatar();
  EXPECT_TRUE(engine::Log::Contains("SetBotAvatar: only 1 avatars"));
  EXPECT_TRUE(Data::Bot1Sprite && Data::Bot2Sprite);
}

TEST(DataOpponents, ShuffleMovesSpritesAndIndexesInStep) {
  auto world = testing_support::MakeWorld();
  WakeData(*world);
  // This is a copy, so the static list keeps the original order to compare against.
  std::vector<engine::SpritePtr> sprites = Data::FemaleAvatars;
  std::vector<int> indexes(sprites.size());
  std::iota(indexes.begin(), indexes.end(), 0);
  engine::Random::Seed(3);
  Data::Shuffle(sprites, indexes);
  EXPECT_FALSE(std::is_sorted(indexes.begin(), indexes.end()));
  // An index tells where its sprite came from: if indexes[0] is 5, sprites[0] must be the original
  // sprite 5.
  for (size_t k = 0; k < sprites.size(); ++k) EXPECT_EQ(sprites[k], Data::FemaleAvatars[indexes[k]]);
  std::vector<int> sorted = indexes;
  std::sort(sorted.begin(), sorted.end());
  for (size_t k = 0; k < sorted.size(); ++k) EXPECT_EQ(sorted[k], static_cast<int>(k));
}

TEST(DataComponent, ScreenMetricsComeFromTheScreenAndTheMainCamera) {
  engine::Screen::SetPixelSize(1440, 2560);
  engine::Screen::SetDpi(560);
  engine::Screen::SetSafeArea({0, 100, 1440, 2400});
  auto world = testing_support::MakeWorld();
  engine::GameObject* cameraObject = world->CreateObject("MainCamera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<engine::Camera>()->orthographicSize = 8;
  WakeData(*world);
  // The safe area gives the scale, 1440 / 2400 = 0.6, and the width is the camera size times that,
  // 8 * 0.6 = 4.8. The values below use the full 2560 pixels of height.
  EXPECT_FLOAT_EQ(Data::Scale, 0.6f);
  EXPECT_FLOAT_EQ(Data::Width, 4.8f);
  EXPECT_FLOAT_EQ(Data::RationX, 1440.0f / 1080);
  EXPECT_FLOAT_EQ(Data::RationY, 2560.0f / 1920);
  EXPECT_FLOAT_EQ(Data::ScreenHeightInInch, 2560.0f / 560);
}
