#pragma once
// One physical playing card at the table. A game uses one deck of 52 (four
// suits, values 1 to 13, ace low, no jokers); the table scene creates them once
// and then only passes references around: hands, piles, spread rows and
// evaluation results all hold `Card*`, and two references are equal exactly
// when they designate the same card object.
//
// Points are min(value, 10): ace 1, two to ten their value, jack, queen and
// king 10. They are the only measure of a hand's worth in the game.
//
// The card's rules data lives here; how it looks and moves (design, drawing
// order, face, selection, resting place, drag flags) is the presentation part
// of the same class.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/CardType.h"
#include "cards/Constants.h"
#include "engine/Completion.h"
#include "engine/Component.h"
#include "engine/Math.h"

struct CardDesign;

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

class Card : public engine::Component {
 public:
  static constexpr int MinValue = 1;   // ace
  static constexpr int MaxValue = 13;  // king
  static constexpr int DeckSize = 52;

  // --- Rules data ---
  CardType cardType = CardType::Clubs;
  CardColor cardColor = CardColor::Black;
  int value = MinValue;
  // Position in the hand, bot hand or spread row holding the card; -1 when it
  // belongs to none (new, on the desk, on the discard pile).
  int handIndex = -1;

  // Stores suit, colour and value, then draws the card in the current design.
  // The colour always follows the suit (suit AND 1) and the value is kept in
  // 1..13; a disagreeing colour or a value out of range is logged and mended.
  void SetCard(CardType type, CardColor color, int val);
  // Takes the card out of every holder (handIndex -1) and resets its look:
  // the template's pose in its holder (origin, no rotation, scale 1), running
  // moves stopped, group marker and highlight hidden, untouchable, face down.
  void Initialize();
  // Points: min(value, 10).
  int GetValue() const { return value < 10 ? value : 10; }

  // Identity: equal when both references are empty or designate the same card.
  bool Equals(const Card* other) const { return this == other; }
  static bool Equals(const Card* a, const Card* b) { return a == b; }
  // Combines the object's identity with suit and value.
  std::size_t GetHashCode() const;
  // "Card: " + value + " " + suit name, e.g. "Card: 12 Hearts".
  std::string ToString() const;
  // The card as the table's captions name it: its index and suit sign ("10♥").
  std::string ShownName() const;
  // The index a value shows in the card's corners: "A", "2" ... "10", "J", "Q", "K".
  static std::string ValueLabel(int value);

  // Draws the card in the current card design.
  void SetTheme();

  // --- Presentation ---
  // A card draws as its base sprite (face ground or back) at its drawing order
  // o, the face group (labels, corner icons, middle picture) and the group
  // marker at o + 1 and the selection highlight at o + 2, so neighbouring
  // cards are spaced by 2. Moves to the resting place are tweens on the card's
  // transform; starting a new one stops the card's running ones (the last
  // request wins) and every move's Completion completes, even when stopped.

  static constexpr int TouchableLayer = 6;  // the layer touch picking looks at
  static constexpr int UntouchableLayer = 0;
  static constexpr int TravellingSortingOrder = 500;  // above everything while flying to a pile

  // The current card design, shared by all cards; taken from the theme
  // controller whenever a card's theme is applied.
  static std::shared_ptr<const ::CardDesign> CardDesign;

  // Drag flags, set by the overlaps during a drag (or by a tap or a button)
  // and cleared by SetFlagsFalse when the hand has committed the move.
  bool isDiscarded = false;  // over the discard drop zone
  bool isSpread = false;     // over at least one spread area that accepts the card
  bool isHand = false;       // over the player's hand area
  bool isSelected = false;
  bool isSelectedTwice = false;  // the last selection hit the already selected card
  // Sibling indices of the spread areas under the dragged card that accept it.
  std::vector<int> spreadableTables;
  // The spread areas under the dragged card that hold a set it does not fit.
  std::vector<int> unfitTables;

