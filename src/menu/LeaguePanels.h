#pragma once
// The league's panels on the menu, built from the menu's pieces:
//
//   League           the ranked list of 25 under a header with the prizes,
//                    the season countdown and the hearts; the play and
//                    information buttons below it. Children by position:
//                    0 the backdrop, 1 the list area (its child 0 the list
//                    content), 2 the header, 3 the bottom bar.
//   LeagueIsOver     the season's result: placement, prize, Claim or OK
//   LeagueTryAgain   no hearts left: a heart for a short video
//   LeagueStatus     the rank popup (once per run)
//   LeagueInfoPanel  six pages about the league
//
// The league's components (league/) sit on them: the list, the season's
// clock (on `controllers`), the rank popup, the information pages and the
// layout pieces.

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class CanvasController;

namespace mainmenu {

struct LeaguePanelSet {
  engine::GameObject* league = nullptr;
  engine::GameObject* result = nullptr;
  engine::GameObject* tryAgain = nullptr;
  engine::GameObject* status = nullptr;
  engine::GameObject* info = nullptr;
};

// `rooms` is the rooms' carousel, dragged again when a panel closes.
LeaguePanelSet BuildLeaguePanels(engine::World& w, engine::Transform* canvasRoot, engine::GameObject* controllers,
                                 CanvasController* canvas, engine::GameObject* rooms);

}  // namespace mainmenu
