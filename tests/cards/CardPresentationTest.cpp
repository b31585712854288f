// The card's look and moves: the design applied to a card, drawing order,
// selection and group marker, the timed moves to a resting place (and which
// one wins when they overlap), the drag flags set by overlaps, and the theme
// controller's choice of design.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cards/Card.h"
#include "cards/CardArt.h"
#include "cards/CardDesign.h"
#include "cards/CardDropZone.h"
#include "cards/CardHand.h"
#include "cards/CardTemplate.h"
#include "cards/ThemeController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "services/SoundManager.h"
#include "support/TestSupport.h"

namespace {

using engine::Approximately;
using engine::Vector3;

// Checks the card's look and motion in a small world built afresh for each test. The base fixture
// sets up a theme controller and its design, then tests make cards through CreateCard and read
// back sprites, flags and sorting orders. Moves run only as the tests advance the world, so a
// check before and after a chosen tick tells when something happens. The drag fixture adds a fake
// hand and collider zones, and moves the card over them to see which flags the overlaps set.
// Holder tags matter throughout, because a card behaves differently by the tag of the place it
// goes to.
engine::SpritePtr SpriteOf(engine::GameObject* part) { return part->GetComponent<engine::SpriteRenderer>()->sprite; }

// Reads the renderer on the card's own object, which shows the back or the ground by facing. The
// icons and labels sit on separate child objects.
engine::SpritePtr BaseSprite(const Card* card) {
  return card->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite;
}

// Passes true so that inactive children are found too. A new card is face down with its front
// switched off, and its labels must still be readable then.
std::vector<engine::TextRenderer*> Labels(const Card* card) {
  return card->front->GetComponentsInChildren<engine::TextRenderer>(true);
}

// Stands in for a caller waiting on a move. The outputs are written only after the move completes,
// so both pointers and the card must outlive the routine.
engine::Routine AwaitMove(engine::Completion move, Card* card, bool* resumed, Vector3* whereResumed) {
  co_await move;
  *resumed = true;
  *whereResumed = card->transform()->localPosition();
}

class CardPresentation : public testing::Test {
 protected:
  // The controller comes before any card, since cards take their design from it. A null design is
  // a fatal failure, and the test body is then not run.
  void SetUp() override {
    world = testing_support::MakeWorld();
    theme = world->CreateObject("Theme")->AddComponent<ThemeController>();
    design = theme->GetCardDesign();
    ASSERT_NE(design, nullptr);
  }

  // The tag is the part the card reacts to; the object's name is only built from it. The position
  // is in world space, so resting values given to a card count from there.
  engine::Transform* Holder(const std::string& tag, Vector3 position = {}) {
    engine::GameObject* holder = world->CreateObject(tag + "Holder");
    holder->tag = tag;
    holder->transform()->SetPosition(position);
    return holder->transform();
  }

  // Uses EXPECT rather than ASSERT because a fatal assertion needs a function that returns void.
  // Without a holder the card has no parent place.
  Card* Make(CardType type, int value, engine::Transform* holder = nullptr) {
    Card* card = CreateCard(*world, holder, type, value);
    EXPECT_NE(card, nullptr);
    return card;
  }

