// The generated card designs (records, sprites, caching, the choosers' pairs).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "cards/CardArt.h"
#include "cards/CardDesign.h"
#include "engine/Log.h"
#include "engine/Painter.h"

using engine::Color;
using engine::Image;

namespace {

// Unpacks one stored pixel, so the tests can compare its colour channels and alpha as fractions
// instead of packed bits.
Color PixelAt(const Image& img, int x, int y) { return engine::UnpackColor(img.At(x, y)); }

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Both conditions are needed. The lead over green rejects white and grey, and the floor rejects
// near-black: r 0.3 with g 0.05 leads by 0.25 but is too dark. Blue is not looked at.
bool Reddish(Color c) { return c.r > c.g + 0.2f && c.r > 0.35f; }

// Drawing every design is the slow part, so the suite shares one catalogue.
class CardArtTest : public testing::Test {
 protected:
  // The first call registers the designs and later calls return the same object. It is not
  // deleted, so it outlives the tests and has no destructor running at exit. Art loaded by one
  // test stays loaded for the next, so a test that needs untouched records makes its own
  // Resources.
  static engine::Resources& Catalogue() {
    static engine::Resources* resources = [] {
      auto* r = new engine::Resources();
      RegisterCardDesigns(*r);
      return r;
    }();
    return *resources;
  }
  // Load answers an unknown path with the first design, so a non-null result alone does not prove
  // that this index exists.
  static std::shared_ptr<CardDesign> Design(int index) {
    return CardDesign::Load(CardArt::RecordPath(index), Catalogue());
  }
};

// A missing sprite ends this helper before it is dereferenced, but ASSERT_TRUE returns from the
// helper alone, so the calling test goes on to its next sprite. World sizes are floats and get a
// small tolerance.
void ExpectSprite(const engine::SpritePtr& sprite, int w, int h, float worldW, float worldH, const std::string& what) {
  ASSERT_TRUE(sprite && sprite->image) << what;
  EXPECT_EQ(sprite->image->width, w) << what;
  EXPECT_EQ(sprite->image->height, h) << what;
  EXPECT_NEAR(sprite->WorldSize().x, worldW, 1e-4f) << what;
  EXPECT_NEAR(sprite->WorldSize().y, worldH, 1e-4f) << what;
}

TEST_F(CardArtTest, EveryDesignLoadsWithAllSpritesSizedAsDocumented) {
  std::set<std::string> names;
  for (int d = 0; d < CardArt::DesignCount; ++d) {
    auto design = Design(d);
    ASSERT_TRUE(design) << d;
    const std::string tag = "design " + std::to_string(d);
    EXPECT_TRUE(design->HasArt()) << tag;
    names.insert(design->name);
    ExpectSprite(design->cardGround, CardLayout::CardPixelsWide, CardLayout::CardPixelsHigh, CardLayout::Width,
                 CardLayout::Height, tag + " ground");
    ExpectSprite(design->cardBack, CardLayout::CardPixelsWide, CardLayout::CardPixelsHigh, CardLayout::Width,
                 CardLayout::Height, tag + " back");
    ExpectSprite(design->preview, CardLayout::CardPixelsWide, CardLayout::CardPixelsHigh, CardLayout::Width,
                 CardLayout::Height, tag + " preview");
    for (const auto& icon : design->cardIcons) {
      ExpectSprite(icon, CardLayout::IconPixels, CardLayout::IconPixels, CardLayout::IconSize, CardLayout::IconSize,
                   tag + " icon");
    }
    for (CardType type : AllCardTypes) {
      // Values 11 to 13 are the court cards, the ones with a picture of their own.
      for (int value = 11; value <= 13; ++value) {
        ExpectSprite(design->FaceIconFor(type, value), CardLayout::CourtPixelsWide, CardLayout::CourtPixelsHigh,
                     CardLayout::CourtWidth, CardLayout::CourtHeight, tag + " court " + std::to_string(value));
      }
    }
    // Rounded corners: the very corner is clear, the middle is solid.
    for (const auto& card : {design->cardGround, design->cardBack}) {
      EXPECT_LT(PixelAt(*card->image, 0, 0).a, 0.05f) << tag;
      EXPECT_GT(PixelAt(*card->image, CardLayout::CardPixelsWide / 2, CardLayout::CardPixelsHigh / 2).a, 0.99f) << tag;
    }
  }
  // A repeated name would shrink the set, so this catches two designs with one name and also an
  // index that fell back to the first design.
  EXPECT_EQ(names.size(), static_cast<size_t>(CardArt::DesignCount));
}

TEST_F(CardArtTest, SuitIconsAndLabelColoursFollowTheSuits) {
  for (int d = 0; d < CardArt::DesignCount; ++d) {
    auto design = Design(d);
    ASSERT_TRUE(design && design->HasArt()) << d;
    const Image& ground = *design->cardGround->image;
    // The centre of the ground stands for the whole card when icons and labels are judged against
    // it.
    const Color groundColor = PixelAt(ground, ground.width / 2, ground.height / 2);
    const bool light = Luminance(groundColor) > 0.5f;
    // Icon order Clubs, Diamonds, Hearts, Spades: the red ones are 1 and 2
    // (a four-colour deck has its own test).
    for (int icon = 0; icon < 4 && !design->suitColors; ++icon) {
      const Image& img = *design->cardIcons[icon]->image;
      Color centre = PixelAt(img, img.width / 2, img.height / 2);
      EXPECT_GT(centre.a, 0.9f) << "design " << d << " icon " << icon;
      if (icon == 1 || icon == 2) {
        EXPECT_TRUE(Reddish(centre)) << "design " << d << " icon " << icon;
      } else if (light) {
        // Clubs and spades must be dark when the ground is light. On a dark ground their colour is
        // left open and the check on alpha above is enough.
        EXPECT_FALSE(Reddish(centre)) << "design " << d << " icon " << icon;
        EXPECT_LT(Luminance(centre), 0.35f) << "design " << d << " icon " << icon;
      }
    }
    // The icon order is not the order of CardType, where spades come before hearts, so using the
    // type as an index would swap these two.
    EXPECT_EQ(design->IconFor(CardType::Spades), design->cardIcons[3]);
    EXPECT_EQ(design->IconFor(CardType::Hearts), design->cardIcons[2]);
    // Face icons lie king first, so the index is 13 minus the value: the king is at 0 and the jack
    // at 2. A ten has no picture and gives null.
    EXPECT_EQ(design->FaceIconFor(CardType::Diamonds, 13), design->faceIconsDiamonds[0]);
    EXPECT_EQ(design->FaceIconFor(CardType::Diamonds, 11), design->faceIconsDiamonds[2]);
    EXPECT_EQ(design->FaceIconFor(CardType::Diamonds, 10), nullptr);
    // Labels: [1] reads red, and both stand out from the ground.
    EXPECT_TRUE(Reddish(design->cardColors[1])) << d;
    for (const Color& label : design->cardColors) {
      EXPECT_GT(std::fabs(Luminance(label) - Luminance(groundColor)), 0.3f) << "design " << d;
    }
  }
}

TEST_F(CardArtTest, ArtIsDrawnOnceAndShared) {
  // A private Resources is needed here, since the shared catalogue may already hold the art of
  // this design.
  engine::Resources resources;
  RegisterCardDesigns(resources);
  // The record alone holds no pictures until its art is loaded.
  auto raw = resources.LoadRecord<CardDesign>("Prefabs/Card_4");
  ASSERT_TRUE(raw);
  EXPECT_FALSE(raw->HasArt());

  auto first = CardDesign::Load("Prefabs/Card_4", resources);
  ASSERT_TRUE(first && first->HasArt());
  // Load fills in the registered record itself and does not hand out a copy, so the pointer taken
  // before now has its art too.
  EXPECT_EQ(first, raw);
  engine::SpritePtr back = first->cardBack;
  // Comparing pointers shows that the path leads to the very sprite the design holds, where a
  // second drawing would look the same but be another object.
  EXPECT_EQ(resources.LoadSprite("Cards/4/Back"), back);
  EXPECT_EQ(CardDesign::Load("Prefabs/Card_4", resources)->cardBack, back);
  // Registering again keeps what was drawn.
  RegisterCardDesigns(resources);
  EXPECT_EQ(resources.LoadSprite("Cards/4/Back"), back);
  EXPECT_EQ(resources.LoadSprite("Cards/4/Icons/2Hearts"), first->cardIcons[2]);
}

TEST_F(CardArtTest, ChooserFoldersHoldBackAndFacePairsInDesignOrder) {
  auto free = Catalogue().LoadAllSprites("examples/cards");
  auto shop = Catalogue().LoadAllSprites("examples/shopcards");
  // Two sprites for each design, back then face. These sizes must hold before the loop below
  // indexes the lists.
  ASSERT_EQ(free.size(), 2u * CardArt::FreeDesignCount);
  ASSERT_EQ(shop.size(), 2u * (CardArt::DesignCount - CardArt::FreeDesignCount));
  for (int d = 0; d < CardArt::DesignCount; ++d) {
    auto design = Design(d);
    const auto& list = d < CardArt::FreeDesignCount ? free : shop;
    // The index restarts at 0 for the shop designs, so the first of them has its back at shop[0]
    // and its face at shop[1].
    size_t k = static_cast<size_t>(d < CardArt::FreeDesignCount ? d : d - CardArt::FreeDesignCount);
    EXPECT_EQ(list[2 * k], design->cardBack) << d;
    EXPECT_EQ(list[2 * k + 1], design->preview) << d;
  }
}

TEST_F(CardArtTest, UnknownDesignFallsBackToTheFirst) {
  engine::Resources resources;  // nothing registered: loading registers the designs
  auto design = CardDesign::Load("Prefabs/Card_42", resources);
  ASSERT_TRUE(design);
  // The fallback is the registered first record, not a copy of it, and the log line below names
  // the path that was asked for.
  EXPECT_EQ(design, resources.LoadRecord<CardDesign>("Prefabs/Card_0"));
  EXPECT_TRUE(design->HasArt());
  EXPECT_TRUE(engine::Log::Contains("no card design at 'Prefabs/Card_42'"));
}

TEST_F(CardArtTest, SharedCatalogueServesTheTableThemePath) {
  // With no argument, registering and loading must use the same default Resources. The name is
  // checked because a failed lookup would still return a design, the first one.
  RegisterCardDesigns();
  auto design = CardDesign::Load("Prefabs/Card_" + std::to_string(7));
  ASSERT_TRUE(design);
  EXPECT_EQ(design->name, "Marquetry");
  EXPECT_EQ(design->artFolder, "Cards/7");
}

}  // namespace
