#pragma once
// One spread area: it holds one set once laid down, and any seat may later
// lay a fitting card off onto it (the rules of TableState: which card a set
// takes, how the set then lies). Areas are not tied to a seat; whoever runs
// the table hands the next unused one to whoever lays down a new set. The
// game's table and the bench both lay their sets on these areas; at the
// table a pointing finger joins the frame (TableSpreadController).
//
// Object layout: tagged "SpreadTable", with its drop collider; first child the
// highlight frame (shown while the selected hand card would fit), second child
// the holder of the cards. The area's index in the table's list is its sibling
// index among the areas.

#include <span>
#include <vector>

#include "cards/CardDropZone.h"
#include "engine/Completion.h"
#include "engine/Math.h"

class Card;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class SpreadController : public CardDropZone {
 public:
  std::vector<Card*> _spreadCard;  // the set, left to right
  engine::GameObject* _active = nullptr;
  engine::Transform* _transformCard = nullptr;
  engine::Vector3 _pos{-2, 0, 1};  // local place of the first card
  int ownerSeat = -1;              // the seat that laid the set here (0 the player), -1 while empty
  float offsetX = 0.85f;           // step between neighbouring cards (a "10" index stays in view)

  // The player lays a set here.
  void SpreadSet(std::span<Card* const> set);
  // A bot lays a set here (face up, untouchable).
  void SpreadSetBot(std::span<Card* const> set);
  // Lays one card off onto the set (re-ordered as a run or a group); completes
  // when the area has been re-laid. Only for cards CheckCard accepts.
  engine::Completion GetCard(Card* card, bool isBot);
  // Would the card extend this area's set?
  bool CheckCard(Card* card) override;
  // As CheckCard, and shows the answer with the frame; an empty area answers
  // false and changes nothing.
  bool CheckCardHand(Card* card);
  bool IsEmpty() const { return _spreadCard.empty(); }
  bool IsEmptyZone() const override { return IsEmpty(); }
  // The set here is a run (one suit, values in a row) rather than cards of one value.
  bool HoldsRun() const;
  const std::vector<Card*>& getCards() const { return _spreadCard; }
  // Shows or hides the frame.
  virtual void SetActiveFrame(bool enb);
  // Re-lays the cards left to right; completes when every move has ended.
  engine::Completion ReOrder();

 private:
  void Lay(std::span<Card* const> set, bool isBot);
};
