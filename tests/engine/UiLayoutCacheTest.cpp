// The widget layout is kept between queries; every change that moves, hides, adds or
// removes a widget between two queries must show in the second answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/WidgetTweens.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Test points are written as offsets from here. The 1000-unit square panel sits centred on it, so
// it reaches 500 units each way: x from 40 to 1040, y from 460 to 1460.
constexpr Vector2 Centre{540, 960};
constexpr float Frame = 1.0f / 60.0f;

// A canvas with a large button "Under" and a small button "Over" drawn on top of it, both
// centred; a second canvas (order 1) holds a button "Side" far to the right.
struct Scene {
  // The initialisers below run in declaration order, so the world must come first and each parent
  // before its children. Over is created after Under in the same panel, and being the later
  // sibling is what puts it on top.
  std::unique_ptr<World> world = testing_support::MakeWorld();
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* panel = Make("Panel", canvas, {1000, 1000});
  Button* under = MakeButton("Under", panel, {600, 600}, {});
  Button* over = MakeButton("Over", panel, {200, 200}, {});
  GameObject* sideCanvas = MakeCanvas("SideCanvas", 1);
  Button* side = MakeButton("Side", sideCanvas, {100, 100}, {400, 0});

  GameObject* MakeCanvas(const std::string& name, int order) {
    GameObject* o = world->CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
  }
  GameObject* Make(const std::string& name, GameObject* parent, Vector2 size, Vector2 offset = {}) {
    GameObject* o = world->CreateObject(name, parent->transform());
    Widget* w = o->AddComponent<Widget>();
    w->size = size;
    w->SetAnchoredPosition(offset);
    return o;
  }
  // The image catches touches on its own, so a disabled button still covers what lies beneath it.
  Button* MakeButton(const std::string& name, GameObject* parent, Vector2 size, Vector2 offset) {
    GameObject* o = Make(name, parent, size, offset);
    o->AddComponent<UiImage>();
    return o->AddComponent<Button>();
  }
  // The name of the button a press at the point would reach ("" for none).
  std::string At(Vector2 p) {
    // The result is null both where nothing is hit and where an image without a usable button
    // stops the press, so "" stands for either.
    Selectable* s = world->ui().PressTargetAt(*world, p);
    return s ? s->gameObject()->name : "";
  }
};

Vector2 Offset(float x, float y) { return {Centre.x + x, Centre.y + y}; }

