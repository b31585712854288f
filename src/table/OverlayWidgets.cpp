/*
 * Creates the overlay's objects under a given parent and, Dim aside, hands back the new object or
 * its main component for the caller to adjust. Node and Stretched make the bare widgets, Picture
 * and Label put content on a Node, and the buttons are Pictures with a Button added. Two private
 * components keep working after the build: one copies a label into its shadow, the other swaps a
 * button's sprite, so later changes to the label or button show without further calls.
 */
#include "table/OverlayWidgets.h"

#include <algorithm>

#include "engine/World.h"
#include "table/IconArt.h"

using namespace engine;

namespace table {

namespace {

// A text whose soft shadow follows it (text, size, box, line and fade).
class TextShadow : public Component {
 public:
  Text* source = nullptr;
  void Update() override { Sync(); }
  // Copies everything but the position, which Label sets once, so a label moved later has to take
  // its shadow along. The fade scales with the label: an alpha of 0.5 gives the shadow 0.275.
  void Sync() {
    auto* self = gameObject()->GetComponent<Text>();
    if (!self || !source) return;
    self->widget()->size = source->widget()->size;
    self->text = source->text;
    self->fontSize = source->fontSize;
    self->alignment = source->alignment;
    self->bold = source->bold;
    self->oneLine = source->oneLine;
    // A hidden label hides its shadow too (the shadow's object stays active to keep following).
    self->color.a = source->gameObject()->activeSelf() ? 0.55f * source->color.a : 0.0f;
  }
};

// Shows the pressed face of a button while a finger is down on it.
class PressedFace : public Component {
 public:
  Button* button = nullptr;
  UiImage* image = nullptr;
  SpritePtr normal, pressed;
  void Update() override {
    // Written on each Update, so a sprite set directly on the image is soon replaced; change
    // normal or pressed instead. A button that is not interactable keeps its normal face.
    if (button && image) image->sprite = button->isPressed() && button->IsInteractable() ? pressed : normal;
  }
};

}  // namespace

// Starts again from the largest size on each call, so a short text after a long one grows back.
// The label's width must be set beforehand, as it is the room to fill.
void SetFitted(Text* label, const std::string& text, float largest) {
  if (!label) return;
  label->text = text;
  label->fontSize = largest;
  label->oneLine = true;  // what still does not fit at the smallest size is cut short, not wrapped
  const float room = label->widget()->size.x;
  // The layout estimate runs narrow for the window's real glyphs: leave a margin.
  const float width = 1.2f * MeasureTextWidth(text, largest, label->bold);
  // With largest 36, room 200 and width 300 the size becomes 24; with room 100 it would be 12 and
  // is held at 14.
  if (width > room && width > 0) label->fontSize = std::max(14.0f, largest * room / width);
}

GameObject* Node(World& w, const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* o = w.CreateObject(name, parent);
  o->AddComponent<Widget>()->size = size;
  o->transform()->SetLocalPosition({pos.x, pos.y, 0});
  return o;
}

GameObject* Stretched(World& w, const std::string& name, Transform* parent) {
  GameObject* o = w.CreateObject(name, parent);
  o->AddComponent<Widget>()->StretchToParent();
  return o;
}

UiImage* Picture(World& w, const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                 const std::string& art, bool catchesTouches) {
  GameObject* o = Node(w, name, parent, pos, size);
  auto* image = o->AddComponent<UiImage>();
  image->sprite = art.empty() ? nullptr : IconArt::Get(art);
  image->raycastTarget = catchesTouches;
  return image;
}

Text* Label(World& w, const std::string& name, Transform* parent, Vector2 pos, float width, float fontSize,
            const std::string& text, Color color, bool bold, TextAlign align, bool shadow) {
  // The box is 1.4 times the type size high: size 50 gives 70 pixels.
  const Vector2 size{width, fontSize * 1.4f};
  Text* main = nullptr;
  GameObject* shade = nullptr;
  // Created before the text, so the shadow comes first among the parent's children.
  if (shadow) shade = Node(w, name + "Shadow", parent, {pos.x + 2, pos.y - 3}, size);
  GameObject* o = Node(w, name, parent, pos, size);
  main = o->AddComponent<Text>();
  main->text = text;
  main->fontSize = fontSize;
  main->color = color;
  main->bold = bold;
  main->alignment = align;
  if (shade) {
    auto* t = shade->AddComponent<Text>();
    t->color = Color(0, 0, 0, 0.55f);
    auto* follow = shade->AddComponent<TextShadow>();
    follow->source = main;
    // Fills the shadow at once instead of leaving it empty until its first Update.
    follow->Sync();
  }
  return main;
}

Button* TextButton(World& w, const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                   const std::string& colour, const std::string& caption) {
  UiImage* image = Picture(w, name, parent, pos, size, "Button" + colour, true);
  auto* button = image->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  // A white tint leaves the art's colours alone, since PressedFace already shows the press.
  button->pressedColor = kWhite;
  auto* face = image->gameObject()->AddComponent<PressedFace>();
  face->button = button;
  face->image = image;
  face->normal = image->sprite;
  face->pressed = IconArt::Get("Button" + colour + "Pressed");
  // A 300 x 100 button gets a caption 260 wide in size 36, raised 4 pixels above the centre.
  Label(w, name + "Label", image->transform(), {0, 4}, size.x - 40, size.y * 0.36f, caption);
  return button;
}

Button* IconButton(World& w, const std::string& name, Transform* parent, Vector2 pos, float size,
                   const std::string& art) {
  UiImage* image = Picture(w, name, parent, pos, {size, size}, art, true);
  auto* button = image->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  return button;
}

// The object stays active while hidden, so showing it means setting all three fields of the group
// back.
PanelGroup* HiddenScreen(World& w, const std::string& name, Transform* parent) {
  GameObject* o = Stretched(w, name, parent);
  auto* group = o->AddComponent<PanelGroup>();
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  return group;
}

void Dim(World& w, Transform* parent, float alpha) {
  GameObject* o = Stretched(w, "Dim", parent);
  auto* image = o->AddComponent<UiImage>();
  image->color = Color(0.02f, 0.02f, 0.06f, alpha);
  image->raycastTarget = true;  // nothing beneath takes the touch
}

}  // namespace table
