#pragma once
// The pieces the menu scene is built from: rectangles placed by anchored
// position, pictures, labels, buttons (glossy text buttons of the icon art,
// invisible press areas), the carousels' page arrows, and the panels that
// open over the menu with their close buttons. Positions and sizes are
// canvas pixels.

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Widgets.h"

namespace engine {
class World;
class GameObject;
class Transform;
}  // namespace engine

class MenuButtonHandler;

namespace mainmenu {

inline constexpr engine::Color Gold = engine::Color::Rgb(255, 214, 90);
inline constexpr engine::Color Ink = engine::Color::Rgb(60, 24, 96);
inline constexpr engine::Color Cream = engine::Color::Rgb(255, 246, 226);

engine::GameObject* Node(engine::World& w, engine::Transform* parent, const std::string& name, engine::Vector2 size,
                         engine::Vector2 at);
engine::GameObject* Stretch(engine::World& w, engine::Transform* parent, const std::string& name);
// A picture that lets touches through.
engine::UiImage* Picture(engine::World& w, engine::Transform* parent, const std::string& name, engine::SpritePtr sprite,
                         engine::Vector2 size, engine::Vector2 at, engine::Color tint = engine::Color::White());
engine::Text* Label(engine::World& w, engine::Transform* parent, const std::string& name, const std::string& text,
                    engine::Vector2 size, engine::Vector2 at, float fontSize,
                    engine::Color color = engine::Color::White(), bool bold = true,
                    engine::TextAlign align = engine::TextAlign::Center);
// A button on its picture; without one, an invisible press area.
engine::Button* MakeButton(engine::World& w, engine::Transform* parent, const std::string& name,
                           engine::SpritePtr sprite, engine::Vector2 size, engine::Vector2 at,
                           std::function<void()> onClick);
// The carousel's arrows dim at its ends.
void AddPageArrows(engine::GameObject* holder, const std::vector<engine::UiImage*>* dots, engine::Button* left,
                   engine::Button* right);
// A glossy button of the icon art "Button<colour>" with its caption.
engine::Button* TextButton(engine::World& w, engine::Transform* parent, const std::string& name,
                           const std::string& colour, const std::string& caption, engine::Vector2 size,
                           engine::Vector2 at, std::function<void()> onClick, float fontSize = 56);
// A picture of the icon art piece `name`.
void Icon(engine::World& w, engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at);
MenuButtonHandler* Buttons();

// Where the round buttons beside the title and the rooms sit, from the top
// middle of the safe area: two columns clear of the title, the room picture
// and its arrows, each slot a 150 button with its caption under it.
struct SideSlots {
  static constexpr engine::Vector2 LeftTop{-445, -430};  // the daily bonus
  static constexpr engine::Vector2 RightTop{445, -430};
  static constexpr engine::Vector2 LeftMiddle{-445, -660};
  static constexpr engine::Vector2 RightMiddle{445, -660};
  static constexpr engine::Vector2 LeftLow{-445, -1070};
  static constexpr engine::Vector2 RightLow{445, -1070};
};
// A panel over the menu: a dimmed screen that swallows touches, and the frame as its first child.
engine::GameObject* CenterPanel(engine::World& w, engine::Transform* canvas, const std::string& name,
                                engine::SpritePtr frame, engine::Vector2 size, engine::GameObject** frameOut);
void CloseButton(engine::World& w, engine::Transform* frame, engine::Vector2 at, std::function<void()> onClick);
// The close button of a panel opened over the rooms: it closes `panel` and
// lets the rooms' carousel be dragged again.
void PanelCloseButton(engine::World& w, engine::Transform* frame, engine::Vector2 at, engine::GameObject* panel,
                      engine::GameObject* rooms);

}  // namespace mainmenu
