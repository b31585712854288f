#pragma once
// The league's buttons on the menu: starting a league game (a heart needed,
// else the try-again panel with its heart video), opening the league panel
// (the list slides up to the player's row) and closing it, adding hearts,
// and the result panel's Claim and OK. Wire() hands the league's hooks to
// the menu's button handler, the rewarded video and the season's panels.

namespace engine {
class GameObject;
}

class LeagueButtons {
 public:
  static constexpr const char* TryAgainPanelName = "LeagueTryAgain";

  static void PlayLeague();
  static void OpenLeaguePanel(engine::GameObject* panel);
  static void CloseLeaguePanel(engine::GameObject* panel);
  static void AddHeart(int heart);
  // The season-over panel's buttons. For now they settle the season without the coin flight
  // (LeagueSeason); the reward animations' claim and OK take their place once the menu has them.
  static void onClaimButtonPressed();
  static void onOkButtonPressed();

  // Sets the hooks of the league's components to the menu's handlers.
  static void Wire();
};
