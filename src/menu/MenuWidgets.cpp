/*
 * Small factories that create a named object under a parent, give it a Widget and add the image,
 * text or button it needs. Nearly all of them go through Node for size and position; Stretch is
 * for objects that cover their parent. The objects belong to the World, and callers get plain
 * pointers to adjust further. CenterPanel and PanelCloseButton are the two ends of a panel: one
 * creates it hidden, the other closes it and gives the carousel back its dragging.
 */
#include "menu/MenuWidgets.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "menu/MenuArt.h"
#include "menu/MenuButtonHandler.h"
#include "menu/PageArrows.h"
#include "table/IconArt.h"

using namespace engine;

namespace mainmenu {

// The object has only a Widget and draws nothing until the caller adds an image or text.
GameObject* Node(World& w, Transform* parent, const std::string& name, Vector2 size, Vector2 at) {
  GameObject* o = w.CreateObject(name, parent);
  auto* widget = o->AddComponent<Widget>();
  widget->size = size;
  widget->SetAnchoredPosition(at);
  return o;
}

GameObject* Stretch(World& w, Transform* parent, const std::string& name) {
  GameObject* o = w.CreateObject(name, parent);
  o->AddComponent<Widget>()->StretchToParent();
  return o;
}

UiImage* Picture(World& w, Transform* parent, const std::string& name, SpritePtr sprite, Vector2 size, Vector2 at,
                 Color tint) {
  GameObject* o = Node(w, parent, name, size, at);
  auto* image = o->AddComponent<UiImage>();
  image->sprite = std::move(sprite);
  image->color = tint;
  // A picture laid over a button or slider must not take the press meant for it.
  image->raycastTarget = false;
  return image;
}

Text* Label(World& w, Transform* parent, const std::string& name, const std::string& text, Vector2 size, Vector2 at,
            float fontSize, Color color, bool bold, TextAlign align) {
  GameObject* o = Node(w, parent, name, size, at);
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  t->alignment = align;
  return t;
}

Button* MakeButton(World& w, Transform* parent, const std::string& name, SpritePtr sprite, Vector2 size, Vector2 at,
                   std::function<void()> onClick) {
  GameObject* o = Node(w, parent, name, size, at);
  auto* image = o->AddComponent<UiImage>();
  image->sprite = std::move(sprite);
  // Tests the image's sprite because the parameter has just been moved from. The image is needed
  // even when nothing is drawn, as it is the button's target graphic. A caller can make it visible
  // by setting the colour afterwards.
  if (!image->sprite) image->color = Color::Rgb(255, 255, 255, 0);  // an invisible press area
  auto* button = o->AddComponent<Button>();
  button->targetGraphic = image;
  button->onClick.AddListener(std::move(onClick));
  return button;
}

void AddPageArrows(GameObject* holder, const std::vector<UiImage*>* dots, Button* left, Button* right) {
  auto* arrows = holder->AddComponent<PageArrows>();
  // Only the pointer is passed on, so the vector must live as long as the arrows. Both buttons
  // must carry a UiImage, as those from MakeButton do.
  arrows->dots = dots;
  arrows->activeDot = MenuArt::Dot(true);
  arrows->left = left->gameObject()->GetComponent<UiImage>();
  arrows->right = right->gameObject()->GetComponent<UiImage>();
}

Button* TextButton(World& w, Transform* parent, const std::string& name, const std::string& colour,
                   const std::string& caption, Vector2 size, Vector2 at, std::function<void()> onClick,
                   float fontSize) {
  // The colour completes the art's name: "Green" becomes "ButtonGreen".
  Button* b = MakeButton(w, parent, name, IconArt::Get("Button" + colour), size, at, std::move(onClick));
  // The caption is 30 narrower than the button, so a 460 button leaves 430 for the text, and it
  // sits 6 above the middle.
  Label(w, b->transform(), "Label", caption, {size.x - 30, size.y}, {0, 6}, fontSize, Color::White());
  return b;
}

void Icon(World& w, Transform* parent, const char* name, Vector2 size, Vector2 at) {
  // The name serves both as the object's name and as the key of the art.
  Picture(w, parent, name, IconArt::Get(name), size, at);
}

// Null while no handler exists, so callers test it before use.
MenuButtonHandler* Buttons() { return MenuButtonHandler::Instance; }

// Both results matter: the return value is the whole screen to open and close, while frameOut,
// which must not be null, receives the body to fill with widgets.
GameObject* CenterPanel(World& w, Transform* canvas, const std::string& name, SpritePtr frame, Vector2 size,
                        GameObject** frameOut) {
  GameObject* panel = Stretch(w, canvas, name);
  panel->AddComponent<UiImage>()->color = Color::Rgb(8, 4, 20, 190);
  // Panels start hidden, so the menu can build them all up front.
  panel->AddComponent<PanelGroup>()->Hide();
  GameObject* body = Node(w, panel->transform(), "Frame", size, {0, 0});
  body->AddComponent<UiImage>()->sprite = std::move(frame);
  *frameOut = body;
  return panel;
}

void CloseButton(World& w, Transform* frame, Vector2 at, std::function<void()> onClick) {
  MakeButton(w, frame, "Close", MenuArt::Close(), {110, 110}, at, std::move(onClick));
}

void PanelCloseButton(World& w, Transform* frame, Vector2 at, GameObject* panel, GameObject* rooms) {
  CloseButton(w, frame, at, [panel, rooms] {
    // The panel and the rooms are held as plain pointers and must still exist when the button is
    // pressed. Without a handler neither step runs, so the carousel is not freed while the panel
    // stays open.
    if (!Buttons()) return;
    Buttons()->ClosePanel(panel);
    MenuButtonHandler::EnableFingerTrack(rooms);
  });
}

}  // namespace mainmenu
