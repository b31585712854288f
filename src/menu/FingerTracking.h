#pragma once
// Drag-to-turn for a paged carousel. The object's tag names the carousel
// ("HowToPlay", "LeagueInfo", "TournamentInfo", or "ChipBasedRooms" for the
// betting rooms). While no page turn runs, a finger that went down on the
// tracker's rectangle drags the page on show along with it; when it lifts
// less than 50 pixels from where it went down the page snaps back, farther
// it turns the page (leftwards to the next page, rightwards to the previous).
// The tracker sleeps while its panel is hidden.

#include <set>

#include "engine/Component.h"
#include "engine/StaticState.h"

class FingerTracking : public engine::Component {
 public:
  static constexpr float TurnDistance = 50.0f;  // pixels
  static constexpr float DragSeconds = 0.05f;
  // No page turn is running (cleared when a turn starts, set when it ends).
  static inline bool SwapDone = true;

  float _startPositionHolderX = 0;
  float _startPositionX = 0;
  float _endPositionX = 0;

  void Update() override;

 private:
  bool Listening() const;
  std::set<int> _fingers;  // fingers that went down on the tracker

  static inline const bool _resetRegistered = engine::StaticState::Register("FingerTracking", [] { SwapDone = true; });
};
