/*
 * Mirrors the inset edge for a hand laid out left of centre and sets z to 0.
 */
#include "menu/PositionBotCards.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "profile/Data.h"

using namespace engine;

void PositionBotCards::Start() {
  Vector3 p = transform()->localPosition();
  float x = Data::Width - EdgeInset;
  if (p.x < 0) x = -x;
  // A safe area 1800 high on a 2000 pixel screen gives 0.9, or 0.773 on an iPhone.
  float factor = Screen::SafeArea().height / static_cast<float>(Screen::Height());
  if (Screen::DeviceModel().starts_with("iPhone")) factor -= IPhoneLowering;
  transform()->SetLocalPosition({x, p.y * factor, 0});
}
