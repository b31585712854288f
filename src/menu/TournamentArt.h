#pragma once
// The tournament panel's pictures, drawn by code in the menu's style: the
// rings around the bracket's avatars (a plain one, the silver one that marks
// a table's winner, the gold one of the player's places), the anonymous
// avatar of a slot not yet known, and the felt of one table of three.

#include "engine/Resources.h"

class TournamentArt {
 public:
  static engine::SpritePtr PlainFrame();
  static engine::SpritePtr WinnerFrame();
  static engine::SpritePtr GoldFrame();
  static engine::SpritePtr AnonymousAvatar();
  static engine::SpritePtr TableFelt(int width, int height, bool players);
  static engine::SpritePtr Cup();
};
