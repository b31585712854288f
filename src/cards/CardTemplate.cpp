/*
 * Builds a playing card as a tree of game objects and supplies the two sprites that every card
 * shares, the group marker and the selection highlight. CreateCard is the way in: it registers the
 * template, instantiates it by path, which leads to Build, and then gives the blank card its suit
 * and value. Build hangs the parts under one root and hands the Card component pointers to those
 * it works with. The sprites are registered as factories under fixed names and loaded by Build, so
 * registration has to come before loading.
 */
#include "cards/CardTemplate.h"

#include <algorithm>
#include <memory>
#include <string>

#include "cards/Card.h"
#include "cards/CardDesign.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Painter.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/World.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The marker: a rounded tab 0.40 x 0.24 centred under the top suit icon.
constexpr Vector3 MarkerPosition{-0.96f, 0.60f, 0};
// Pixels divided by this give the size in world units: 80 / 200 = 0.40 and 48 / 200 = 0.24. Change
// the three together to sharpen the tab without resizing it.
constexpr float MarkerPixelsPerUnit = 200;
constexpr int MarkerPixelsWide = 80;
constexpr int MarkerPixelsHigh = 48;

// The highlight: the card's outline with a glow reaching GlowPixels beyond it.
constexpr int GlowPixels = 18;

engine::SpritePtr MakeSprite(const std::string& name, engine::Image image, float pixelsPerUnit) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  // The image is held as const because one sprite serves all cards; a change made for one would
  // show on the rest.
  sprite->image = std::make_shared<const engine::Image>(std::move(image));
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

engine::SpritePtr DrawGroupMarker() {
  engine::Image image(MarkerPixelsWide, MarkerPixelsHigh);
  engine::Painter p(image);
  const float w = MarkerPixelsWide, h = MarkerPixelsHigh, r = h * 0.5f;
  // A dark rim keeps a pale tint readable on a white face and a dark one on a dark face.
  p.FillRoundedRect(0, 0, w, h, r, Color(0, 0, 0, 0.45f));
  // The body is white so that a tint can colour it. Taking the 3-pixel inset off the radius as
  // well (24 to 21) keeps the rim evenly wide round the ends.
  p.FillRoundedRect(3, 3, w - 6, h - 6, r - 3, Color::White());
  // A soft sheen on the upper half.
  p.FillRoundedRect(8, 6, w - 16, h * 0.32f, h * 0.16f, Color(1, 1, 1, 0.55f));
  return MakeSprite(CardTemplate::GroupMarkerSprite, std::move(image), MarkerPixelsPerUnit);
}

engine::SpritePtr DrawSelection() {
  const float ppu = CardLayout::CardPixelsPerUnit;
  const int cardW = CardLayout::CardPixelsWide, cardH = CardLayout::CardPixelsHigh;
  // The margin on each side equals the widest ring: with outside = 18 its corner lands at g - 18 =
  // 0, exactly on the image's edge. A wider ring would be cut off unless GlowPixels grows too.
  engine::Image image(cardW + 2 * GlowPixels, cardH + 2 * GlowPixels);
  engine::Painter p(image);
  const float g = GlowPixels, r = CardLayout::CornerRadius * ppu;
  const Color gold = Color::Rgb(255, 206, 64);
  // The glow: rings round the card, fading outwards, stacked so they add up
  // towards the edge; nothing is drawn over the card's own face.
  auto ring = [&](float outside, float inside, Color color) {
    engine::Path path;
    path.AddRoundedRect(g - outside, g - outside, cardW + 2 * outside, cardH + 2 * outside, r + outside);
    path.AddRoundedRect(g + inside, g + inside, cardW - 2 * inside, cardH - 2 * inside, std::max(1.0f, r - inside));
    // Turns the inner rectangle, added last, into a hole, so only the band between the two
    // outlines is filled.
    path.Hole();
    p.Fill(path, color);
  };
  // All six rings start at the card's edge and reach different distances, so the pixels next to
  // the card get six layers and those beyond 15 pixels just one.
  for (float outside : {18.0f, 15.0f, 12.0f, 9.5f, 7.0f, 5.0f}) ring(outside, 0, gold.WithAlpha(0.14f));
  // Unlike the glow, this line straddles the edge, 3 pixels outside and 3 inside; the paler one
  // after it lies on top, 1 pixel each way.
  ring(3.0f, 3.0f, gold);
  ring(1.0f, 1.0f, Color::Rgb(255, 248, 214));
  return MakeSprite(CardTemplate::SelectionSprite, std::move(image), ppu);
}

engine::GameObject* Part(engine::World& world, const char* name, engine::Transform* parent, Vector3 position,
                         float turnDegrees = 0) {
  engine::GameObject* part = world.CreateObject(name, parent);
  part->transform()->SetLocalPosition(position);
  if (turnDegrees != 0) part->transform()->SetLocalEulerAngles({0, 0, turnDegrees});
  return part;
}

