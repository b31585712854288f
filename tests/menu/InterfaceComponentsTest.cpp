// The small interface components: the swipe's 30-pixel threshold and 1.1x
// follow, the panel slide, the smooth wheel scroll, the safe area, and the
// layout fitters for the table (bot cards, player card, screen walls).
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Screen.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "menu/PanelSlider.h"
#include "menu/PositionBotCards.h"
#include "menu/SafeArea.h"
#include "menu/ScaleSliderPanel.h"
#include "menu/ScaleSliderPanelInboundWhileJoin.h"
#include "menu/ScaleSliderPanelInboundWhileTournament.h"
#include "menu/SmoothScrollRect.h"
#include "menu/SwipeController.h"
#include "profile/Data.h"
#include "support/TestSupport.h"
#include "table/EdgeColliderSetup.h"
#include "table/PositionPlayerCard.h"

using namespace engine;

namespace {

// Checks each small layout or input component by itself. A test builds a bare world by hand,
// attaches the component to a plain object, steps the clock by this one frame length and reads
// back positions, sizes and anchors. The screen's size, the device model and Data::Width are
// statics shared by the whole process, so a test that depends on them sets them before it adds the
// component. Tables of cases make a new world for each row, so that nothing carries over from one
// row to the next.
constexpr float Frame = 1.0f / 60;

// Adds the Widget at once because the tests go on to fetch it with GetComponent and use the result
// without a null check.
GameObject* Rect(World& w, Transform* parent, const char* name, Vector2 size) {
  GameObject* o = w.CreateObject(name, parent);
  o->AddComponent<Widget>()->size = size;
  return o;
}

}  // namespace

// Each row is one finger gesture of one or two moves, checked by where the strip ends up. For
// {-31, -100} the first move passes the threshold and gives -34.1, and the second adds -110, which
// makes -144.1. For {31, 1000} the sum would be 1134.1, so the limit of 200 takes over.
TEST(SwipeController, SlidesOnlyPastThirtyPixelsThenFollowsAtOneTenthMore) {
  struct Case {
    float firstMove;  // from where the finger went down
    float thenMove;   // a second move after that
    float expectedX;
  };
  const Case cases[] = {
      {30, 0, 0},                             // at the threshold: a tap, not a swipe
      {-30, 0, 0},          {31, 0, 34.1f},   // past it the whole move counts, times 1.1
      {20, 9, 0},                             // two small moves that stay within 30 pixels
      {20, 20, 22},                           // the move that crosses the threshold slides by its own step
      {-31, -100, -144.1f}, {31, 1000, 200},  // held at maxPosX
      {-31, -2000, -1000},                    // and at minPosX
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firstMove) + " then " + std::to_string(c.thenMove));
    auto world = testing_support::MakeWorld();
    GameObject* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* strip = Rect(*world, canvas->transform(), "Strip", {2000, 300});
    // The controller sits on the canvas and moves the strip through uiToSlide, so a drag need not
    // start on the strip. The fields must be set before the first tick.
    auto* swipe = canvas->AddComponent<SwipeController>();
    swipe->uiToSlide = strip->GetComponent<Widget>();
    swipe->minPosX = -1000;
    swipe->maxPosX = 200;
    Input& input = world->input();
    // The touch gets a frame of its own before it moves, so that the controller sees where the
    // finger went down. Otherwise the threshold would have no starting point to be measured from.
    input.BeginTouch(0, {500, 900});
    world->Tick(Frame);
    input.MoveTouch(0, {500 + c.firstMove, 900});
    world->Tick(Frame);
    // Zero means the gesture has no second move. MoveTouch takes a place on the screen, not a
    // step, so both moves are added to the starting 500.
    if (c.thenMove != 0) {
      input.MoveTouch(0, {500 + c.firstMove + c.thenMove, 900});
      world->Tick(Frame);
    }
    EXPECT_NEAR(strip->GetComponent<Widget>()->anchoredPosition().x, c.expectedX, 1e-3);
    input.EndTouch(0);
    world->Tick(Frame);
    // Both flags must drop on release, or the next touch would start as a swipe already under way
    // and skip the threshold.
    EXPECT_FALSE(swipe->isDragging);
    EXPECT_FALSE(swipe->hasMoved);
  }
}

