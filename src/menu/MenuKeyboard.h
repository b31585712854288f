#pragma once
// The menu from a keyboard. Left and Right turn the paged carousel on show
// (the rooms, a how-to-play tab) by pressing its arrow as a touch would; Tab
// or Down moves the focus to the next button a touch could reach now, Up to
// the one before (in reading order, top to bottom, left to right), and Enter
// presses the focused button. Without a focus, Enter presses the panel's play
// button (the bet panel's, else the room's), or else the first button in
// reading order; a panel that opens over the focus hands it on the same way.
// The focused button wears a gold ring while the keys are in
// use; a touch puts it away until the next key. A text field being typed in
// keeps its keys.

#include <map>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace engine {
class Button;
class GameObject;
class UiImage;
}  // namespace engine

class MenuKeyboard : public engine::Component {
 public:
  // Buttons Enter presses when nothing has the focus, in this order.
  static constexpr const char* PreferredNames[] = {"PlayButton", "PlayRoom"};

  void Update() override;
  void OnDestroy() override;

  // The focused button (null when none); it may have gone out of reach since.
  engine::Button* Focused() const { return _focused; }
  bool RingShown() const;
  // Every button a touch could press now, in reading order.
  std::vector<engine::Button*> ReachableButtons() const;

 private:
  bool Reachable(engine::Button* button) const;
  bool TurnCarousel(bool right);
  void MoveFocus(int step);
  engine::Button* DefaultFocus() const;
  void PlaceRing();
  engine::SpritePtr RingSprite(int width, int height);

  engine::Button* _focused = nullptr;
  engine::GameObject* _focusedObject = nullptr;  // to tell whether the focused button still lives
  engine::GameObject* _ring = nullptr;
  engine::UiImage* _ringImage = nullptr;
  bool _keysInUse = false;
  std::map<std::pair<int, int>, engine::SpritePtr> _ringSprites;
};
