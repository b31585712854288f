#pragma once
// The menu's side of the tournament: the tournament panel opening (on the
// join page, or once joined on the bracket at the player's round) and
// closing, joining for the bet chosen, and the join page shown or hidden.
//
// The panel's children by position: 0 its frame (whose width is the width of
// one page), 1 the sliding strip (the join page first, then one column per
// round), 2 the strip's view while not joined, 3 its view once joined. The
// strip is pivoted at its left edge: page k shows centred when the strip
// stands at -(k + 0.5) page widths. One per scene (Instance); a second one
// removes itself.

#include "engine/Component.h"
#include "engine/StaticState.h"

namespace engine {
class GameObject;
class ScrollView;
}  // namespace engine

class TournamentButtonHandler : public engine::Component {
 public:
  static inline TournamentButtonHandler* Instance = nullptr;

  static constexpr int FrameChild = 0;
  static constexpr int SliderChild = 1;
  static constexpr int JoinViewportChild = 2;
  static constexpr int BracketViewportChild = 3;
  static constexpr float OpenJoinSeconds = 0.2f;
  static constexpr float OpenBracketSeconds = 0.26f;
  static constexpr float JoinSlideSeconds = 0.2f;
  static constexpr float CloseSeconds = 0.6f;
  // The strip comes in from this far right of its place, and leaves as far.
  static constexpr float SlideInFrom = 100;

  void Awake() override;
  void OnDestroy() override;

  void OpenTournamentPanel(engine::GameObject* panel);
  void CloseTournamentPanel(engine::GameObject* panel);
  void OnJoinButtonPressed(engine::GameObject* Tournamentpanel);
  // Hide / show every child of the join page (the first child of the strip).
  void SetJoinPanelInTournament(engine::GameObject* SliderPanel);
  void SetJoinPanelBack(engine::GameObject* SliderPanel);

  // Where the strip stands to show page k (0 the join page, r the column of round r).
  static float PageX(float pageWidth, int page);
  // The width of one page of the panel.
  static float PageWidth(engine::GameObject* panel);

 private:
  static engine::GameObject* Child(engine::GameObject* panel, int index);
  static engine::ScrollView* Scroll(engine::GameObject* slider);
  static void SetViewport(engine::GameObject* panel, engine::GameObject* slider, int child);
  void SetRoomsTracking(bool on);

  static inline const bool _resetRegistered =
      engine::StaticState::Register("TournamentButtonHandler", [] { Instance = nullptr; });
};
