#pragma once
// The buttons of a question asked over the table (built by
// CanvasControllerInGame::BuildPopup; the caller binds them).

#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

struct TablePopup {
  struct Choice {
    std::string name;
    std::string colour;  // of the button's art: "Green", "Orange", "Red" or "Blue"
    std::string caption;
  };
  engine::Text* body = nullptr;
  engine::Button* left = nullptr;
  engine::Button* right = nullptr;
};
