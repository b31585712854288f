#pragma once
// The floating warning line: every message the game has for the player. A
// message shows at once, 200 pixels below the middle of the line's holder,
// rises to 120 below it over 2 s, waits half a second and fades out; a new
// message starts the rise again. A gold gain can be shown at a given point
// instead, larger, for 1.3 s. The line sits on a canvas of its own drawn
// above every other one, overlays and the ad's video panel included: what it
// says is never covered. One per scene (Instance); a second one removes itself.

#include <string>

#include "engine/Component.h"
#include "engine/StaticState.h"
#include "engine/Tween.h"

namespace engine {
class Text;
class Transform;
class World;
}  // namespace engine

class FloatingWarning : public engine::Component {
 public:
  static inline FloatingWarning* Instance = nullptr;
  static constexpr int SortingOrder = 32000;

  engine::Text* text = nullptr;  // the line's label (on this object)

  void Awake() override;
  void OnDestroy() override;

  // A message the player must not miss (a save that failed): shown on the line
  // at once, and again by the next scene's line when this scene ends while it
  // is still up, or when no scene has a line now.
  static void TellPlayer(const std::string& message);
  // Tells again the message TellPlayer keeps, if any: a new scene's handler
  // calls it once the scene runs (the line itself waits hidden).
  static void TellKept();

  // Logs the message and shows it on the scene's line, if there is one.
  static void Say(const std::string& message);
  // Logs the message and shows it on this line.
  void Show(const std::string& message);
  // Shows a gold gain at a world position (any rise in progress is completed first).
  void ShowAt(const std::string& message, float x, float y, float z);

  // The line, hidden, 200 pixels below the middle of `holder` (a widget of a
  // canvas the scene places); without one, below the middle of the screen, on
  // a canvas of its own.
  static FloatingWarning* Make(engine::World& world, engine::Transform* holder = nullptr);

 private:
  engine::Sequence _sequence;

  // The message TellPlayer keeps until a line has shown it out, and when its time is up.
  static inline std::string _mustSee;
  static inline double _mustSeeUntil = 0;
  static constexpr double ShowSeconds = 3.0;  // the line rises 2 s, stays 0.5 s, fades 0.5 s

  static inline const bool _resetRegistered = engine::StaticState::Register("FloatingWarning", [] {
    Instance = nullptr;
    _mustSee.clear();
    _mustSeeUntil = 0;
  });
};