  // The world owns the objects, so theme and the card pointers are borrowed from it. The design is
  // the one read in SetUp and does not follow a later SetDesign.
  std::unique_ptr<engine::World> world;
  ThemeController* theme = nullptr;
  std::shared_ptr<CardDesign> design;
};

TEST_F(CardPresentation, DesignGivesEachCardItsLabelsIconsAndMiddlePicture) {
  struct Case {
    CardType type;
    int value;
    size_t icon;  // index into cardIcons (Clubs, Diamonds, Hearts, Spades)
    const char* label;
  };
  // The icon list puts Hearts before Spades, while CardType numbers Spades 2 and Hearts 3. Casting
  // the type to an index would swap those two suits, hence icon 3 for the spades and 2 for the
  // hearts here.
  const Case cases[] = {
      {CardType::Clubs, 1, 0, "A"},     {CardType::Diamonds, 10, 1, "10"}, {CardType::Spades, 7, 3, "7"},
      {CardType::Hearts, 2, 2, "2"},    {CardType::Spades, 12, 3, "Q"},    {CardType::Hearts, 13, 2, "K"},
      {CardType::Diamonds, 11, 1, "J"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(CardTypeName(c.type)) + " " + c.label);
    Card* card = Make(c.type, c.value);
    EXPECT_EQ(SpriteOf(card->topIcon), design->cardIcons[c.icon]);
    EXPECT_EQ(SpriteOf(card->bottomIcon), design->cardIcons[c.icon]);
    const engine::Color ink = design->cardColors[ColorOf(c.type) == CardColor::Red ? 1 : 0];
    ASSERT_EQ(Labels(card).size(), 2u);
    for (engine::TextRenderer* label : Labels(card)) {
      EXPECT_EQ(label->text, c.label);
      EXPECT_EQ(label->color, ink);
    }
    // Number cards repeat the suit icon in the middle at its own scale. Court cards take a picture
    // from a list that runs downwards from the king: 13 - 13 = 0 for K, 13 - 12 = 1 for Q, 13 - 11
    // = 2 for J.
    if (c.value <= 10) {
      EXPECT_EQ(SpriteOf(card->face), design->cardIcons[c.icon]);
      EXPECT_EQ(card->face->transform()->localScale(), design->middleIconScale);
    } else {
      EXPECT_EQ(SpriteOf(card->face), design->FaceIconsFor(c.type)[static_cast<size_t>(13 - c.value)]);
    }
    // Created face down.
    EXPECT_EQ(BaseSprite(card), design->cardBack);
    EXPECT_FALSE(card->front->activeSelf());
  }
}

TEST_F(CardPresentation, DesignNumbersMoveThePartsOnceAndCourtCardsMayHideTheBottomIcon) {
  // Changes a copy, because the controller hands out the very record that Resources keeps. Editing
  // that one would change the design for its other users as well.
  auto nudged = std::make_shared<CardDesign>(*design);
  nudged->cardIconPosition = {0.1f, -0.2f, 0};
  nudged->faceIconScale = {1.5f, 0.5f, 1};
  nudged->faceIconPosition = {0.3f, 0.4f, 0};
  nudged->disableBottomIcon = true;
  engine::Resources::Shared().AddRecord<CardDesign>(ThemeController::PathFor(90), nudged);
  // The index has to be set before SetDesign, which loads the record registered under that number
  // just above.
  Data::CardIndex = 90;
  theme->SetDesign();

  Card* king = Make(CardType::Clubs, 13);
  Card* five = Make(CardType::Clubs, 5);
  king->SetCard(CardType::Clubs, CardColor::Black, 13);  // drawn again: nothing moves twice
  for (Card* card : {king, five}) {
    // The one offset is added at the top and subtracted at the bottom, so the two icons stay
    // mirrored. Were it added to the current place instead of the layout place, the king, drawn
    // twice, would sit 0.2 and -0.4 away.
    EXPECT_TRUE(Approximately(card->topIcon->transform()->localPosition(), CardLayout::TopIcon + Vector3(0.1f, -0.2f)));
    EXPECT_TRUE(
        Approximately(card->bottomIcon->transform()->localPosition(), CardLayout::BottomIcon - Vector3(0.1f, -0.2f)));
    // The face hangs under the front's second child. The design's face scale goes on that parent,
    // for number and court cards alike, apart from the face's own scale.
    EXPECT_EQ(card->face->transform()->parent(), card->front->transform()->GetChild(1));
    EXPECT_EQ(card->front->transform()->GetChild(1)->localScale(), Vector3(1.5f, 0.5f, 1));
  }
  // The face offset and the hidden bottom icon apply to court cards only. The five keeps its face
  // at zero and its bottom icon, although it uses the same design.
  EXPECT_TRUE(Approximately(king->face->transform()->localPosition(), Vector3(0.3f, 0.4f)));
  EXPECT_FALSE(king->bottomIcon->activeSelf());
  EXPECT_TRUE(Approximately(five->face->transform()->localPosition(), Vector3::Zero()));
  EXPECT_TRUE(five->bottomIcon->activeSelf());
}

TEST_F(CardPresentation, ThemeControllerLoadsTheChosenDesignAndFallsBackToTheFirst) {
  struct Case {
    int cardIndex;
    const char* path;
    const char* loaded;
    bool warns;
  };
  const Case cases[] = {
      {7, "Prefabs/Card_7", "Prefabs/Card_7", false},
      {0, "Prefabs/Card_0", "Prefabs/Card_0", false},
      {42, "Prefabs/Card_42", "Prefabs/Card_0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Emptied for each case, so a warning found below comes from this load and not from an earlier
    // one.
    engine::Log::ClearMemory();
    Data::CardIndex = c.cardIndex;
    // Each new controller takes over as Instance, and the card made below shows its back. The
    // chosen index is set first, so it is in place whenever the controller reads it.
    auto* controller = world->CreateObject("Theme")->AddComponent<ThemeController>();
    EXPECT_EQ(ThemeController::Instance, controller);
    EXPECT_EQ(controller->path(), c.path);
    auto expected = engine::Resources::Shared().LoadRecord<CardDesign>(c.loaded);
    // Compares pointers: the controller must hold the same record that Resources returns. For
    // index 42 that is the record of Card_0, while path() still names Card_42.
    EXPECT_EQ(controller->GetCardDesign(), expected);
    EXPECT_EQ(BaseSprite(Make(CardType::Hearts, 4)), expected->cardBack);
    EXPECT_EQ(!engine::Log::Lines(engine::LogLevel::Warning).empty(), c.warns);
  }
}

TEST_F(CardPresentation, FaceUpFaceDownTouchAndInitialize) {
  Card* card = Make(CardType::Hearts, 9);
  EXPECT_EQ(card->gameObject()->layer, 0);
  EXPECT_EQ(card->gameObject()->tag, "Card");

  card->FrontActive(true);
  EXPECT_EQ(BaseSprite(card), design->cardGround);
  EXPECT_TRUE(card->front->activeSelf());
  card->SetTouchable(true);
  EXPECT_EQ(card->gameObject()->layer, Card::TouchableLayer);
  // Everything Initialize resets is first moved off its default. Otherwise the checks after it
  // would pass even if Initialize did nothing.
  card->SetGroupColor(1);
  card->SelectCard(true);
  card->transform()->SetLocalPosition({3, 4, 5});
  card->transform()->SetLocalEulerAngles({0, 0, 45});
  card->transform()->SetLocalScale({2, 2, 2});
  card->handIndex = 3;

  // Besides the pose, this takes the card out of the hand order, hides the marker and highlight,
  // returns it to layer 0 and turns it face down.
  card->Initialize();
  EXPECT_EQ(card->handIndex, -1);
  EXPECT_EQ(card->transform()->localPosition(), Vector3::Zero());
  EXPECT_EQ(card->transform()->localEulerAngles(), Vector3::Zero());
  EXPECT_EQ(card->transform()->localScale(), Vector3::One());
  EXPECT_FALSE(card->groupColorRenderer->gameObject()->activeSelf());
  EXPECT_FALSE(card->selected->gameObject()->activeSelf());
  EXPECT_EQ(card->gameObject()->layer, 0);
  EXPECT_EQ(BaseSprite(card), design->cardBack);
  EXPECT_FALSE(card->front->activeSelf());
}

// One number sets the whole stack: with a base of 7 the face, icons, labels and group marker draw
// at 8 and the highlight at 9. GetSortingOrder reports the base, not the parts.
TEST_F(CardPresentation, DrawingOrderPutsTheFaceOneAndTheHighlightTwoAboveTheBase) {
  Card* card = Make(CardType::Spades, 12);
  EXPECT_EQ(card->GetSortingOrder(), 1);
  card->SetSortingOrder(7);
  EXPECT_EQ(card->GetSortingOrder(), 7);
  EXPECT_EQ(card->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 7);
  for (engine::GameObject* part : {card->face, card->topIcon, card->bottomIcon})
    EXPECT_EQ(part->GetComponent<engine::SpriteRenderer>()->sortingOrder, 8) << part->name;
  for (engine::TextRenderer* label : Labels(card)) EXPECT_EQ(label->sortingOrder, 8);
  EXPECT_EQ(card->groupColorRenderer->sortingOrder, 8);
  EXPECT_EQ(card->selected->sortingOrder, 9);
}

TEST_F(CardPresentation, GroupMarkerTakesTheClampedPaletteColour) {
  Card* card = Make(CardType::Diamonds, 3);
  const std::vector<engine::Color>& palette = card->groupColors;
  // Needed because palette[1] is read below, and front and back should be two different entries.
  ASSERT_GE(palette.size(), 2u);
  const std::pair<int, engine::Color> cases[] = {
      {-3, palette.front()}, {0, palette.front()}, {1, palette[1]}, {99, palette.back()}};
  for (const auto& [index, colour] : cases) {
    // Hides the marker before each case, so that finding it active proves SetGroupColor switched
    // it on. Indexes outside the palette go to the nearest end: -3 takes the first colour, 99 the
    // last.
    card->DisableGroupIcon();
    card->SetGroupColor(index);
    EXPECT_TRUE(card->groupColorRenderer->gameObject()->activeSelf()) << index;
    EXPECT_EQ(card->groupColorRenderer->color, colour) << index;
  }
  card->DisableGroupIcon();
  EXPECT_FALSE(card->groupColorRenderer->gameObject()->activeSelf());
}

TEST_F(CardPresentation, SelectingTwiceIsASecondTap) {
  Card* card = Make(CardType::Clubs, 8);
  struct Step {
    bool select;
    bool selected, twice, highlighted;
    const char* log;
  };
  // The steps share one card, so their order matters: only a select that finds the card already
  // selected sets isSelectedTwice. The last log line still says True although the flag ends false,
  // so deselecting logs before it clears the flag.
  const Step steps[] = {
      {true, true, false, true, "Card: 8 Clubs True xx: False"},
      {true, true, true, true, "Card: 8 Clubs True xx: True"},
      {false, false, false, false, "Card: 8 Clubs False xx: True"},
  };
  for (const Step& s : steps) {
    card->SelectCard(s.select);
    EXPECT_EQ(card->isSelected, s.selected) << s.log;
    EXPECT_EQ(card->isSelectedTwice, s.twice) << s.log;
    EXPECT_EQ(card->selected->gameObject()->activeSelf(), s.highlighted) << s.log;
    EXPECT_EQ(engine::Log::Lines().back(), s.log);
  }

  // SetFlagsFalse clears the drag marks, the second tap and the list of tables, but leaves the
  // selection alone.
  card->SelectCard(true);
  card->isDiscarded = card->isSpread = card->isHand = card->isSelectedTwice = true;
  card->spreadableTables = {0, 2};
  card->SetFlagsFalse();
  EXPECT_FALSE(card->isDiscarded || card->isSpread || card->isHand || card->isSelectedTwice);
  EXPECT_TRUE(card->spreadableTables.empty());
  EXPECT_TRUE(card->isSelected);
}

TEST_F(CardPresentation, DealtCardRestsInItsHolderAndOnlyThePlayerSeesItsFace) {
  struct Case {
    const char* tag;
    bool faceUpAtEnd;
  };
  for (const Case& c : {Case{"BotCard", false}, Case{"PlayerCard", true}}) {
    SCOPED_TRACE(c.tag);
    engine::Log::ClearMemory();
    engine::Transform* desk = Holder("DeskCard", {-4, 3, 0});
    engine::Transform* hand = Holder(c.tag, {2, -5, 0});
    Card* card = Make(CardType::Hearts, 5, desk);
    // The target is y 2 plus 0.1 for the adjacent flag, so the card must come to rest at 2.1.
    card->SetRestingValues({1, 2, 0}, {0, 0, 30}, 0.3f, true);  // adjacent: 0.1 higher

    bool resumed = false;
    Vector3 whereResumed;
    card->StartRoutine(AwaitMove(card->DealCard(hand), card, &resumed, &whereResumed));
    // DealCard changes the parent at once, before any tick. The world place is kept so that the
    // flight starts where the card was seen, not at the new holder.
    EXPECT_EQ(card->transform()->parent(), hand);
    EXPECT_TRUE(Approximately(card->transform()->position(), Vector3(-4, 3, 0)));  // world place kept
    EXPECT_TRUE(engine::Log::Contains(std::string("DEALCARD :Card: 5 Hearts-") + c.tag));

    // These ticks add up to 0.29 of a 0.3 second move, so neither the turn nor the caller may have
    // come yet. The next 0.02 passes the end.
    world->Tick(0.1f);
    world->Tick(0.1f);
    world->Tick(0.09f);
    EXPECT_FALSE(card->front->activeSelf());
    EXPECT_FALSE(resumed);
    world->Tick(0.02f);
    EXPECT_EQ(card->front->activeSelf(), c.faceUpAtEnd);
    EXPECT_EQ(BaseSprite(card), c.faceUpAtEnd ? design->cardGround : design->cardBack);
    EXPECT_TRUE(Approximately(card->transform()->localPosition(), Vector3(1, 2.1f, 0)));
    EXPECT_TRUE(Approximately(card->transform()->localEulerAngles().z, 30, 1e-3f));
    // The pose and facing are final when the move ends, and the waiting routine gets one more tick
    // to go on. It must find the card already in its place.
    world->Tick(0.01f);
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(Approximately(whereResumed, Vector3(1, 2.1f, 0)));
  }
}

TEST_F(CardPresentation, DealsPlayTheDrawSoundForHandsAndTheDropSoundElsewhere) {
  Data::Sound = true;
  auto* sounds = world->CreateObject("Sounds")->AddComponent<SoundManager>();
  // The world is not ticked, so DealCard itself has to start the sound. The three deals fill the
  // players in order, which lets the clips be compared as one list.
  for (const char* tag : {"PlayerCard", "BotCard", "DiscardCard"}) Make(CardType::Clubs, 2)->DealCard(Holder(tag));
  std::vector<engine::AudioClipPtr> played;
  for (engine::AudioSource* player : sounds->Players()) played.push_back(player->clip);
  EXPECT_EQ(played, (std::vector<engine::AudioClipPtr>{sounds->SelectSound("cardDraw"), sounds->SelectSound("cardDraw"),
                                                       sounds->SelectSound("cardDrop")}));
}

TEST_F(CardPresentation, ANewMoveStopsTheRunningOneAndItsCallerGoesOn) {
  engine::Transform* first = Holder("BotCard", {0, 5, 0});
  engine::Transform* second = Holder("SpreadTable", {6, 0, 0});
  Card* card = Make(CardType::Spades, 9);
  card->SetRestingValues({0, 0, 0}, {}, 0.3f, false);
  engine::Completion firstMove = card->DealCard(first);
  bool firstResumed = false;
  Vector3 ignored;
  card->StartRoutine(AwaitMove(firstMove, card, &firstResumed, &ignored));
  world->Tick(0.1f);

  card->SetRestingValues({1, 0, 0}, {}, 0.3f, false);
  engine::Completion secondMove = card->DealCard(second);
  // The old move is done as soon as the new one starts, without a tick. A caller still waiting on
  // it would otherwise hang, because that flight never arrives.
  EXPECT_TRUE(firstMove.IsDone());
  world->Tick(0.01f);
  EXPECT_TRUE(firstResumed);
  EXPECT_FALSE(secondMove.IsDone());
  world->Run(0.35f);
  EXPECT_TRUE(secondMove.IsDone());
  EXPECT_EQ(card->transform()->parent(), second);
  // The second holder stands at x 6 and the resting x is 1, hence 7. Had the first move gone on,
  // it would have pulled the card towards y 5.
  EXPECT_TRUE(Approximately(card->transform()->position(), Vector3(7, 0, 0)));
}

TEST_F(CardPresentation, DroppedOnAPileTheCardTravelsOnTopAndLandsAtItsOrder) {
  for (const char* tag : {"DiscardCard", "PlayerCard"}) {
    SCOPED_TRACE(tag);
    Card* card = Make(CardType::Diamonds, 6, Holder("DeskCard"));
    card->SetRestingValues({0, 0, 50}, {}, 0.3f, false);
    engine::Completion move = card->DealCardAndSetSortingOrderAfter(Holder(tag, {3, 3, 0}), -97);
    // While it flies the card draws at 500, above its neighbours, and the final order is held back
    // until landing. At 0.2 of 0.3 seconds it must still be 500.
    EXPECT_EQ(card->GetSortingOrder(), 500);
    world->Run(0.2f);
    EXPECT_EQ(card->GetSortingOrder(), 500);
    world->Run(0.15f);
    EXPECT_TRUE(move.IsDone());
    EXPECT_EQ(card->GetSortingOrder(), -97);
    // The parts follow the base on landing as well, even below zero: -97 plus 2 for the highlight
    // is -95.
    EXPECT_EQ(card->selected->sortingOrder, -95);
    EXPECT_EQ(card->front->activeSelf(), std::string(tag) == "PlayerCard");
  }
}

TEST_F(CardPresentation, BackToRestTheHintCardKeepsBobbingAndMovesOnlySideways) {
  engine::Transform* hand = Holder("PlayerCard");
  for (bool isHint : {true, false}) {
    SCOPED_TRACE(isHint ? "hint card" : "ordinary card");
    Card* card = Make(CardType::Hearts, 1, hand);
    card->transform()->SetLocalEulerAngles({0, 0, 20});
    // An endless up and down move, run for a moment so that y is off zero when the card is sent
    // back.
    engine::Tween bob = engine::DoLocalMoveY(card->transform(), 0.3f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
    world->Run(0.1f);
    card->SetRestingValues({2, 0, 0}, {0, 0, 0}, 0.3f, false);
    engine::Completion rest = card->MoveToResting(isHint);
    EXPECT_TRUE(engine::Log::Contains(isHint ? "isHintCard: True" : "isHintCard: False"));
    world->Run(0.35f);
    EXPECT_TRUE(rest.IsDone());
    EXPECT_TRUE(Approximately(card->transform()->localPosition().x, 2));
    EXPECT_TRUE(Approximately(card->transform()->localEulerAngles().z, 0, 1e-3f));
    EXPECT_EQ(bob.IsPlaying(), isHint);
    // The height is checked for the ordinary card only. On the hint card the bob still drives y,
    // so its value depends on the moment.
    if (!isHint) { EXPECT_TRUE(Approximately(card->transform()->localPosition(), Vector3(2, 0, 0))); }
    // The hint card's bob never ends by itself and would go on moving a card that stays in the
    // hand during the next round.
    bob.Kill();
  }
}

// The deal is cut at 0.05 of 0.1 seconds, before the point where it would show the face. The move
// that replaces it has to finish the turn, or the player would hold a card face down.
TEST_F(CardPresentation, AReLayThatCutsADealIntoTheHandShortStillTurnsTheCardUp) {
  engine::Transform* hand = Holder("PlayerCard");
  Card* card = Make(CardType::Clubs, 4, Holder("DeskCard", {0, 6, 0}));
  card->SetRestingValues({0.8f, 0, 1}, {}, 0.1f, false);
  card->DealCard(hand);
  world->Tick(0.05f);
  card->SetRestingValues({-0.4f, 0, 2}, {}, 0.3f, false);
  card->MoveToResting(false);
  world->Run(0.35f);
  EXPECT_TRUE(card->front->activeSelf());
  EXPECT_TRUE(Approximately(card->transform()->localPosition(), Vector3(-0.4f, 0, 2)));
}

// The second move names no order of its own. The 7 promised to the first flight must still be
// applied, or the card would stay at 500 above everything.
TEST_F(CardPresentation, AFlightToAPileCutShortStillLandsAtItsOrder) {
  Card* card = Make(CardType::Hearts, 9, Holder("DeskCard", {0, 6, 0}));
  card->SetRestingValues({0, 0, 0}, {}, 0.3f, false);
  card->DealCardAndSetSortingOrderAfter(Holder("DiscardCard", {3, 0, 0}), 7);
  world->Run(0.1f);
  EXPECT_EQ(card->GetSortingOrder(), 500);
  card->DealCard(Holder("BotCard", {0, 3, 0}));
  world->Run(0.5f);
  EXPECT_EQ(card->GetSortingOrder(), 7);
}

// A routine waiting on the move would never resume if the completion died unfinished with its
// card. The test holds the completion, so it can be asked after the card is gone.
TEST_F(CardPresentation, DestroyingAMovingCardLetsItsCallerGoOn) {
  Card* card = Make(CardType::Clubs, 10);
  engine::Completion move = card->DealCard(Holder("BotCard", {5, 5, 0}));
  world->Tick(0.1f);
  world->Destroy(card->gameObject());
  world->Tick(0.01f);
  EXPECT_TRUE(move.IsDone());
  world->Run(0.3f);  // nothing touches the freed card
}

// ---------------------------------------------------------------- drag overlaps

class FakeHand : public CardHand {
 public:
  // Goes by pointer, so a card belongs to the hand only when a test has put that very object in
  // the list.
  bool Owns(const Card* card) const override { return std::find(cards.begin(), cards.end(), card) != cards.end(); }
  // Moves nothing. It notes both arguments of each request in order, so a test can compare the
  // whole sequence of re-lays.
  engine::Completion MoveHandCardsToTheirPositions(bool withoutMovingCard, bool stillMoving) override {
    relays.emplace_back(withoutMovingCard, stillMoving);
    return {};
  }
  std::vector<const Card*> cards;
  std::vector<std::pair<bool, bool>> relays;
};

// Gives the same answer for any card, which keeps the rules of the game out of the overlap tests.
class FakeSpreadArea : public CardDropZone {
 public:
  explicit FakeSpreadArea(bool accepts_) : accepts(accepts_) {}
  bool CheckCard(Card*) override { return accepts; }
  bool accepts;
};

class CardDrag : public CardPresentation {
 protected:
  void SetUp() override {
    CardPresentation::SetUp();
    hand = world->CreateObject("Hand")->AddComponent<FakeHand>();
    // The card finds the hand through this static pointer, and marks overlaps only while that hand
    // says a card is being moved.
    CardHand::Current = hand;
    hand->userIsMovingCard = true;
    // Spread areas first, so where one lies over the discard zone its overlap begins first.
    engine::GameObject* areas = world->CreateObject("SpreadAreas");
    // Sibling indexes 0, 1 and 2 put the areas at x 10, 20 and 30. The first refuses cards and the
    // others accept them.
    for (bool accepts : {false, true, true}) {
      engine::GameObject* area = world->CreateObject("Spread", areas->transform());
      area->tag = "SpreadTable";
      area->AddComponent<FakeSpreadArea>(accepts);
      Zone(area, {10.0f + 10.0f * static_cast<float>(area->transform()->GetSiblingIndex()), 0, 0});
    }
    discard = Zone(world->CreateObject("Discard"), {30, 0, 0});  // under the third spread area
    discard->tag = "DiscardCard";
    handArea = Zone(world->CreateObject("HandArea"), {0, -20, 0});
    handArea->tag = "PlayerCard";
    card = Make(CardType::Hearts, 6);
    world->Tick(0.01f);
  }

  // A 2 by 2 box reaches one unit to each side, so zones 10 apart never touch. Only the third
  // spread area and the discard zone share a place.
  engine::GameObject* Zone(engine::GameObject* zone, Vector3 at) {
    zone->transform()->SetPosition(at);
    zone->AddComponent<engine::BoxCollider2D>(engine::Vector2{2, 2});
    return zone;
  }

  // Overlaps are noticed during the tick, not when the position is set. One call therefore covers
  // both leaving the old zone and entering the new one.
  void DragTo(Vector3 at) {
    card->transform()->SetPosition(at);
    world->Tick(0.01f);
  }

  FakeHand* hand = nullptr;
  engine::GameObject* discard = nullptr;
  engine::GameObject* handArea = nullptr;
  Card* card = nullptr;
};

TEST_F(CardDrag, OverTheDiscardZoneTheCardIsToBeThrown) {
  DragTo({50, 0, 0});
  // Moves the zone away from the spread area at x 30, whose overlap would otherwise win and hide
  // this case.
  discard->transform()->SetPosition({50, 0, 0});  // alone this time
  world->Tick(0.01f);
  EXPECT_TRUE(card->isDiscarded);
  DragTo({0, 0, 0});
  EXPECT_FALSE(card->isDiscarded);
}

TEST_F(CardDrag, SpreadAreasThatAcceptTheCardAreListedBySiblingIndex) {
  DragTo({10, 0, 0});  // area 0 refuses
  EXPECT_TRUE(engine::Log::Contains("checkcard: False"));
  EXPECT_TRUE(card->spreadableTables.empty());
  EXPECT_FALSE(card->isSpread);

  DragTo({20, 0, 0});  // area 1 accepts
  EXPECT_TRUE(engine::Log::Contains("checkcard: True"));
  EXPECT_EQ(card->spreadableTables, std::vector<int>{1});
  EXPECT_TRUE(card->isSpread);

  DragTo({30, 0, 0});  // area 2 accepts, and lies over the discard zone: the spread wins
  // Leaving area 1 and entering area 2 fall in the same tick. The list must hold 2 alone, with no
  // trace of 1.
  EXPECT_EQ(card->spreadableTables, std::vector<int>{2});
  EXPECT_TRUE(card->isSpread);
  EXPECT_FALSE(card->isDiscarded);

  DragTo({0, 0, 0});
  EXPECT_TRUE(card->spreadableTables.empty());
  EXPECT_FALSE(card->isSpread);
}

TEST_F(CardDrag, OverTheHandAreaAHandCardMakesTheHandReLay) {
  DragTo({0, -20, 0});
  EXPECT_TRUE(card->isHand);
  EXPECT_TRUE(hand->relays.empty());  // not a hand card: only marked
  DragTo({0, 0, 0});
  EXPECT_FALSE(card->isHand);

  hand->cards = {card};
  DragTo({0, -20, 0});
  EXPECT_TRUE(card->isHand);
  DragTo({0, 0, 0});
  EXPECT_FALSE(card->isHand);
  // Entering asks for a re-lay with the moving card included (false), leaving asks for one without
  // it (true). Both say that the drag is still going on.
  EXPECT_EQ(hand->relays, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}}));
}

TEST_F(CardDrag, WithoutADragInProgressNothingIsMarked) {
  hand->userIsMovingCard = false;
  for (Vector3 at : {Vector3(20, 0, 0), Vector3(30, 0, 0), Vector3(0, -20, 0)}) {
    DragTo(at);
    EXPECT_FALSE(card->isSpread || card->isDiscarded || card->isHand);
    EXPECT_TRUE(card->spreadableTables.empty());
  }
  // With no current hand at all the card must treat the overlap as no drag, and not reach through
  // the null pointer.
  CardHand::Current = nullptr;
  DragTo({20, 0, 0});
  EXPECT_FALSE(card->isSpread);
}

}  // namespace
