#pragma once
// Puts a bot's hand at the side of the visible table when it starts: 0.35
// units in from the edge on its own side, its height squeezed to the safe
// area (a little more on iPhones, whose home bar takes extra room).
// The table does not carry it: there the bots' avatars stand at the sides and
// the table scene places their fans between them.

#include "engine/Component.h"

class PositionBotCards : public engine::Component {
 public:
  static constexpr float EdgeInset = 0.35f;
  static constexpr float IPhoneLowering = 0.127f;
  void Start() override;
};