  // Parts, set by the card template.
  engine::GameObject* front = nullptr;  // face group, shown face up only
  engine::GameObject* face = nullptr;   // middle picture: suit icon (1-10) or court picture
  engine::GameObject* topIcon = nullptr;
  engine::GameObject* bottomIcon = nullptr;
  std::vector<engine::Color> groupColors;  // group marker palette
  engine::SpriteRenderer* groupColorRenderer = nullptr;
  engine::SpriteRenderer* selected = nullptr;  // selection highlight

  // Face up (face ground, face group shown) or face down (back, face group hidden).
  void FrontActive(bool enb);
  // Layer 6 (touchable) or layer 0.
  void SetTouchable(bool canTouch);
  // Base drawing order; the parts follow (see above).
  void SetSortingOrder(int order);
  int GetSortingOrder() const { return _sortingOrder; }
  // Shows the group marker in groupColors[groupIndex], the index clamped into the palette.
  void SetGroupColor(int groupIndex);
  void DisableGroupIcon();
  // Shows or hides the highlight; a selection of the selected card sets isSelectedTwice.
  void SelectCard(bool enb);
  // Clears the drag flags; the selection stays.
  void SetFlagsFalse();
  // The resting place in the current holder; an adjacent card rests
  // _adjacentCardOffset higher.
  void SetRestingValues(engine::Vector3 newPos, engine::Vector3 newRot, float restingAnimDuration, bool isAdjacent);

  // Makes the card a child of `newParent` (keeping its world place for now)
  // and moves it to its resting place; a card that lands in the player's hand
  // ("PlayerCard") turns face up when its move ends. Plays "cardDraw" for a
  // hand ("PlayerCard", "BotCard"), else "cardDrop". Completes with the move.
  engine::Completion DealCard(engine::Transform* newParent);
  // As DealCard (without the log line), travelling at drawing order 500 and
  // taking `sortingorder` on arrival.
  engine::Completion DealCardAndSetSortingOrderAfter(engine::Transform* newParent, int sortingorder);
  // Moves back to the resting place in the current holder. The hint card
  // keeps its bobbing and moves only sideways.
  engine::Completion MoveToResting(bool isHintCard);
  // Stops every running animation of the card (their Completions complete).
  void StopAnimations();

  engine::Vector3 restingPosition() const { return _restingPosition; }
  engine::Vector3 restingRotation() const { return _restingRotation; }
  float restingAnimDuration() const { return _restingAnimDuration; }

  // Drag overlaps, only while CardHand::Current reports a card being moved:
  // over "DiscardCard" the card is to be thrown (unless a spread takes it),
  // over "SpreadTable" areas that accept it (CardDropZone::CheckCard) it is
  // to be laid off there, over "PlayerCard" it is to go into the hand, whose
  // cards make room for it when it is one of them.
  void OnOverlapBegin(engine::Collider2D& self, engine::Collider2D& other) override;
  void OnOverlapEnd(engine::Collider2D& self, engine::Collider2D& other) override;

 private:
  engine::Completion MoveToHolder(engine::Transform* newParent, bool setOrderAfter, int sortingorder);
  void ApplyDesign(const ::CardDesign& design);
  void SetShown(engine::GameObject* part, bool shown);

  engine::SpriteRenderer* _rend = nullptr;
  float _restingAnimDuration = Constants::CardRestAnimDuration;
  int _sortingOrder = 0;
  engine::Vector3 _restingPosition;
  engine::Vector3 _restingRotation;
  engine::Vector3 _restingScale{1, 1, 1};
  engine::Vector3 _adjacentCardOffset{0, 0.1f, 0};
  bool _turnUpOnArrival = false;       // heading into the player's hand, not turned up yet
  std::optional<int> _orderOnArrival;  // drawing order promised for the end of a flight to a pile
};

// The 52 cards of a deck as standalone objects (no scene), in deck order:
// Clubs A-K, Diamonds A-K, Spades A-K, Hearts A-K, each set and initialized.
std::vector<std::unique_ptr<Card>> MakeStandaloneDeck();
