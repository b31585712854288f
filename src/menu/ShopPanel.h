#pragma once
// The menu's shop, its free design choosers and the profile panel, and the
// controls that open them:
//   Shop       three tabs (tables, cards, avatars), one item on show with its
//              arrows, its price or state and its buy / equip button
//   Designs    two tabs of free designs (tables, cards) with a USE button
//   Profile    the name field and the avatar carousel, opened by the avatar
// The Shop and Designs buttons sit beside the title.

namespace engine {
class World;
class GameObject;
class Transform;
}  // namespace engine

class CanvasController;

namespace mainmenu {

struct ShopPanels {
  engine::GameObject* shop = nullptr;
  engine::GameObject* designs = nullptr;
  engine::GameObject* profile = nullptr;
};

// `safe` is the menu's safe area (the opening buttons), `canvasRoot` the
// canvas the panels lie on; `rooms` stops being dragged while one is open.
ShopPanels BuildShopPanels(engine::World& w, engine::Transform* canvasRoot, engine::Transform* safe,
                           CanvasController* canvas, engine::GameObject* rooms);

}  // namespace mainmenu
