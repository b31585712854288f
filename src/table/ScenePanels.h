#pragma once
// A scene's panels (the table's exit question and hints, the menu's how to
// play and its other panels): opening one plays the button sound, shows it
// taking input with a little bounce and pauses the table's card input while
// it is open; closing one undoes that. Both are reported to analytics.

namespace engine {
class GameObject;
}

class ScenePanels {
 public:
  static void Open(engine::GameObject* panel);
  static void Close(engine::GameObject* panel);
  // Shows a panel and makes it take input (alpha 1, interactable, blocking).
  static void Show(engine::GameObject* panel);
  // Hides a panel and lets touches through.
  static void Hide(engine::GameObject* panel);
  // At the table (only there), a panel is open: the player's cards take no touch.
  static void SetTablePanelOpen(bool open);
};
