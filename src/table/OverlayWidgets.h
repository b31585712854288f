#pragma once
// The pieces the table's overlay is built from, in the table's look: plain
// rectangles, pictures of the icon art, labels with a soft shadow that
// follows them, glossy text buttons that show their pressed face, icon
// buttons, hidden full-screen panel groups and the dimmed backdrop of a
// question. Positions and sizes are canvas pixels from the parent's centre.

#include <string>

#include "engine/Math.h"
#include "engine/Widgets.h"

namespace engine {
class World;
class GameObject;
class Transform;
}  // namespace engine

namespace table {

inline constexpr engine::Color kGoldText = engine::Color::Rgb(255, 222, 120);
inline constexpr engine::Color kWhite = engine::Color::White();

// Sets a name on its plate, shrinking the type when the name is long.
void SetFitted(engine::Text* label, const std::string& text, float largest);

engine::GameObject* Node(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                         engine::Vector2 size);
engine::GameObject* Stretched(engine::World& w, const std::string& name, engine::Transform* parent);
// A picture of the icon art `art` (none when empty); it lets touches through unless told.
engine::UiImage* Picture(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                         engine::Vector2 size, const std::string& art, bool catchesTouches = false);
// A label one line high, with a soft shadow that follows its text, size, box and fade.
engine::Text* Label(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                    float width, float fontSize, const std::string& text, engine::Color color = kWhite,
                    bool bold = true, engine::TextAlign align = engine::TextAlign::Center, bool shadow = true);
// A glossy button of the art "Button<colour>" with its caption; shows "Button<colour>Pressed" while held.
engine::Button* TextButton(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                           engine::Vector2 size, const std::string& colour, const std::string& caption);
engine::Button* IconButton(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                           float size, const std::string& art);
// A full-screen panel group, hidden and letting touches through.
engine::PanelGroup* HiddenScreen(engine::World& w, const std::string& name, engine::Transform* parent);
// A dark veil over everything beneath, which takes every touch.
void Dim(engine::World& w, engine::Transform* parent, float alpha);

}  // namespace table
