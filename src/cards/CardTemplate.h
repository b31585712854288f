#pragma once
// The card template "Prefabs/Card": one card object as the table creates 52
// of them. Layout (card-local units, see CardLayout in CardDesign.h):
//
//   Card            tag "Card", layer 0 (6 while touchable); base SpriteRenderer
//                   (face ground or back), BoxCollider2D 2.4 x 3.36, Card
//     Front         the face group, hidden while face down
//       TopLabel    value label, top left
//       Middle      the middle picture's holder (second child), at the centre
//         Face      suit icon (1-10) or court picture (11-13)
//       BottomLabel value label, bottom right, turned half a turn
//       TopIcon     small suit icon under the top label
//       BottomIcon  small suit icon over the bottom label, turned half a turn
//     GroupMarker   coloured tab under the top icon (left edge, which stays
//                   visible in the hand's fan); hidden until the hand groups it
//     Selected      glowing outline round the card; hidden until selected
//
// The marker and the highlight are white sprites drawn once and shared by all
// cards (the marker is tinted with the group's colour), so creating a deck
// draws nothing new.

#include <vector>

#include "cards/CardType.h"
#include "engine/Math.h"
#include "engine/Resources.h"

class Card;

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class CardTemplate {
 public:
  static constexpr const char* Path = "Prefabs/Card";
  static constexpr const char* GroupMarkerSprite = "CardParts/GroupMarker";
  static constexpr const char* SelectionSprite = "CardParts/Selection";

  // Registers the template and its two shared sprites (idempotent).
  static void Register(engine::Resources& resources = engine::Resources::Shared());
  // Builds one card under `parent` (may be null) and returns its object.
  static engine::GameObject* Build(engine::World& world, engine::Transform* parent);
  // The group marker's palette: clearly distinct colours, none of them the
  // red of the red suits.
  static const std::vector<engine::Color>& GroupColors();
};

// Instantiates the card template under `holder`, then SetCard (colour from the
// suit), Initialize and SetSortingOrder(1), as the deck is built. Registers
// the template first when needed. Null (with an error line) if no card comes out.
Card* CreateCard(engine::World& world, engine::Transform* holder, CardType type, int value);
