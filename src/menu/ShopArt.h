#pragma once
// The shop's own pictures, drawn by code in the menu's style: the shop's
// button (a shopping bag with a coin), the free designs' button (a fan of
// three cards) and the "in use" mark under the item the table uses.

#include "engine/Resources.h"

class ShopArt {
 public:
  static engine::SpritePtr ShopIcon();
  static engine::SpritePtr DesignsIcon();
  static engine::SpritePtr InUseMark();
};