// One call does the round trip: the panel climbs 1000 units, from -300 to 700, in 0.7 seconds and
// then returns with no second call. The x of 10 must survive, since only the height is animated.
TEST(PanelSlider, RisesAndComesBackHome) {
  auto world = testing_support::MakeWorld();
  GameObject* canvas = world->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* panel = Rect(*world, canvas->transform(), "Panel", {600, 400});
  panel->GetComponent<Widget>()->SetAnchoredPosition({10, -300});
  auto* slider = panel->AddComponent<PanelSlider>();
  slider->SlidePanel();
  // The extra frame makes sure the clock has passed 0.7 seconds. The check at the top allows a
  // whole unit because the panel may be caught slightly off its highest point, while the check at
  // home is strict.
  world->Run(0.7f + Frame);
  EXPECT_NEAR(panel->GetComponent<Widget>()->anchoredPosition().y, 700, 1);
  world->Run(0.75f);
  EXPECT_NEAR(panel->GetComponent<Widget>()->anchoredPosition().y, -300, 1e-3);
  EXPECT_NEAR(panel->GetComponent<Widget>()->anchoredPosition().x, 10, 1e-3);
}

// Runs the same wheel step in two worlds. The one without smoothing tells where the step should
// end, so the test needs no figure for the scroll speed.
TEST(SmoothScrollRect, AWheelStepGlidesToWhereTheOrdinaryStepJumps) {
  // The content is 3000 high in a view of 600, which leaves 2400 to scroll. Starting at the middle
  // gives the step room in either direction, so the clamped edges cannot cut it short.
  auto make = [](World& w, bool smooth) {
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = Rect(w, canvas->transform(), "View", {600, 600});
    GameObject* content = Rect(w, view->transform(), "Content", {600, 3000});
    auto* scroll = view->AddComponent<SmoothScrollRect>();
    scroll->content = content->GetComponent<Widget>();
    scroll->horizontal = false;
    scroll->movementType = ScrollView::MovementType::Clamped;
    scroll->SmoothScrolling = smooth;
    scroll->SetVerticalNormalizedPosition(0.5f);
    return scroll;
  };
  auto plainWorld = testing_support::MakeWorld();
  auto* plain = make(*plainWorld, false);
  plain->OnScroll({0, 120});
  float target = plain->verticalNormalizedPosition();
  // If the plain step had not moved at all, the smooth one could match it by standing still and
  // the test would prove nothing.
  ASSERT_NE(target, 0.5f);

  auto world = testing_support::MakeWorld();
  auto* smooth = make(*world, true);
  smooth->OnScroll({0, 120});
  EXPECT_NEAR(smooth->verticalNormalizedPosition(), 0.5f, 1e-4);  // not yet
  world->Run(0.1f);
  EXPECT_NEAR(smooth->verticalNormalizedPosition(), target, 1e-4);
}

// The area given starts at y 60 and is 2160 high, so its top is at 2220 of 2340. That is 0.9487 of
// the screen, and the component adds 0.018. No tick is run before the checks, so the anchor has to
// be set as soon as the component is added, and the screen has to be described before that.
TEST(LayoutComponents, SafeAreaMovesTheUpperRightAnchorUnderTheNotch) {
  Screen::SetPixelSize(1080, 2340);
  Screen::SetSafeArea({0, 60, 1080, 2160});
  auto world = testing_support::MakeWorld();
  GameObject* canvas = world->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* safe = Rect(*world, canvas->transform(), "Safe", {0, 0});
  safe->GetComponent<Widget>()->anchorMin = {0, 0};
  safe->AddComponent<SafeArea>();
  auto* r = safe->GetComponent<Widget>();
  EXPECT_NEAR(r->anchorMax.x, 1.0f, 1e-5);
  EXPECT_NEAR(r->anchorMax.y, 2220.0f / 2340 + 0.018f, 1e-5);
  EXPECT_EQ(r->anchorMin, (Vector2{0, 0}));
}

