#pragma once
// Confetti falling over the whole screen for a few seconds: the tournament
// champion's celebration. The pieces are the icon art's confetti, tinted,
// falling and turning on their own little random generator so the game's
// random draws are left alone.

#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class ConfettiBurst : public engine::Component {
 public:
  static constexpr int PieceCount = 90;
  static constexpr float Lifetime = 3.2f;
  void Play();
  bool IsPlaying() const;

 private:
  std::vector<engine::GameObject*> _pieces;
};