TEST(UiLayoutCache, EveryChangeBetweenTwoQueriesGivesTheFreshAnswer) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> change;
    Vector2 point;
    const char* expected;
  };
  // Some changes query in the middle. That lays the widgets out again with the preparation in
  // place, leaving the last write as the only difference the second answer can show.
  const std::vector<Case> cases = {
      {"moved by its transform",
       [](Scene& s) {
         s.over->transform()->SetLocalPosition({250, 0, 0});
       },
       Offset(250, 0), "Over"},
      {"moved away from the point",
       [](Scene& s) {
         // Over now spans x offsets 150 to 350, which uncovers the centre, while Under still
         // reaches 300 each way.
         s.over->transform()->SetLocalPosition({250, 0, 0});
       },
       Centre, "Under"},
      {"scaled down",
       [](Scene& s) {
         // 200 * 0.2 leaves Over 40 wide, so it reaches 20 from the centre and a point at 60 falls
         // through to Under.
         s.over->transform()->SetLocalScale({0.2f, 0.2f, 1});
       },
       Offset(60, 0), "Under"},
      {"rotated",
       [](Scene& s) {
         // Turned by 45 degrees, the square's edge crosses the diagonal 300 from the centre. The
         // point (290, 290) is about 410 away, so it was inside before the turn and is outside
         // after it.
         s.under->transform()->SetLocalEulerAngles({0, 0, 45});
       },
       Offset(290, 290), ""},
      {"resized through its field",
       [](Scene& s) {
         s.over->gameObject()->GetComponent<Widget>()->size = {20, 20};
       },
       Offset(60, 0), "Under"},
      {"pivot changed through its field",
       [](Scene& s) {
         // With the pivot in its lower left corner, Over spans 0 to 200 on both axes instead of
         // -100 to 100, so it gains (150, 150).
         s.over->gameObject()->GetComponent<Widget>()->pivot = {0, 0};
       },
       Offset(150, 150), "Over"},
      {"anchors changed through their fields",
       [](Scene& s) {
         Widget* w = s.over->gameObject()->GetComponent<Widget>();
         // Both anchors move to the panel's upper right corner, at offset (500, 500). Over then
         // spans 400 to 600 on each axis and contains (490, 490).
         w->anchorMin = {1, 1};
         w->anchorMax = {1, 1};
       },
       Offset(490, 490), "Over"},
      {"parent resized under stretched anchors",
       [](Scene& s) {
         s.over->gameObject()->GetComponent<Widget>()->StretchToParent();
         ASSERT_EQ(s.At(Offset(200, 0)), "Over");
         // Only the parent is written, yet Over must shrink with it to 100 wide, reaching 50 from
         // the centre. Under has a fixed size and still covers the point at 200.
         s.panel->GetComponent<Widget>()->size = {100, 100};
       },
       Offset(200, 0), "Under"},
      {"hidden", [](Scene& s) { s.over->gameObject()->SetActive(false); }, Centre, "Under"},
      {"ancestor hidden", [](Scene& s) { s.panel->SetActive(false); }, Centre, ""},
      {"button disabled", [](Scene& s) { s.over->SetEnabled(false); }, Centre, ""},  // its image swallows
      {"image stops catching touches",
       [](Scene& s) {
         s.over->gameObject()->GetComponent<UiImage>()->raycastTarget = false;
         // Both writes are needed: a catching image would swallow the press, and an enabled button
         // would leave it unclear which of the two let it through.
         s.over->SetEnabled(false);
       },
       Centre, "Under"},
      {"a covering image stops catching touches",
       [](Scene& s) {
         // The cover is the last sibling and has an image but no button, so it takes the press and
         // offers no target.
         GameObject* cover = s.Make("Cover", s.panel, {300, 300});
         UiImage* image = cover->AddComponent<UiImage>();
         ASSERT_EQ(s.At(Centre), "");  // swallowed by the cover
         image->raycastTarget = false;
       },
       Centre, "Over"},
      {"clipping turned on",
       [](Scene& s) {
         // Over spans 500 to 700 above the centre, wholly beyond the panel's edge at 500, so it
         // can be pressed there only while the panel does not clip.
         s.over->transform()->SetLocalPosition({0, 600, 0});
         ASSERT_EQ(s.At(Offset(0, 600)), "Over");
         s.panel->GetComponent<Widget>()->clipChildren = true;
       },
       Offset(0, 600), ""},
      {"group lets touches through",
       [](Scene& s) { s.over->gameObject()->AddComponent<PanelGroup>()->blocksRaycasts = false; }, Centre, "Under"},
      {"group field written later",
       [](Scene& s) {
         PanelGroup* g = s.panel->AddComponent<PanelGroup>();
         s.At(Centre);  // laid out with the group in place
         g->blocksRaycasts = false;
       },
       Centre, ""},
      {"group made non-interactable", [](Scene& s) { s.panel->AddComponent<PanelGroup>()->interactable = false; },
       Centre, ""},
      {"sent behind its sibling", [](Scene& s) { s.over->transform()->SetAsFirstSibling(); }, Centre, "Under"},
      {"re-parented under a widget of another canvas",
       [](Scene& s) { s.over->transform()->SetParent(s.side->transform(), false); }, Offset(400, 80), "Over"},
      {"re-parented out of every canvas", [](Scene& s) { s.over->transform()->SetParent(nullptr); }, Centre, "Under"},
      {"destroy requested", [](Scene& s) { s.world->Destroy(s.over->gameObject()); }, Centre, "Under"},
      {"destroyed and freed",
       [](Scene& s) {
         s.world->Destroy(s.over->gameObject());
         // Destroy alone already takes the button out of the answer, as the case above shows. The
         // tick goes on to free the object, so the second query must not touch anything kept about
         // it.
         s.world->Tick(Frame);
       },
       Centre, "Under"},
      {"button component destroyed", [](Scene& s) { s.over->gameObject()->DestroyComponent(s.over); }, Centre, ""},
      {"new button on top",
       [](Scene& s) {
         s.MakeButton("New", s.panel, {50, 50}, {});
       },
       Centre, "New"},
      {"canvas order lowered",
       [](Scene& s) {
         // Side comes to the centre, where its canvas of order 1 beats Over. Order -1 then puts it
         // below canvas 0.
         s.side->transform()->SetLocalPosition({0, 0, 0});
         ASSERT_EQ(s.At(Centre), "Side");
         s.sideCanvas->GetComponent<Canvas>()->sortingOrder = -1;
       },
       Centre, "Over"},
      {"object holding a canvas hidden",
       [](Scene& s) {
         // The holder has neither a widget nor a canvas, so this checks that a change on a plain
         // ancestor still reaches the canvas below it.
         GameObject* holder = s.world->CreateObject("Holder");
         s.sideCanvas->transform()->SetParent(holder->transform());
         s.side->transform()->SetLocalPosition({0, 0, 0});
         ASSERT_EQ(s.At(Centre), "Side");
         holder->SetActive(false);
       },
       Centre, "Over"},
      {"group above a canvas lets touches through",
       [](Scene& s) {
         GameObject* holder = s.world->CreateObject("Holder");
         PanelGroup* group = holder->AddComponent<PanelGroup>();
         s.sideCanvas->transform()->SetParent(holder->transform());
         s.side->transform()->SetLocalPosition({0, 0, 0});
         ASSERT_EQ(s.At(Centre), "Side");
         group->blocksRaycasts = false;
       },
       Centre, "Over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    // This first query lays the scene out, so there is something kept for the change to make
    // stale. Each case gets its own scene, and no change leaks into the next.
    ASSERT_EQ(s.At(Centre), "Over");
    std::string before = s.At(c.point);
    // An ASSERT that fails inside the change returns only from that function; the check below
    // still runs.
    c.change(s);
    EXPECT_EQ(s.At(c.point), c.expected) << "before the change: '" << before << "'";
  }
}

