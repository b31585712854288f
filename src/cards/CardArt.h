#pragma once
// The nine built-in card designs, drawn by code. Designs 0-4 are free and
// 5-8 are sold in the shop (shop card position k is design k + 5):
//   0 Classic    white face, red and black suits, blue lattice back
//   1 Modern     flat colours, no outlines, teal triangle back
//   2 Vintage    cream face, sepia and burgundy, ornate burgundy back
//   3 Jumbo      high contrast, huge pips, bold black border, striped back
//   4 Midnight   dark face with light labels, honeycomb back
//   5 Gold Foil  black face, gold-foil suits, art-deco back
//   6 Neon       glowing outlines on ink blue, synthwave back
//   7 Marquetry  maple face, inlaid wood suits, walnut compass-star back
//   8 Royal      ivory and gold, jewel-tone suits, purple crown back
//
// RegisterCardDesigns() puts one CardDesign record per design at
// "Prefabs/Card_<i>" and registers its sprites as lazily drawn resources
// (nothing is drawn before a sprite is first loaded; it is cached after):
//   Cards/<i>/Ground, Cards/<i>/Back, Cards/<i>/Preview
//   Cards/<i>/Icons/0Clubs, 1Diamonds, 2Hearts, 3Spades
//   Cards/<i>/Faces/<Suit>/0King, 1Queen, 2Jack
// and, for the design choosers, a back and face pair per design in path order
// (the chooser takes sprite 2k as the back and 2k + 1 as the face):
//   examples/cards/Card_<i>_0Back, examples/cards/Card_<i>_1Face      (i = 0..4)
//   examples/shopcards/Card_<i>_0Back, examples/shopcards/Card_<i>_1Face (i = 5..8)
// Sprite sizes and the card layout are in CardDesign.h (CardLayout).

#include <string>

#include "cards/CardDesign.h"
#include "cards/CardType.h"
#include "engine/Resources.h"

class CardArt {
 public:
  static constexpr int DesignCount = 9;
  static constexpr int FreeDesignCount = 5;

  // "Prefabs/Card_<index>" and "Cards/<index>".
  static std::string RecordPath(int index);
  static std::string SpriteFolder(int index);

  // Registers every design that is not registered yet (see above).
  static void Register(engine::Resources& resources = engine::Resources::Shared());

  // The pictures themselves, drawn anew on every call. `icon` is in the icon
  // order (0 Clubs, 1 Diamonds, 2 Hearts, 3 Spades); `court` 0 king, 1 queen,
  // 2 jack. Indices are clamped into range.
  static engine::Image DrawGround(int design);
  static engine::Image DrawBack(int design);
  static engine::Image DrawSuitIcon(int design, int icon);
  static engine::Image DrawCourt(int design, int icon, int court);

  // A whole face-up card (ground size) laid out from the record's numbers the
  // way the card template places them, with the value labels drawn as simple
  // strokes. Used for the choosers' preview and for looking at a design.
  static engine::Image RenderCardFace(const CardDesign& design, CardType type, int value);
};

// Registers the nine card designs in the shared resources (idempotent).
void RegisterCardDesigns(engine::Resources& resources = engine::Resources::Shared());
