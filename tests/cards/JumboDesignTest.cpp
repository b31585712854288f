// The easy-to-read design "Jumbo": a four-colour deck (each suit its own
// colour) with extra-large corner indices. Only the look changes: the rules
// still see red and black cards.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cards/Card.h"
#include "cards/CardArt.h"
#include "cards/CardDesign.h"
#include "cards/CardTemplate.h"
#include "cards/ThemeController.h"
#include "engine/Painter.h"
#include "engine/TextRenderer.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "support/TestSupport.h"

using engine::Color;
using engine::Image;

namespace {

constexpr int Jumbo = 3;
constexpr int Classic = 0;
// Icon order, as the design record keeps its suits.
const CardType Suits[4] = {CardType::Clubs, CardType::Diamonds, CardType::Hearts, CardType::Spades};

float Distance(Color a, Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Which colour family a suit's ink belongs to: 0 green, 1 blue, 2 red, 3 black, -1 none of them.
int Family(Color c) {
  if (c.r < 0.15f && c.g < 0.15f && c.b < 0.15f) return 3;
  if (c.g > c.r + 0.2f && c.g > c.b + 0.1f) return 0;
  if (c.b > c.r + 0.3f && c.b > c.g + 0.2f) return 1;
  if (c.r > c.g + 0.4f && c.r > c.b + 0.4f) return 2;
  return -1;
}

std::shared_ptr<CardDesign> Design(int index, engine::Resources& resources) {
  RegisterCardDesigns(resources);
  return CardDesign::Load(CardArt::RecordPath(index), resources);
}

// Rows of the first block of ink in the top-left corner of a face (the index
// above the small suit icon): pixels within reach of `ink`.
int IndexHeight(const Image& face, Color ink) {
  int first = -1, last = -1;
  for (int y = 0; y < face.height / 3; ++y) {
    bool any = false;
    for (int x = 0; x < face.width / 3 && !any; ++x) any = Distance(engine::UnpackColor(face.At(x, y)), ink) < 0.3f;
    if (any && first < 0) first = y;
    if (any) last = y;
    if (!any && first >= 0) break;
  }
  return first < 0 ? 0 : last - first + 1;
}

}  // namespace

TEST(JumboDesign, EachSuitHasItsOwnClearlyDistinctColour) {
  engine::Resources resources;
  auto jumbo = Design(Jumbo, resources);
  ASSERT_TRUE(jumbo && jumbo->HasArt());
  ASSERT_TRUE(jumbo->suitColors.has_value());
  std::vector<Color> icons, labels;
  for (int suit = 0; suit < 4; ++suit) {
    const Image& icon = *jumbo->cardIcons[static_cast<size_t>(suit)]->image;
    icons.push_back(engine::UnpackColor(icon.At(icon.width / 2, icon.height / 2)));
    labels.push_back(jumbo->LabelColorFor(Suits[suit]));
    EXPECT_EQ(Family(icons.back()), suit) << "icon " << suit;
    EXPECT_EQ(Family(labels.back()), suit) << "label " << suit;
  }
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      EXPECT_GT(Distance(icons[a], icons[b]), 0.45f) << a << " " << b;
      EXPECT_GT(Distance(labels[a], labels[b]), 0.45f) << a << " " << b;
    }
  }
  // The courts wear their suit's colour too, and the composed face shows it in the corner.
  const Image& king = *jumbo->FaceIconFor(CardType::Diamonds, 13)->image;
  int blue = 0;
  for (int i = 0; i < king.width * king.height; ++i)
    blue += Family(engine::UnpackColor(king.pixels[static_cast<size_t>(i)])) == 1;
  EXPECT_GT(blue, king.width * king.height / 20);
  Image seven = CardArt::RenderCardFace(*jumbo, CardType::Clubs, 7);
  EXPECT_GT(IndexHeight(seven, labels[0]), 0);

  // Every other design keeps its red and black pair.
  for (int d = 0; d < CardArt::DesignCount; ++d) {
    if (d != Jumbo) { EXPECT_FALSE(Design(d, resources)->suitColors.has_value()) << d; }
  }
}

TEST(JumboDesign, CornerIndicesAreExtraLargeAndFitTheCard) {
  engine::Resources resources;
  auto jumbo = Design(Jumbo, resources);
  auto classic = Design(Classic, resources);
  ASSERT_TRUE(jumbo && classic);
  for (int value : {7, 10, 12}) {
    Image big = CardArt::RenderCardFace(*jumbo, CardType::Spades, value);
    Image usual = CardArt::RenderCardFace(*classic, CardType::Spades, value);
    int jumboHeight = IndexHeight(big, jumbo->LabelColorFor(CardType::Spades));
    int classicHeight = IndexHeight(usual, classic->LabelColorFor(CardType::Spades));
    EXPECT_GE(jumboHeight, classicHeight * 1.15f) << value;
    // Clear of the card's top edge and border.
    bool inkOnTopRows = false;
    for (int x = 12; x < big.width / 3; ++x)
      inkOnTopRows |= Distance(engine::UnpackColor(big.At(x, 6)), Color::Black()) < 0.3f;
    EXPECT_FALSE(inkOnTopRows) << value;
  }
}

TEST(JumboDesign, CardsOnTheTableShowTheLookButKeepTheirRulesColour) {
  Data::CardIndex = Jumbo;
  auto world = testing_support::MakeWorld();
  world->CreateObject("Theme")->AddComponent<ThemeController>();
  ASSERT_TRUE(ThemeController::Instance);
  auto design = ThemeController::Instance->GetCardDesign();
  ASSERT_TRUE(design && design->suitColors);
  for (CardType type : Suits) {
    Card* card = CreateCard(*world, nullptr, type, 9);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->cardColor, ColorOf(type));
    auto labels = card->front->GetComponentsInChildren<engine::TextRenderer>(true);
    ASSERT_EQ(labels.size(), 2u);
    for (engine::TextRenderer* label : labels) {
      EXPECT_EQ(label->color, design->LabelColorFor(type)) << CardTypeName(type);
      EXPECT_NEAR(label->fontSize, CardLayout::LabelCapHeight * 1.4f * design->labelScale, 1e-5f);
    }
  }
  EXPECT_GE(design->labelScale, 1.2f);
  EXPECT_EQ(ColorOf(CardType::Clubs), CardColor::Black);
  EXPECT_EQ(ColorOf(CardType::Diamonds), CardColor::Red);
}
