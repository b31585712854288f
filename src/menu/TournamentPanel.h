#pragma once
// The tournament panel of the menu, opened by its button on the menu (and at
// once when the player comes back between rounds):
//
//   frame     the title, the player and the prize, the close button
//   strip     the join page (the prize of the tier chosen, the three entry
//             bets on their slider, the knock/spread switch of the
//             tournament), then one column per round: the tables of three
//             with the player's place at the first one
//   views     the strip's view before joining and once joined (which keeps
//             the join page out of reach)
//   buttons   JOIN before joining; PLAY with the round gauge under it once joined

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class CanvasController;
class MainMenuController;

namespace mainmenu {

inline constexpr float TournamentPageWidth = 1000;
inline constexpr float TournamentPageHeight = 1500;

// The panel; `rooms` is the rooms' carousel, which stops following the
// finger while the panel is open.
engine::GameObject* BuildTournamentPanel(engine::World& w, engine::Transform* canvasRoot, MainMenuController* menu,
                                         CanvasController* canvas);
// The menu's button that opens the panel.
void BuildTournamentButton(engine::World& w, engine::Transform* parent, engine::GameObject* panel);

}  // namespace mainmenu