TEST(UiLayoutCache, APressLandsWhereATweenMovedTheWidgetThisFrame) {
  Scene s;
  int clicks = 0;
  s.over->onClick.AddListener([&clicks] { ++clicks; });
  DoLocalMove(s.over->transform(), {250, 0, 0}, 2 * Frame).SetEase(Ease::Linear);
  s.world->Tick(Frame);  // half way: laid out at 125
  ASSERT_EQ(s.At(Offset(125, 0)), "Over");
  // At 125 Over ends at offset 225, and at 250 it spans 150 to 350. The press at 300 therefore
  // counts only if it is resolved after the tween has moved the widget in the same tick.
  s.world->input().BeginTouch(0, Offset(300, 0));  // only where the tween ends this frame
  s.world->Tick(Frame);
  // The release waits for its own tick, so the finger goes down and comes up in separate frames.
  s.world->input().EndTouch(0);
  s.world->Tick(Frame);
  EXPECT_EQ(clicks, 1);
}

TEST(UiLayoutCache, DrawItemsFollowAWidgetMovedBetweenTwoDraws) {
  Scene s;
  auto overCentreX = [&s] {
    DrawList list;
    s.world->ui().AppendDrawItems(*s.world, list);
    // Under, Over (canvas 0), then Side (canvas 1).
    EXPECT_EQ(list.items.size(), 3u);
    // The size is checked again because EXPECT does not stop the function; -1 matches none of the
    // expected centres.
    return list.items.size() == 3 ? list.items[1].center.x : -1.0f;
  };
  EXPECT_FLOAT_EQ(overCentreX(), Centre.x);
  s.over->transform()->SetLocalPosition({-200, 0, 0});
  EXPECT_FLOAT_EQ(overCentreX(), Centre.x - 200);
  // The left edge now sits at the widget's position, -200, so the centre of the 200-wide button is
  // at -200 + 100 = -100.
  s.over->gameObject()->GetComponent<Widget>()->pivot = {0, 0.5f};
  EXPECT_FLOAT_EQ(overCentreX(), Centre.x - 100);
}

TEST(UiLayoutCache, KeptWhileOnlyTheWorldOutsideTheCanvasesChanges) {
  Scene s;
  GameObject* sprite = s.world->CreateObject("Sprite");
  sprite->AddComponent<SpriteRenderer>();
  GameObject* holder = s.world->CreateObject("Holder");
  // The layout is built here, before the count is read, so the loop starts from one already kept.
  s.At(Centre);
  const uint64_t builds = s.world->ui().layoutBuilds();
  for (int i = 0; i < 3; ++i) {
    // Each pass moves the sprite, and the second and third also change its parent and active
    // state. None of this may cost a build, nor may drawing either layer or querying a press.
    sprite->transform()->SetLocalPosition({float(i), 0, 0});
    sprite->transform()->SetParent(i % 2 ? holder->transform() : nullptr);
    sprite->SetActive(i % 2 == 0);
    s.world->Tick(Frame);
    DrawList list;
    s.world->ui().AppendDrawItems(*s.world, list, CanvasLayer::BehindWorld);
    s.world->ui().AppendDrawItems(*s.world, list);
    EXPECT_EQ(s.At(Centre), "Over");
  }
  EXPECT_EQ(s.world->ui().layoutBuilds(), builds);
  // One unit is too little to uncover the centre, but it must cause exactly one build. This also
  // shows that the counter does move, so the equality above means something.
  s.over->transform()->SetLocalPosition({1, 0, 0});
  EXPECT_EQ(s.At(Centre), "Over");
  EXPECT_EQ(s.world->ui().layoutBuilds(), builds + 1);
}

}  // namespace
