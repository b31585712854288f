// What the table draws and says while a player acts: the drawing order of
// the pieces that used to cross (the selected card's glow and the card on
// it, the desk's count and a card passing over it, the piles' fingers and
// the end of the round), and the refused card moves told on the warning line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardTemplate.h"
#include "cards/SpreadController.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Rendering.h"
#include "engine/SpriteRenderer.h"
#include "engine/Widget.h"
#include "engine/World.h"
#include "table/CanvasControllerInGame.h"
#include "table/DeskCardsController.h"
#include "table/DiscardCardsController.h"
#include "table/HandController.h"
#include "table/IconArt.h"
#include "table/MainController.h"
#include "table/PileArt.h"
#include "table/RoundController.h"
#include "table/TableButtonHandler.h"
#include "table/TableRefusals.h"
#include "table/TableTestSupport.h"
#include "ui/FloatingWarning.h"

using namespace table_testing;

namespace {

// Where in the frame's drawing order an item lies (-1: not drawn).
template <class Match>
int IndexOf(const engine::DrawList& list, Match match) {
  // The scan runs from the front and stops at the first match, so a sprite drawn several times
  // yields its earliest place. A lower index means painted sooner, and so lying underneath.
  for (size_t i = 0; i < list.items.size(); ++i)
    if (match(list.items[i])) return static_cast<int>(i);
  return -1;
}

bool Named(const engine::DrawItem& item, const std::string& name) { return item.sprite && item.sprite->name == name; }

// The card's own ground or back, drawn at its place.
int CardBaseIndex(engine::World& world, const engine::DrawList& list, const Card* card) {
  // The sprite alone need not single out one card, so the match also needs the card's place,
  // projected to canvas coordinates.
  const engine::SpritePtr base = card->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite;
  const engine::Vector2 at = engine::Camera::main(world)->WorldToCanvasPoint(card->transform()->position());
  return IndexOf(list, [&](const engine::DrawItem& item) {
    return item.sprite == base && std::abs(item.center.x - at.x) < 1.5f && std::abs(item.center.y - at.y) < 1.5f;
  });
}

}  // namespace

TEST(TableDrawingOrder, TheSelectedCardsGlowLiesUnderTheCardOnIt) {
  auto world = MakeTableWorld();
  // The strings rig the player's hand, both bots' hands, the discard pile's card (3D) and the
  // desk's top card (8H). The -1 gives the player the first step, a draw.
  StartRiggedGame(*world, NoBotKnocks(), "5H 9C JD KC 2S", Bot1Junk, Bot2Junk, "3D", "8H", -1);
  HandController* hand = HandController::Instance;
  ASSERT_GE(hand->cardsInHand.size(), 2u);
  Card* selected = hand->cardsInHand[0];
  Card* onIt = hand->cardsInHand[1];
  selected->SelectCard(true);
  Settle(*world);
  ASSERT_TRUE(selected->selected->gameObject()->activeSelf());
  const engine::DrawList list = engine::BuildDrawList(*world);
  const int glow = IndexOf(list, [](const engine::DrawItem& i) { return Named(i, CardTemplate::SelectionSprite); });
  // Without this check a glow that is not drawn would give -1, which is less than any index, and
  // the order test below would pass.
  ASSERT_GE(glow, 0);
  const int next = CardBaseIndex(*world, list, onIt);
  ASSERT_GE(next, 0);
  EXPECT_LT(glow, next);
  // Not by the luck of a tie: the glow's order lies strictly under the next card's.
  EXPECT_LT(selected->selected->sortingOrder, onIt->GetSortingOrder());
}

TEST(TableDrawingOrder, TheDesksCountLiesOnTheFeltUnderEveryCard) {
  auto world = MakeTableWorld();
  StartRiggedGame(*world, NoBotKnocks(), "5H 9C JD KC 2S", Bot1Junk, Bot2Junk, "3D", "8H", -1);
  const engine::DrawList list = engine::BuildDrawList(*world);
  const engine::SpritePtr stack = IconArt::Get("CardStack");
  // Testing `i.sprite` first keeps an item without a sprite from matching should `stack` be null.
  const int badge = IndexOf(list, [&](const engine::DrawItem& i) { return i.sprite && i.sprite == stack; });
  ASSERT_GE(badge, 0) << "the desk's count is not drawn after the deal";
  Card* top = DeskCardsController::Instance->TopCard();
  ASSERT_TRUE(top);
  EXPECT_LT(badge, CardBaseIndex(*world, list, top));
  // With 15 cards dealt and one laid on the discard pile, 36 of the 52 remain to be counted.
  EXPECT_EQ(CanvasControllerInGame::Instance->remainCardText->text,
            std::to_string(DeskCardsController::Instance->Count()));
}

