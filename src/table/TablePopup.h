#pragma once
// The buttons of a question asked over the table (built by
// CanvasControllerInGame::BuildPopup; the caller binds them).

#include <string>

namespace engine {
class Button;
}

struct TablePopup {
  struct Choice {
    std::string name;
    std::string colour;  // of the button's art: "Green", "Orange", "Red" or "Blue"
    std::string caption;
  };
  engine::Button* left = nullptr;
  engine::Button* right = nullptr;
};