// The scale is 1 on a canvas of 1080 by 1920. At 2400 high it is 1920 / 2400 = 0.8, so a card of
// 0.6 becomes 0.48 and its y goes from -3 to -3.075. At 3000 high the same division would give
// 0.64, but 0.75 is expected.
TEST(LayoutComponents, PlayerCardFitsTheCanvasShape) {
  struct Case {
    Vector2 canvas;
    float scale, lowered;
  };
  const Case cases[] = {
      {{1080, 1920}, 1, 0}, {{1080, 2400}, 0.8f, 0.075f}, {{1080, 3000}, 0.75f, 0.1f}, {{1440, 1920}, 1.1f, 0}};
  for (const Case& c : cases) {
    auto world = testing_support::MakeWorld();
    GameObject* canvas = world->CreateObject("PlayCanvas");
    auto* canvasRect = canvas->AddComponent<Widget>();
    canvasRect->size = c.canvas;
    GameObject* hand = world->CreateObject("PlayerCard");
    hand->transform()->SetLocalPosition({0.4f, -3, 0});
    hand->transform()->SetLocalScale({0.6f, 0.6f, 1});
    hand->AddComponent<PositionPlayerCard>()->PlayCanvas = canvasRect;
    world->Tick(Frame);
    EXPECT_NEAR(hand->transform()->localScale().x, 0.6f * c.scale, 1e-5);
    // The z scale starts at 1, so it shows the bare factor, whereas x shows the factor times the
    // card's own 0.6.
    EXPECT_NEAR(hand->transform()->localScale().z, c.scale, 1e-5);
    EXPECT_NEAR(hand->transform()->localPosition().y, -3 - c.lowered, 1e-5);
    // The hand started at 0.4 to show that the component centres it and does not keep the old x.
    EXPECT_EQ(hand->transform()->localPosition().x, 0);
  }
}

TEST(LayoutComponents, BotCardsGoToTheEdgeOnTheirSide) {
  Screen::SetPixelSize(1080, 2400);
  Screen::SetSafeArea({0, 0, 1080, 2160});
  Data::Width = 5.0f;
  struct Case {
    float x;
    const char* model;
    float x2, y2;
  };
  const Case cases[] = {{-2, "Pixel 7", -4.65f, 4 * 0.9f},
                        {0, "Pixel 7", 4.65f, 4 * 0.9f},
                        {3, "iPhone14,2", 4.65f, 4 * (0.9f - 0.127f)}};
  for (const Case& c : cases) {
    Screen::SetDeviceModel(c.model);
    auto world = testing_support::MakeWorld();
    GameObject* bot = world->CreateObject("BotCards");
    bot->transform()->SetLocalPosition({c.x, 4, 2});
    bot->AddComponent<PositionBotCards>();
    world->Tick(Frame);
    EXPECT_NEAR(bot->transform()->localPosition().x, c.x2, 1e-5);
    EXPECT_NEAR(bot->transform()->localPosition().y, c.y2, 1e-5);
    // The cards began at z 2, so this shows that the depth is cleared and not just left alone.
    EXPECT_EQ(bot->transform()->localPosition().z, 0);
  }
}