TEST(TableDrawingOrder, OnceTheRoundEndsNoFingerHighlightOrTurnMarkerIsDrawn) {
  auto world = MakeTableWorld();
  StartRiggedGame(*world, NoBotKnocks(), "5H 9C JD KC 2S", Bot1Junk, Bot2Junk, "3D", "8H", -1);
  // The draw list is built anew on each call, so the same lambda reports the state before and
  // after the round ends.
  auto drawn = [&](const char* sprite) {
    const engine::DrawList list = engine::BuildDrawList(*world);
    return IndexOf(list, [&](const engine::DrawItem& i) { return Named(i, sprite); }) >= 0;
  };
  // This shows that the invitations were there to begin with; otherwise their absence later would
  // prove nothing.
  ASSERT_TRUE(drawn(PileArt::Finger) || drawn(PileArt::PileHighlight)) << "the piles invite no draw at the start";
  RoundController::Instance->EndRound();
  // A single short tick, not a Settle, so the markers must be gone at once and not merely by the
  // time the end panel shows.
  world->Tick(0.05f);
  EXPECT_FALSE(drawn(PileArt::Finger));
  EXPECT_FALSE(drawn(PileArt::PileHighlight));
  EXPECT_FALSE(CanvasControllerInGame::Instance->avatarActive->gameObject()->activeInHierarchy());
}

TEST(TableRefusalsAtTheTable, ARefusedCardMoveSaysWhyOnTheWarningLine) {
  const struct {
    const char* move;
    bool drawFirst;     // tried before the draw
    bool overDiscard;   // dropped on the discard pile
    bool overUnfitSet;  // dropped on a set it does not fit
    std::string said;
  } cases[] = {
      {"thrown before the draw", true, true, false, TableRefusals::DrawFirst},
      {"laid on a set before the draw", true, false, true, TableRefusals::DrawFirst},
      {"laid on a set it does not fit", false, false, true, TableRefusals::FitsNoSpread},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.move);
    auto world = MakeTableWorld();
    // The last argument lays a set of aces on the table as spread 0, which 9C cannot join.
    StartRiggedGame(*world, NoBotKnocks(), "5H 9C JD KC 2S", Bot1Junk, Bot2Junk, "3D", "8H", -1, {"AD AS AH"});
    MainController* main = MainController::Instance;
    HandController* hand = HandController::Instance;
    // The unfit-set case needs the throw step. The first tap selects the desk's top card and the
    // second takes it.
    if (!c.drawFirst) {
      TapCard(*world, DeskCardsController::Instance->TopCard());
      TapCard(*world, DeskCardsController::Instance->TopCard());
      Settle(*world);
      ASSERT_EQ(main->Step(), 1);
    }
    // Emptied so that the text checked below can come only from this move.
    FloatingWarning::Instance->text->text.clear();
    Card* card = TableCard("9C");
    // Counted after the optional draw: 5 cards in the first two cases, 6 in the third.
    const size_t before = hand->cardsInHand.size();
    hand->OnCardDragStart(card);
    // The flags stand in for what the card lies over at release, so they are set before the drag
    // ends.
    card->isDiscarded = c.overDiscard;
    if (c.overUnfitSet) card->unfitTables = {0};
    hand->OnCardDragEnd(card);
    Settle(*world);
    EXPECT_EQ(FloatingWarning::Instance->text->text, c.said);
    // Ownership and the unchanged count together show that the card came back and no other card
    // was lost or doubled.
    EXPECT_TRUE(hand->Owns(card)) << "the card went back to the hand";
    EXPECT_EQ(hand->cardsInHand.size(), before);
  }
}

TEST(TableHint, TheFirstHintsPanelStandsClearOfThePilesAndTheHand) {
  auto world = MakeTableWorld();
  StartRiggedGame(*world, NoBotKnocks(), "5H 9C JD KC 2S", Bot1Junk, Bot2Junk, "3D", "8H", -1);
  engine::GameObject* panel = world->Find(MainController::FirstAutoHintPanelName);
  ASSERT_TRUE(panel);
  TableButtonHandler::Instance->OpenPanel(panel);
  Settle(*world);
  engine::Transform* box = panel->transform()->Find("Box");
  ASSERT_TRUE(box);
  const engine::UiRect r = box->gameObject()->GetComponent<engine::Widget>()->CanvasBounds();
  // CanvasBounds measures y upward from the bottom, while the projected card points run downward
  // from the top, so the box is flipped. On a canvas 1000 high, a box at y 300 with height 200
  // would span 500 to 700.
  const float top = engine::CanvasHeight - r.y - r.height, bottom = engine::CanvasHeight - r.y;  // origin top-left
  // This is a copy, so adding the two pile cards below leaves the real hand untouched.
  std::vector<Card*> cards = HandController::Instance->cardsInHand;
  cards.push_back(DeskCardsController::Instance->TopCard());
  cards.push_back(DiscardCardsController::Instance->GetCard());
  for (Card* card : cards) {
    ASSERT_TRUE(card);
    // The extremes start inverted so that the first projected point replaces both.
    float y0 = 1e9f, y1 = -1e9f;
    // Points equally far above and below the card's origin are projected, and min and max then
    // sort them whichever way the card is turned.
    for (float sy : {-1.68f, 1.68f}) {
      const float y = engine::Camera::main(*world)->WorldToCanvasPoint(card->transform()->TransformPoint({0, sy, 0})).y;
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // The card must lie wholly below the panel or wholly above it, and touching edges count as
    // clear. Against a panel spanning 500 to 700, a card at 700 to 900 passes and one at 690 to
    // 890 fails.
    EXPECT_TRUE(y0 >= bottom || y1 <= top)
        << ShortCardName(card) << " spans " << y0 << ".." << y1 << ", the panel " << top << ".." << bottom;
  }
}
