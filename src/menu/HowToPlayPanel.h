#pragma once
// The menu's "How to play" panel: three tabs (the rules, the league and the
// tournament), each a paged carousel of pictures and texts with arrows, dots
// and a finger's drag.

#include <functional>

namespace engine {
class World;
class GameObject;
class Transform;
}  // namespace engine

class CanvasController;

namespace mainmenu {

// `rooms` is the rooms' carousel, dragged again when the panel closes;
// `showTab` is set to the function that shows one tab (0 the rules).
engine::GameObject* BuildHowToPanel(engine::World& w, engine::Transform* canvasRoot, CanvasController* canvas,
                                    engine::GameObject* rooms, std::function<void(int)>* showTab);

}  // namespace mainmenu
