#pragma once
// The menu scene ("Main"), built by code on the 1080 x 1920 canvas:
//
//   top bar      avatar, name, level badge with its progress bar, gold with
//                a "+" for free gold, the settings drop-down (sound, hints)
//   title        the game's name, pulsing, with the daily bonus button beside it
//   rooms        the five betting rooms as a paged carousel (arrows, drag,
//                dots, room name, level locks), and the PLAY button that
//                opens the bet panel of the room on show
//   bottom       "How to play" and "Free gold"
//   panels       the bet panel (slider, bet and pot labels, knock/spread
//                switch, play), how to play (rules, league and tournament
//                information, each a paged carousel), the earn-gold panel
//                and the daily bonus panel (DailyBonusPanel)
//   rewards      the reward canvas over the panels: the darkening and the
//                coins and orbs of the reward show (RewardShow)
//   overlay      the warning line and the rewarded video's waiting overlay
//
//   league       the trophy left of the title opens the league panels
//                (LeaguePanels)
//
// Controls for features this build does not have are not shown.
//
// The panels are built in their own files (MenuPanels: bet and earn gold;
// HowToPlayPanel), from the pieces of MenuWidgets.

namespace engine {
class World;
}

inline constexpr const char* MainMenuSceneName = "Main";

void BuildMainMenuScene(engine::World& world);