engine::TextRenderer* Label(engine::GameObject* part) {
  auto* label = part->AddComponent<engine::TextRenderer>();
  label->fontSize = CardLayout::LabelCapHeight * 1.4f;
  label->bold = true;
  label->alignment = engine::TextAlign::Center;
  return label;
}

}  // namespace

void CardTemplate::Register(engine::Resources& resources) {
  // Each name is checked by itself, so repeated calls add nothing twice and a sprite already
  // present under that name is kept.
  if (!resources.HasSprite(GroupMarkerSprite)) resources.AddSpriteFactory(GroupMarkerSprite, DrawGroupMarker);
  if (!resources.HasSprite(SelectionSprite)) resources.AddSpriteFactory(SelectionSprite, DrawSelection);
  if (!resources.HasTemplate(Path)) resources.AddTemplate(Path, &CardTemplate::Build);
}

const std::vector<Color>& CardTemplate::GroupColors() {
  static const std::vector<Color> colors = {
      Color::Rgb(30, 136, 229),  // blue
      Color::Rgb(255, 152, 0),   // orange
      Color::Rgb(67, 160, 71),   // green
      Color::Rgb(142, 36, 170),  // purple
      Color::Rgb(0, 188, 212),   // cyan
      Color::Rgb(253, 216, 53),  // yellow
  };
  return colors;
}

engine::GameObject* CardTemplate::Build(engine::World& world, engine::Transform* parent) {
  engine::Resources& resources = world.resources();
  // Repeats the registration CreateCard makes, so that Build also finds its sprites when the
  // template is instantiated some other way.
  Register(resources);
  // Drawn on the first card, then shared by all.
  const engine::SpritePtr marker = resources.LoadSprite(GroupMarkerSprite);
  const engine::SpritePtr selection = resources.LoadSprite(SelectionSprite);

  engine::GameObject* root = world.CreateObject("Card", parent);
  root->tag = "Card";
  root->layer = Card::UntouchableLayer;
  root->AddComponent<engine::SpriteRenderer>();
  root->AddComponent<engine::BoxCollider2D>(Vector2{CardLayout::Width, CardLayout::Height});
  Card* card = root->AddComponent<Card>();
  engine::Transform* t = root->transform();

  engine::GameObject* front = Part(world, "Front", t, Vector3::Zero());
  engine::Transform* f = front->transform();
  Label(Part(world, "TopLabel", f, CardLayout::TopLabel));
  engine::GameObject* middle = Part(world, "Middle", f, CardLayout::Middle);
  engine::GameObject* face = Part(world, "Face", middle->transform(), Vector3::Zero());
  face->AddComponent<engine::SpriteRenderer>();
  // Turned by 180 degrees, like the bottom icon, so that the corner reads upright from the
  // opposite side.
  Label(Part(world, "BottomLabel", f, CardLayout::BottomLabel, 180));
  engine::GameObject* topIcon = Part(world, "TopIcon", f, CardLayout::TopIcon);
  topIcon->AddComponent<engine::SpriteRenderer>();
  engine::GameObject* bottomIcon = Part(world, "BottomIcon", f, CardLayout::BottomIcon, 180);
  bottomIcon->AddComponent<engine::SpriteRenderer>();

  engine::GameObject* groupMarker = Part(world, "GroupMarker", t, MarkerPosition);
  auto* markerRenderer = groupMarker->AddComponent<engine::SpriteRenderer>(marker);
  // Marker and highlight start inactive, so a new card shows neither until something switches them
  // on.
  groupMarker->SetActive(false);
  engine::GameObject* highlight = Part(world, "Selected", t, Vector3::Zero());
  auto* highlightRenderer = highlight->AddComponent<engine::SpriteRenderer>(selection);
  highlight->SetActive(false);

  card->front = front;
  card->face = face;
  card->topIcon = topIcon;
  card->bottomIcon = bottomIcon;
  card->groupColors = GroupColors();
  card->groupColorRenderer = markerRenderer;
  card->selected = highlightRenderer;
  return root;
}

// Returns null, after logging, when the template yields no object or an object without a Card;
// callers must check before using the result.
Card* CreateCard(engine::World& world, engine::Transform* holder, CardType type, int value) {
  CardTemplate::Register(world.resources());
  engine::GameObject* object = world.resources().Instantiate(CardTemplate::Path, world, holder);
  Card* card = object ? object->GetComponent<Card>() : nullptr;
  if (!card) {
    engine::Log::Error("CreateCard: the template '" + std::string(CardTemplate::Path) + "' made no card");
    return nullptr;
  }
  // The colour is derived from the suit, so the two can't disagree. The identity is set before
  // Initialize runs, since Build leaves the card without one.
  card->SetCard(type, ColorOf(type), value);
  card->Initialize();
  card->SetSortingOrder(1);
  return card;
}
