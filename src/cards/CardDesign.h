#pragma once
// The look of one card design: the face ground and the back, the four suit
// icons, the court pictures, the label colours and the few numbers that place
// them on a card. One record per design index is registered at
// "Prefabs/Card_<index>" (see CardArt.h); the table's theme controller loads
// the one the player chose and every card of the scene reads it.
//
// Card layout (card-local world units, origin at the card's centre, x right,
// y up; the card is 2.4 x 3.36, the size of `cardGround` and `cardBack`): see
// CardLayout below. The card template places its parts at these base values
// and a design then nudges them:
//   - top icon at CardLayout::TopIcon + cardIconPosition (x, y), bottom icon at
//     CardLayout::BottomIcon - cardIconPosition, turned 180 degrees;
//   - the middle picture's holder sits at the centre with scale faceIconScale
//     (component by component); inside it the middle picture is at (0, 0)
//     with scale 1, except that cards 1-10 show the suit icon with local scale
//     middleIconScale, and court cards show the court picture moved by
//     faceIconPosition (x, y). A pip is therefore faceIconScale *
//     middleIconScale times the icon sprite's size, a court picture
//     faceIconScale times its own.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "cards/CardType.h"
#include "engine/Math.h"
#include "engine/Resources.h"

// Where the parts of a card go before a design moves them; world units as above.
struct CardLayout {
  static constexpr float Width = 2.4f;
  static constexpr float Height = 3.36f;
  static constexpr float CornerRadius = 0.14f;
  // Value labels: text centred here, capital letters LabelCapHeight tall
  // (a font size of about 1.4 times that); the bottom one turned 180 degrees.
  // The index is large: the face shows one suit picture whatever the value,
  // so the corner is what a player reads, in a fanned hand and on a small
  // spread alike ("10" still fits inside the border).
  static constexpr engine::Vector3 TopLabel{-0.72f, 1.22f, 0};
  static constexpr engine::Vector3 BottomLabel{0.72f, -1.22f, 0};
  static constexpr float LabelCapHeight = 0.46f;
  // Suit icons under the labels (centre of the icon sprite), drawn
  // IndexIconScale times the icon sprite's size.
  static constexpr engine::Vector3 TopIcon{-0.76f, 0.70f, 0};
  static constexpr engine::Vector3 BottomIcon{0.76f, -0.70f, 0};
  static constexpr float IndexIconScale = 1.3f;
  // Court pictures are drawn this much smaller than their sprite, so they
  // stay clear of the large corner indices.
  static constexpr float CourtScale = 0.78f;
  // The middle picture and its holder.
  static constexpr engine::Vector3 Middle{0, 0, 0};
  // Sprite sizes in world units at scale 1.
  static constexpr float IconSize = 0.32f;    // square; the suit shape fills about 0.28
  static constexpr float CourtWidth = 1.44f;  // court picture
  static constexpr float CourtHeight = 2.40f;
  // Pixel sizes and densities of the generated sprites.
  static constexpr int CardPixelsWide = 240;
  static constexpr int CardPixelsHigh = 336;
  static constexpr float CardPixelsPerUnit = 100;
  static constexpr int IconPixels = 128;
  static constexpr float IconPixelsPerUnit = 400;
  static constexpr int CourtPixelsWide = 144;
  static constexpr int CourtPixelsHigh = 240;
  static constexpr float CourtPixelsPerUnit = 100;
};

struct CardDesign {
  // Shown by the design choosers.
  std::string name;
  // Label colour: element 0 for black cards, element 1 for red cards.
  std::array<engine::Color, 2> cardColors{engine::Color::Black(), engine::Color::Rgb(200, 20, 30)};
  // A four-colour deck's label colours, one per suit in icon order (Clubs,
  // Diamonds, Hearts, Spades); unset, the labels follow cardColors. Only the
  // look: a card's colour in the rules stays red or black.
  std::optional<std::array<engine::Color, 4>> suitColors;
  // Corner labels: font size as a multiple of the layout's, and a nudge of the
  // top label (the bottom one moves the opposite way), in world units.
  float labelScale = 1;
  engine::Vector3 labelPosition{0, 0, 0};
  // Suit icons in the order Clubs, Diamonds, Hearts, Spades (not CardType order).
  std::array<engine::SpritePtr, 4> cardIcons;
  engine::SpritePtr cardGround;  // base sprite face up
  engine::SpritePtr cardBack;    // base sprite face down
  engine::Vector3 middleIconScale{1, 1, 1};
  // Court pictures per suit: element 0 king, 1 queen, 2 jack (element 13 - value).
  std::array<engine::SpritePtr, 3> faceIconsClubs;
  std::array<engine::SpritePtr, 3> faceIconsDiamonds;
  std::array<engine::SpritePtr, 3> faceIconsHearts;
  std::array<engine::SpritePtr, 3> faceIconsSpades;
  engine::Vector3 cardIconPosition{0, 0, 0};
  engine::Vector3 faceIconScale{1, 1, 1};
  engine::Vector3 faceIconPosition{0, 0, 0};
  bool disableBottomIcon = false;
  // One face-up card (the king of hearts) for the design choosers; the back
  // is `cardBack`.
  engine::SpritePtr preview;

  // Resource folder of the design's sprites ("Cards/3"); see CardArt.h.
  std::string artFolder;

  // The colour of a card's corner labels.
  engine::Color LabelColorFor(CardType type) const;
  // The suit's icon, mapping CardType to the icon order above.
  const engine::SpritePtr& IconFor(CardType type) const;
  // The suit's court pictures (king, queen, jack).
  const std::array<engine::SpritePtr, 3>& FaceIconsFor(CardType type) const;
  // Court picture of a jack, queen or king (value 11-13); null for other values.
  engine::SpritePtr FaceIconFor(CardType type, int value) const;

  // True once every sprite field is set.
  bool HasArt() const;
  // Fills the sprite fields from `artFolder` (each drawn on first use, then
  // cached by the resources). Returns HasArt().
  bool LoadArt(engine::Resources& resources = engine::Resources::Shared());

  // The record at `path` with its art loaded: registers the built-in designs
  // first when nothing is registered there, and falls back to design 0 (with a
  // warning) for a path that names no design, such as a corrupt stored index.
  static std::shared_ptr<CardDesign> Load(const std::string& path,
                                          engine::Resources& resources = engine::Resources::Shared());
};
