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
  // The season-over panel's buttons: the menu's reward show settles the season (the prize
  // flies into the counter) and starts the next; without one (a bare league scene) the season
  // is settled without the flight (LeagueSeason).
  static void onClaimButtonPressed();
  static void onOkButtonPressed();

  // Sets the hooks of the league's components to the menu's handlers.
  static void Wire();
};
