#pragma once
// The bet panel and the earn-gold panel of the menu, opened over it by the
// PLAY button of the room on show and by "Free gold" (or the gold's "+").

namespace engine {
class World;
class GameObject;
class Transform;
class Slider;
class Text;
}  // namespace engine

class MainMenuController;

namespace mainmenu {

// The bet panel: the room's name, the bet and its slider with the room's
// range, the pot, the knock/spread switch and PLAY.
struct BetPanel {
  engine::GameObject* panel = nullptr;
  engine::Slider* slider = nullptr;
  engine::Text* minLabel = nullptr;
  engine::Text* maxLabel = nullptr;
  engine::Text* pot = nullptr;
  engine::Text* title = nullptr;
};

// Shows the slider's range, the pot of the bet chosen and the room's name.
void RefreshBetLabels(const BetPanel& b);
// `rooms` is the rooms' carousel, whose dragging stops while a panel is open.
BetPanel BuildBetPanel(engine::World& w, engine::Transform* canvasRoot, MainMenuController* menu,
                       engine::GameObject* rooms);
// Free gold for a rewarded video.
engine::GameObject* BuildEarnPanel(engine::World& w, engine::Transform* canvasRoot, engine::GameObject* rooms);

}  // namespace mainmenu
