#pragma once
// The daily bonus on the menu: its button beside the title (it slides up
// into place as the menu starts) and its panel: seven day slots (days 1-6 in
// two rows of three, the 7th day a long slot below them), each with its gold,
// its tick when claimed and a glow on the slot the next claim marks; the
// CLAIM button and the time until the next claim.

namespace engine {
class World;
class Transform;
class GameObject;
}  // namespace engine

class DailyBonus;

namespace mainmenu {

DailyBonus* BuildDailyBonus(engine::World& w, engine::Transform* safeArea, engine::Transform* canvasRoot,
                            engine::GameObject* rooms);

}  // namespace mainmenu
