#pragma once
// The pieces of the menu's reward show, added to the built menu: the reward
// canvas over the menu's panels (the darkening, which leaves the top bar with
// the counter and the level bar bright, and the spawn point the coins and
// orbs fly from), the reward manager on the counter's coin, and the input
// gate on the menu canvas that the manager closes while a reward plays.

namespace engine {
class World;
class Transform;
}  // namespace engine

class CanvasController;
class ObjectManager;

namespace mainmenu {

inline constexpr int RewardCanvasSortingOrder = 50;  // over the menu's panels, under the video's overlay

ObjectManager* BuildRewardShow(engine::World& w, engine::Transform* menuCanvas, CanvasController* canvas);

}  // namespace mainmenu