TEST(LayoutComponents, ScreenWallsTouchTheVisibleTableFromOutside) {
  // The third argument is half the width to be shown: 5 / 1080 * 2340 = 10.8333 is the half height
  // that keeps ten units across the screen.
  EXPECT_NEAR(EdgeColliderSetup::OrthographicSizeFor(1080, 2340, 5), 10.8333f, 1e-3);
  // A width of zero cannot be divided by, so the half width comes back unchanged.
  EXPECT_EQ(EdgeColliderSetup::OrthographicSizeFor(0, 2340, 5), 5);

  Screen::SetPixelSize(1080, 1920);
  auto world = testing_support::MakeWorld();
  GameObject* cam = world->CreateObject("MainCamera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  // The camera stands away from the origin so that walls built around (0, 0) instead of around the
  // view would be caught.
  cam->transform()->SetPosition({1, 2, -10});
  auto* walls = world->CreateObject("Edges")->AddComponent<EdgeColliderSetup>();
  world->Tick(Frame);
  auto* camera = cam->GetComponent<Camera>();
  EXPECT_NEAR(camera->orthographicSize, 10.0f / 1080 * 0.5f * 1920, 1e-4);
  float hw = camera->VisibleWidth() / 2, hh = camera->VisibleHeight() / 2;
  EXPECT_NEAR(hw, 5, 1e-3);
  // A wall is 4 thick, so its centre lies 2 beyond the edge it guards. Here the right edge is at 1
  // + 5 = 6 and the centre at 8, which puts the inner face exactly on the edge. The z is 0, not
  // the camera's -10.
  EXPECT_TRUE(Approximately(walls->_rightCollider->position(), {1 + hw + 2, 2, 0}, 1e-3f));
  EXPECT_TRUE(Approximately(walls->_leftCollider->position(), {1 - hw - 2, 2, 0}, 1e-3f));
  EXPECT_TRUE(Approximately(walls->_topCollider->position(), {1, 2 + hh + 2, 0}, 1e-3f));
  EXPECT_TRUE(Approximately(walls->_bottomCollider->localScale(), {2 * hw, 4, 4}, 1e-3f));
  EXPECT_TRUE(Approximately(walls->_leftCollider->localScale(), {4, 2 * hh, 4}, 1e-3f));
  EXPECT_NE(walls->_topCollider->gameObject()->GetComponent<BoxCollider2D>(), nullptr);
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);

  // With no camera in the world the component must get through its tick and report the lack in the
  // log.
  auto lonely = testing_support::MakeWorld();
  lonely->CreateObject("Edges")->AddComponent<EdgeColliderSetup>();
  lonely->Tick(Frame);
  EXPECT_TRUE(engine::Log::Contains("Could not find main camera."));
}

// The three strips start at 1 by 1, so whatever size is found afterwards was set by the components
// during the tick. The canvas and the slider panel have to be assigned before that tick.
TEST(LayoutComponents, TournamentStripSizesFollowTheCanvas) {
  auto world = testing_support::MakeWorld();
  GameObject* canvas = world->CreateObject("TournamentCanvas");
  auto* canvasRect = canvas->AddComponent<Widget>();
  canvasRect->size = {1080, 1920};
  GameObject* slider = Rect(*world, canvas->transform(), "SliderPanel", {300, 100});
  auto* a = Rect(*world, canvas->transform(), "A", {1, 1})->AddComponent<ScaleSliderPanel>();
  auto* b = Rect(*world, canvas->transform(), "B", {1, 1})->AddComponent<ScaleSliderPanelInboundWhileJoin>();
  auto* c = Rect(*world, canvas->transform(), "C", {1, 1})->AddComponent<ScaleSliderPanelInboundWhileTournament>();
  a->tournamentCanvas = b->tournamentCanvas = c->tournamentCanvas = canvasRect;
  b->SliderPanel = slider->GetComponent<Widget>();
  world->Tick(Frame);
  EXPECT_EQ(a->gameObject()->GetComponent<Widget>()->size, (Vector2{1080, -110}));
  EXPECT_EQ(b->gameObject()->GetComponent<Widget>()->size, (Vector2{1080 + 1200 + 100, 0}));
  EXPECT_EQ(c->gameObject()->GetComponent<Widget>()->size, (Vector2{2135, 0}));
}
