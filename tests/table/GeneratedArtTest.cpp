// Every picture the game draws by code (card designs and composed faces,
// table felts and rooms, interface pieces, card parts, table places, avatars)
// has pixels, and the same pixels each time it is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/CardArt.h"
#include "cards/CardDesign.h"
#include "cards/CardTemplate.h"
#include "engine/Resources.h"
#include "profile/AvatarCatalog.h"
#include "table/IconArt.h"
#include "table/PileArt.h"
#include "table/TableArt.h"

namespace {

struct Picture {
  std::string name;
  engine::Image image;
};

// A fresh catalogue's every sprite, and an ace and a king of each design composed.
std::vector<Picture> DrawEverything() {
  engine::Resources resources;
  CardArt::Register(resources);
  TableArt::Register(resources);
  IconArt::Register(resources);
  PileArt::Register(resources);
  CardTemplate::Register(resources);
  AvatarCatalog::Register(resources);
  std::vector<Picture> pictures;
  for (const engine::SpritePtr& sprite : resources.LoadAllSprites("")) {
    pictures.push_back({sprite->name, sprite->image ? *sprite->image : engine::Image()});
  }
  for (int d = 0; d < CardArt::DesignCount; ++d) {
    CardDesign design = *CardDesign::Load(CardArt::RecordPath(d), resources);
    design.LoadArt(resources);
    for (int value : {1, 13}) {
      pictures.push_back({"face " + std::to_string(d) + "/" + std::to_string(value),
                          CardArt::RenderCardFace(design, CardType::Hearts, value)});
    }
  }
  return pictures;
}

TEST(GeneratedArt, EveryPictureHasPixelsAndIsDrawnTheSameEachTime) {
  const std::vector<Picture> first = DrawEverything(), second = DrawEverything();
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    const Picture& a = first[i];
    SCOPED_TRACE(a.name);
    EXPECT_EQ(a.name, second[i].name);
    ASSERT_GT(a.image.width, 0);
    ASSERT_GT(a.image.height, 0);
    bool painted = false;
    for (uint32_t px : a.image.pixels) painted = painted || (px >> 24) > 0;
    EXPECT_TRUE(painted) << "nothing drawn";
    EXPECT_TRUE(a.image.width == second[i].image.width && a.image.pixels == second[i].image.pixels)
        << "drawn differently the second time";
  }
}

}  // namespace
