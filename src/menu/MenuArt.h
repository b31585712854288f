#pragma once
// The menu's own pictures, drawn by code on first use and cached: the
// backdrop, the five room medallions, the carousel arrows and page dots, the
// settings wheel, the title plate and the toggle track.

#include "engine/Resources.h"

class MenuArt {
 public:
  static engine::SpritePtr Backdrop();
  // Forgets every cached picture (sprites handed out keep theirs); the next call draws afresh.
  static void ClearCache();
  // The room's picture: the table art's when it is registered, else a medallion of the room's metal.
  static engine::SpritePtr Room(int index);
  static engine::SpritePtr Arrow(bool right);
  static engine::SpritePtr Dot(bool active);
  static engine::SpritePtr Wheel();
  static engine::SpritePtr Title();
  static engine::SpritePtr Track();  // the knock/spread switch's track
  static engine::SpritePtr Knob();
  static engine::SpritePtr Close();  // a red disc with a cross
  static engine::SpritePtr Rounded(int width, int height, int radius, engine::Color top, engine::Color bottom);
};
