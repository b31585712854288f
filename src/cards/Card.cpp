/*
 * Keeps a card's suit, colour and value consistent and turns them into sprites, labels, drawing
 * orders and tweens. Storing the data redraws the card from a design that all cards share.
 * Movement takes two calls: the resting place is stored first, then a move tweens the card there,
 * while two pending fields remember what an interrupted move still owes. During a drag, overlap
 * callbacks gather the possible drop targets in flags and lists. Without a game object the drawing
 * and moving steps drop out, which lets the same class serve as plain rules data.
 */
#include "cards/Card.h"

#include <algorithm>
#include <functional>

#include "cards/CardDesign.h"
#include "cards/CardDropZone.h"
#include "cards/CardHand.h"
#include "cards/ThemeController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/StaticState.h"
#include "engine/TextRenderer.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "services/SoundManager.h"

std::shared_ptr<const CardDesign> Card::CardDesign;

namespace {

// The variable exists so that the registration runs during static initialization. After the reset,
// FrontActive leaves the base sprite alone until SetTheme has fetched a design again.
const bool g_reset = engine::StaticState::Register("Card", [] { Card::CardDesign = nullptr; });

const char* BoolText(bool b) { return b ? "True" : "False"; }

void SetSprite(engine::GameObject* part, const engine::SpritePtr& sprite) {
  if (!part) return;
  if (auto* renderer = part->GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}

// The template's place of a part moved by a design's offset (x and y only).
void PlaceAt(engine::GameObject* part, engine::Vector3 base, engine::Vector3 offset) {
  if (!part) return;
  const float z = part->transform()->localPosition().z;
  part->transform()->SetLocalPosition({base.x + offset.x, base.y + offset.y, z});
}

}  // namespace

std::string CardTypeName(CardType type) {
  switch (type) {
    case CardType::Clubs: return "Clubs";
    case CardType::Diamonds: return "Diamonds";
    case CardType::Spades: return "Spades";
    case CardType::Hearts: return "Hearts";
  }
  // A suit outside the enumerators is printed as its number, which SetCard relies on when it logs
  // an unknown suit.
  return std::to_string(static_cast<int32_t>(type));
}

std::string CardColorName(CardColor color) {
  switch (color) {
    case CardColor::Black: return "Black";
    case CardColor::Red: return "Red";
  }
  return std::to_string(static_cast<int32_t>(color));
}

void Card::SetCard(CardType type, CardColor color, int val) {
  // The suit is mended first because the colour is derived from it: an unknown suit given as Red
  // becomes Clubs and then Black, with a warning for each step.
  if (!IsValidCardType(type)) {
    engine::Log::Warning("Card: unknown suit " + CardTypeName(type) + ", using Clubs");
    type = CardType::Clubs;
  }
  if (color != ColorOf(type)) {
    engine::Log::Warning("Card: colour " + CardColorName(color) + " does not match suit " + CardTypeName(type) +
                         ", using " + CardColorName(ColorOf(type)));
    color = ColorOf(type);
  }
  if (val < MinValue || val > MaxValue) {
    // A value goes to the nearer end of the range, so 0 becomes 1 and 20 becomes 13.
    const int mended = std::clamp(val, MinValue, MaxValue);
    engine::Log::Warning("Card: value " + std::to_string(val) + " out of range, using " + std::to_string(mended));
    val = mended;
  }
  cardType = type;
  cardColor = color;
  value = val;
  // Drawing comes last because ApplyDesign reads the three fields stored above.
  SetTheme();
}

void Card::Initialize() {
  // Set before the guard, because a standalone card has to leave its holder too.
  handIndex = -1;
  if (!gameObject()) return;  // a standalone card has no look to reset
  // Running tweens have to stop before the pose is reset, or they would go on moving the card away
  // from it.
  StopAnimations();
  // A turn-up left pending here would make a later MoveToResting in the player's hand show the
  // face.
  _turnUpOnArrival = false;
  engine::Transform* t = transform();
  t->SetLocalPosition(engine::Vector3::Zero());
  t->SetLocalEulerAngles(engine::Vector3::Zero());
  t->SetLocalScale(engine::Vector3::One());
  DisableGroupIcon();
  if (selected) SetShown(selected->gameObject(), false);
  SetTouchable(false);
  FrontActive(false);
}

std::size_t Card::GetHashCode() const {
  // Starting from the address keeps the hash in line with Equals: two cards of the same suit and
  // value are still different cards. Suit and value are mixed in as well, so calling SetCard on a
  // card that sits in a hashed container would change its hash.
  std::size_t hash = std::hash<const void*>{}(this);
  hash ^= static_cast<std::size_t>(cardType) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  hash ^= static_cast<std::size_t>(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  return hash;
}

std::string Card::ToString() const { return "Card: " + std::to_string(value) + " " + CardTypeName(cardType); }

void Card::SetTheme() {
  // A standalone card (the bench, pure rules code) has nothing to draw.
  if (!gameObject()) return;
  // Looked up on first use and then kept. Until it is found, FrontActive and SetSortingOrder skip
  // the base sprite.
  if (!_rend) _rend = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (ThemeController::Instance) {
    CardDesign = ThemeController::Instance->GetCardDesign();
  } else {
    // No controller: the player's current choice, not whatever an earlier scene left behind.
    const std::string path = ThemeController::PathFor(Data::CardIndex);
    // The leading :: names the struct, since inside Card the plain name means the shared static
    // member.
    auto design = ::CardDesign::Load(path);
    // Comparing pointers ties the warning to a change of design, so a whole deck drawn in a row
    // logs it once as long as Load returns the same object for the same path.
    if (design != CardDesign) {
      engine::Log::Warning("Card: no theme controller in the scene, drawing the cards with " + path);
      CardDesign = design;
    }
  }
  // Without a design the card keeps the sprites and labels it already had.
  if (!CardDesign) {
    engine::Log::Warning("Card: no card design to draw " + ToString());
    return;
  }
  ApplyDesign(*CardDesign);
}

void Card::ApplyDesign(const ::CardDesign& design) {
  // Only the base sprite goes to the back here; the visibility of the face group is left alone. A
  // card that is to be face up needs FrontActive(true) after a redraw.
  if (_rend) _rend->sprite = design.cardBack;

  // A design either gives each suit its own label colour or has a pair, black at 0 and red at 1.
  // With the pair, a heart takes cardColors[1].
  const engine::Color labelColor =
      design.suitColors ? design.LabelColorFor(cardType) : design.cardColors[cardColor == CardColor::Red ? 1 : 0];
  const std::string label = ValueLabel(value);
  if (front) {
    for (engine::TextRenderer* text : front->GetComponentsInChildren<engine::TextRenderer>(true)) {
      text->text = label;
      text->color = labelColor;
      text->fontSize = CardLayout::LabelCapHeight * 1.4f * design.labelScale;
      // Labels are told apart by object name; a text with another name gets the label, colour and
      // size but keeps its place. The bottom label takes the negated offset, so (0.1, -0.2) at the
      // top becomes (-0.1, 0.2) at the bottom.
      engine::GameObject* part = text->gameObject();
      if (part->name == "TopLabel")
        PlaceAt(part, CardLayout::TopLabel, design.labelPosition);
      else if (part->name == "BottomLabel")
        PlaceAt(part, CardLayout::BottomLabel, -design.labelPosition);
    }
  }

  // Parts are placed from the template's layout each time, so drawing a card
  // again (a second SetCard) does not move them twice.
  const engine::SpritePtr& icon = design.IconFor(cardType);
  SetSprite(topIcon, icon);
  SetSprite(bottomIcon, icon);
  PlaceAt(topIcon, CardLayout::TopIcon, design.cardIconPosition);
  PlaceAt(bottomIcon, CardLayout::BottomIcon, -design.cardIconPosition);
  const engine::Vector3 indexIcon{CardLayout::IndexIconScale, CardLayout::IndexIconScale, 1};
  if (topIcon) topIcon->transform()->SetLocalScale(indexIcon);
  if (bottomIcon) bottomIcon->transform()->SetLocalScale(indexIcon);
  // The part is found by position, so reordering the children of the face group changes which one
  // is scaled. The count check keeps index 1 in range.
  if (front && front->transform()->childCount() > 1)
    front->transform()->GetChild(1)->SetLocalScale(design.faceIconScale);

  // Jack, queen and king (11 to 13) show a court picture, lower values the suit icon. Both
  // branches set sprite, scale and place, so a card changed from 12 to 5 keeps nothing of its old
  // middle picture.
  const bool court = value >= 11;
  if (court) {
    SetSprite(face, design.FaceIconFor(cardType, value));
    if (face) face->transform()->SetLocalScale({CardLayout::CourtScale, CardLayout::CourtScale, 1});
    PlaceAt(face, CardLayout::Middle, design.faceIconPosition);
  } else {
    SetSprite(face, icon);
    if (face) face->transform()->SetLocalScale(design.middleIconScale);
    PlaceAt(face, CardLayout::Middle, engine::Vector3::Zero());
  }
  // Decided anew on each draw, so an icon hidden for a queen comes back when the same card becomes
  // a 5.
  SetShown(bottomIcon, !(court && design.disableBottomIcon));
}

std::string Card::ValueLabel(int value) {
  switch (value) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return std::to_string(value);
  }
}

std::string Card::ShownName() const {
  static constexpr const char* Signs[] = {"\u2663", "\u2666", "\u2660", "\u2665"};  // CardType order
  const int suit = static_cast<int>(cardType);
  // The sign table is indexed by suit, so its order must follow the enumerators. A suit outside
  // 0..3 gives the value label alone.
  return ValueLabel(value) + (suit >= 0 && suit < 4 ? Signs[suit] : "");
}

// ---------------------------------------------------------------- look

void Card::SetShown(engine::GameObject* part, bool shown) {
  // Tolerates a missing part and skips SetActive when nothing would change, so callers need no
  // checks of their own.
  if (part && part->activeSelf() != shown) part->SetActive(shown);
}

void Card::FrontActive(bool enb) {
  // The base sprite needs both a renderer and a design, but the face group is switched either way.
  if (_rend && CardDesign) _rend->sprite = enb ? CardDesign->cardGround : CardDesign->cardBack;
  SetShown(front, enb);
}

void Card::SetTouchable(bool canTouch) {
  if (gameObject()) gameObject()->layer = canTouch ? TouchableLayer : UntouchableLayer;
}

void Card::SetSortingOrder(int order) {
  // Stored even when there is nothing to draw, so GetSortingOrder reports it regardless. An order
  // of 10 puts the base at 10, the face parts and group marker at 11 and the highlight at 12.
  _sortingOrder = order;
  if (_rend) _rend->sortingOrder = order;
  if (front) {
    for (engine::Renderer* part : front->GetComponentsInChildren<engine::Renderer>(true))
      part->sortingOrder = order + 1;
  }
  if (groupColorRenderer) groupColorRenderer->sortingOrder = order + 1;
  if (selected) selected->sortingOrder = order + 2;
}

void Card::SetGroupColor(int groupIndex) {
  if (!groupColorRenderer) return;
  // An empty palette has to be caught first: the last index would be -1, and clamp requires its
  // upper bound not to lie below its lower one.
  if (groupColors.empty()) {
    engine::Log::Warning("Card: no group colours to mark " + ToString() + " with");
    return;
  }
  const int last = static_cast<int>(groupColors.size()) - 1;
  // With four colours, index 9 takes the last one (3) and -1 takes the first.
  groupColorRenderer->color = groupColors[static_cast<size_t>(std::clamp(groupIndex, 0, last))];
  SetShown(groupColorRenderer->gameObject(), true);
}

void Card::DisableGroupIcon() {
  if (groupColorRenderer) SetShown(groupColorRenderer->gameObject(), false);
}

void Card::SelectCard(bool enb) {
  // Read before isSelected is overwritten. Selecting an unselected card leaves isSelectedTwice
  // false, selecting it again makes it true, and deselecting clears both.
  const bool wasSelected = isSelected;
  if (selected) SetShown(selected->gameObject(), enb);
  isSelectedTwice = enb && wasSelected;
  isSelected = enb;
  engine::Log::Info(ToString() + " " + BoolText(enb) + " xx: " + BoolText(wasSelected));
}

void Card::SetFlagsFalse() {
  isDiscarded = false;
  isSpread = false;
  isHand = false;
  isSelectedTwice = false;
  // Emptied together with isSpread, because the overlap callbacks derive that flag from whether
  // this list has entries.
  spreadableTables.clear();
  unfitTables.clear();
}

void Card::SetRestingValues(engine::Vector3 newPos, engine::Vector3 newRot, float restingAnimDuration,
                            bool isAdjacent) {
  // Only stores the target; the card moves at the next move call. An adjacent card given (2, 0, 0)
  // rests at (2, 0.1, 0).
  _restingPosition = isAdjacent ? newPos + _adjacentCardOffset : newPos;
  _restingRotation = newRot;
  _restingAnimDuration = restingAnimDuration;
}

// ---------------------------------------------------------------- moves

void Card::StopAnimations() {
  // Tweens are found by their target, which is why both move methods set the card's transform as
  // the target of their sequence.
  if (gameObject() && world()) world()->tweens().KillTweensOf(transform());
  // A flight to a pile cut short still leaves the card at the order it was to land with,
  // instead of above everything.
  if (_orderOnArrival) {
    int order = *_orderOnArrival;
    _orderOnArrival.reset();
    SetSortingOrder(order);
  }
}

engine::Completion Card::DealCard(engine::Transform* newParent) {
  engine::Log::Info("DEALCARD :" + ToString() + "-" + (newParent ? newParent->gameObject()->tag : std::string("none")));
  // With false the 0 is ignored, and the card travels at its present drawing order.
  return MoveToHolder(newParent, false, 0);
}

engine::Completion Card::DealCardAndSetSortingOrderAfter(engine::Transform* newParent, int sortingorder) {
  return MoveToHolder(newParent, true, sortingorder);
}

engine::Completion Card::MoveToHolder(engine::Transform* newParent, bool setOrderAfter, int sortingorder) {
  if (!gameObject() || !world()) return {};
  if (!newParent) {
    engine::Log::Warning("Card: " + ToString() + " has no holder to move to");
    return {};
  }
  // Has to come before the travelling order is set: cutting short an earlier flight applies that
  // flight's landing order, which would otherwise replace the 500.
  StopAnimations();
  if (setOrderAfter) SetSortingOrder(TravellingSortingOrder);
  engine::Transform* t = transform();
  // The tweens below work in the new parent's local space, so SetRestingValues must already have
  // been called with a place meant for this holder.
  t->SetParent(newParent, true);

  const std::string& holder = newParent->gameObject()->tag;
  const bool intoPlayerHand = holder == "PlayerCard";
  const float d = _restingAnimDuration;
  engine::Sequence s = engine::MakeSequence(*world());
  s.SetOwner(gameObject());
  s.SetTarget(t);
  if (intoPlayerHand) {
    // Kept in a field as well as in the callback, so that MoveToResting can still turn the card up
    // when it cuts this deal short.
    _turnUpOnArrival = true;
    s.Append(engine::DoLocalMove(t, _restingPosition, d).SetEase(engine::Ease::Linear).OnComplete([this] {
      _turnUpOnArrival = false;
      FrontActive(true);
    }));
    s.Join(engine::DoScale(t, _restingScale, d));
    s.Join(engine::DoRotate(t, _restingRotation, d));
  } else {
    // A card redirected from the player's hand to another holder must not turn up because of the
    // earlier deal.
    _turnUpOnArrival = false;
    s.Append(engine::DoLocalMove(t, _restingPosition, d));
    s.Join(engine::DoScale(t, _restingScale, d));
    s.Join(engine::DoLocalRotate(t, _restingRotation, d));
    s.SetEase(engine::Ease::Linear);
  }
  if (setOrderAfter) {
    // The landing order is held twice: the callback applies it on arrival, and StopAnimations
    // takes it from the field if the flight is cut short. The callback clears the field so that a
    // later stop does not bring back an outdated order.
    _orderOnArrival = sortingorder;
    s.OnComplete([this, sortingorder] {
      _orderOnArrival.reset();
      SetSortingOrder(sortingorder);
    });
  }

  SoundManager::Play(intoPlayerHand || holder == "BotCard" ? "cardDraw" : "cardDrop");
  return s.done();
}

engine::Completion Card::MoveToResting(bool isHintCard) {
  engine::Log::Info(std::string("isHintCard: ") + BoolText(isHintCard));
  if (!gameObject() || !world()) return {};
  // The hint card keeps bobbing up and down; only its x comes to rest.
  if (!isHintCard) StopAnimations();
  engine::Transform* t = transform();
  const float d = _restingAnimDuration;
  engine::Sequence s = engine::MakeSequence(*world());
  s.SetOwner(gameObject());
  s.SetTarget(t);
  if (isHintCard)
    s.Append(engine::DoLocalMoveX(t, _restingPosition.x, d).SetEase(engine::Ease::Linear));
  else
    s.Append(engine::DoLocalMove(t, _restingPosition, d).SetEase(engine::Ease::Linear));
  s.Join(engine::DoLocalRotate(t, _restingRotation, d).SetEase(engine::Ease::Linear));
  // A deal into the player's hand cut short by this move still ends face up.
  if (_turnUpOnArrival && t->parent() && t->parent()->gameObject()->tag == "PlayerCard") {
    // StopAnimations leaves _turnUpOnArrival set, which is how an unfinished deal is recognised
    // here. The tag check leaves the face alone if the card now has another kind of holder.
    s.OnComplete([this] {
      _turnUpOnArrival = false;
      FrontActive(true);
    });
  }
  return s.done();
}

// ---------------------------------------------------------------- drag overlaps

void Card::OnOverlapBegin(engine::Collider2D& /*self*/, engine::Collider2D& other) {
  CardHand* hand = CardHand::Current;
  // Overlaps count only during a drag. OnOverlapEnd has the same guard, so once the drag is over,
  // leaving a zone no longer clears a flag and the result lasts until SetFlagsFalse.
  if (!hand || !hand->userIsMovingCard || !other.gameObject()) return;
  engine::GameObject* zone = other.gameObject();
  const std::string& tag = zone->tag;
  if (tag == "DiscardCard") {
    // If a spread area under the card already accepts it, entering the discard zone does not mark
    // it for discarding.
    if (!isSpread) isDiscarded = true;
  } else if (tag == "SpreadTable") {
    auto* area = zone->GetComponent<CardDropZone>();
    if (!area) engine::Log::Warning("Card: the spread area '" + zone->name + "' has no drop zone to ask");
    // An accepting area goes into spreadableTables, and one holding a set that the card does not
    // fit goes into unfitTables. An empty zone that refuses the card, or an area without a
    // CardDropZone, goes into neither.
    const bool fits = area && area->CheckCard(this);
    engine::Log::Info(std::string("checkcard: ") + BoolText(fits));
    if (fits)
      spreadableTables.push_back(zone->transform()->GetSiblingIndex());
    else if (area && !area->IsEmptyZone())
      unfitTables.push_back(zone->transform()->GetSiblingIndex());
    isSpread = !spreadableTables.empty();
  } else if (tag == "PlayerCard") {
    // The neighbours move only for a card that the hand owns, while isHand is set for any card
    // dragged here.
    if (hand->Owns(this)) hand->MoveHandCardsToTheirPositions(false, true);
    isHand = true;
  }
}

void Card::OnOverlapEnd(engine::Collider2D& /*self*/, engine::Collider2D& other) {
  CardHand* hand = CardHand::Current;
  if (!hand || !hand->userIsMovingCard || !other.gameObject()) return;
  engine::GameObject* zone = other.gameObject();
  const std::string& tag = zone->tag;
  if (tag == "DiscardCard") {
    isDiscarded = false;
  } else if (tag == "SpreadTable") {
    // Areas are matched by the sibling index recorded on entry, so their order under the parent
    // must not change during a drag. Both lists are searched, since the answer given on entry is
    // not kept elsewhere.
    auto at = std::find(spreadableTables.begin(), spreadableTables.end(), zone->transform()->GetSiblingIndex());
    if (at != spreadableTables.end()) spreadableTables.erase(at);
    auto unfit = std::find(unfitTables.begin(), unfitTables.end(), zone->transform()->GetSiblingIndex());
    if (unfit != unfitTables.end()) unfitTables.erase(unfit);
    // Recomputed from the list because areas can overlap: if two accept the card and it leaves
    // one, the flag stays true for the other.
    isSpread = !spreadableTables.empty();
  } else if (tag == "PlayerCard") {
    if (hand->Owns(this)) hand->MoveHandCardsToTheirPositions(true, true);
    isHand = false;
  }
}

std::vector<std::unique_ptr<Card>> MakeStandaloneDeck() {
  std::vector<std::unique_ptr<Card>> deck;
  deck.reserve(Card::DeckSize);
  for (CardType type : AllCardTypes) {
    for (int val = Card::MinValue; val <= Card::MaxValue; ++val) {
      auto card = std::make_unique<Card>();
      // With no game object, SetCard only checks and stores the data and Initialize only sets
      // handIndex, so neither a scene nor a design is needed.
      card->SetCard(type, ColorOf(type), val);
      card->Initialize();
      deck.push_back(std::move(card));
    }
  }
  // In deck order, index i holds suit i / 13 and value i % 13 + 1: index 27 gives suit 2 and value
  // 2, the two of spades.
  return deck;
}
