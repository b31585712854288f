/*
 * Checks 2D colliders in two ways: the begin and end events that overlapping pairs send, and the
 * queries that ask what lies at a point or along a ray. Box places a collider on an object of its
 * own, and OverlapLog writes what that object hears into a list that the loggers of a test share,
 * so the order between objects can be checked too. Moving a box sends nothing by itself;
 * world->Tick compares the overlaps and sends the events. Point and ray queries need no tick to
 * see a change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

using Events = std::vector<std::string>;

// Put on an object next to its collider, it notes each event as "self begin other" or "self end
// other". Both sides of a pair log, so one meeting of two logged objects gives two entries.
struct OverlapLog : Component {
  Events* events;
  explicit OverlapLog(Events* e) : events(e) {}
  void OnOverlapBegin(Collider2D& self, Collider2D& other) override {
    events->push_back(self.gameObject()->name + " begin " + other.gameObject()->name);
  }
  void OnOverlapEnd(Collider2D& self, Collider2D& other) override {
    events->push_back(self.gameObject()->name + " end " + other.gameObject()->name);
  }
};

// The pictures are all alike; what matters to the tests is the drawing order given to the
// renderer.
SpritePtr MakeSprite() {
  auto s = std::make_shared<Sprite>();
  s->image = std::make_shared<Image>(100, 100, 0xFFFFFFFFu);
  return s;
}

class PhysicsTest : public ::testing::Test {
 protected:
  std::unique_ptr<World> world = testing_support::MakeWorld();
  Events events;

  // The size is the full width and height around the position: {2, 2} at x = 0 spans -1 to 1.
  BoxCollider2D* Box(const std::string& name, Vector2 at, Vector2 size, const std::string& tag = "Untagged",
                     int layer = 0) {
    GameObject* o = world->CreateObject(name);
    o->tag = tag;
    o->layer = layer;
    o->transform()->SetLocalPosition(at);
    return o->AddComponent<BoxCollider2D>(size);
  }
  // Events since the last call.
  Events Take() { return std::exchange(events, {}); }
};

}  // namespace

TEST_F(PhysicsTest, DraggedCardOverDropZonesReportsOrderedBeginsAndEnds) {
  // Starts clear of both zones: the card spans x -6.5 to -5.5, discard -1 to 1 and spread 2 to 4.
  BoxCollider2D* card = Box("card", {-6, 0}, {1, 1.4f});
  BoxCollider2D* discard = Box("discard", {0, 0}, {2, 2}, "DiscardCard");
  BoxCollider2D* spread = Box("spread", {3, 0}, {2, 2}, "SpreadTable");
  card->gameObject()->AddComponent<OverlapLog>(&events);
  discard->gameObject()->AddComponent<OverlapLog>(&events);
  spread->gameObject()->AddComponent<OverlapLog>(&events);
  Transform* drag = card->transform();

  struct Step {
    const char* what;
    std::function<void()> act;
    Events expected;
  };
  // The steps build on each other: every one starts from the state the last one left, so their
  // order matters.
  const Step steps[] = {
      {"apart", [] {}, {}},
      {"over discard",
       [&] {
         drag->SetLocalPosition({0.2f, 0.1f, 0});
       },
       {"card begin discard", "discard begin card"}},
      {"still over discard",
       [&] {
         drag->SetLocalPosition({-0.2f, 0, 0});
       },
       {}},
      {"discard to spread in one frame",
       [&] {
         // Jumps from one zone to the other between two ticks. The ends of the old overlap come
         // before the begins of the new one.
         drag->SetLocalPosition({3, 0.5f, 0});
       },
       {"card end discard", "discard end card", "card begin spread", "spread begin card"}},
      {"collider disabled", [&] { card->SetEnabled(false); }, {"card end spread", "spread end card"}},
      {"enabled again", [&] { card->SetEnabled(true); }, {"card begin spread", "spread begin card"}},
      {"zone deactivated", [&] { spread->gameObject()->SetActive(false); }, {"card end spread", "spread end card"}},
      {"zone back, card destroyed",
       [&] {
         // The zone returns and the card goes before the same tick, so they are never reported as
         // meeting.
         spread->gameObject()->SetActive(true);
         world->Destroy(card->gameObject());
       },
       {}},
  };
  for (const Step& s : steps) {
    s.act();
    world->Tick(1.0f / 60);
    // Take empties the list, so a step answers only for its own events.
    EXPECT_EQ(Take(), s.expected) << s.what;
  }
  // Discard and spread remain; the destroyed card's collider is no longer counted.
  EXPECT_EQ(world->physics().ColliderCount(), 2u);
}

TEST_F(PhysicsTest, ColliderDestroyedWhileOverlappingSendsTheEndToItsPartner) {
  BoxCollider2D* card = Box("card", {0, 0}, {1, 1});
  BoxCollider2D* zone = Box("zone", {0.5f, 0}, {1, 1}, "PlayerCard");
  card->gameObject()->AddComponent<OverlapLog>(&events);
  zone->gameObject()->AddComponent<OverlapLog>(&events);
  world->Tick(1.0f / 60);
  EXPECT_EQ(Take(), (Events{"card begin zone", "zone begin card"}));

  // Only the collider goes: its object stays and hears the end too.
  card->gameObject()->DestroyComponent(card);
  // No tick has run since the component was destroyed: the ends are sent at once, and the tick
  // below must not repeat them.
  EXPECT_EQ(Take(), (Events{"card end zone", "zone end card"}));
  world->Tick(1.0f / 60);
  EXPECT_EQ(Take(), Events{});

  // A whole object going away: only the survivor hears it.
  BoxCollider2D* other = Box("other", {0, 0}, {1, 1});
  other->gameObject()->AddComponent<OverlapLog>(&events);
  world->Tick(1.0f / 60);
  // Throws away the begins of other and zone, leaving only what the destruction sends.
  Take();
  world->Destroy(zone->gameObject());
  world->Tick(1.0f / 60);
  EXPECT_EQ(Take(), (Events{"other end zone"}));
}

TEST_F(PhysicsTest, BoxesFollowRotationAndScale) {
  struct Case {
    const char* what;
    Vector3 aEuler, aScale, bPosition;
    bool overlap;
  };
  // Worked from half widths. Two upright unit boxes touch at a distance of 1, so 1.15 is apart;
  // turned by 45 degrees one reaches 0.707, and 0.707 + 0.5 = 1.207 closes the gap. For the
  // diamond against the corner at (0.5, 0.5), the diamond's edge lies where x + y = 0.707, short
  // of the corner's 1.0. At 10 degrees the corner (0.45, 0.45) lies at about 0.52 along the turned
  // box's own axis, past its 0.5.
  const Case cases[] = {
      {"square beside square", {0, 0, 0}, {1, 1, 1}, {1.15f, 0, 0}, false},
      {"diamond reaches further", {0, 0, 45}, {1, 1, 1}, {1.15f, 0, 0}, true},
      // Bounding boxes overlap here, but the diamond's edge separates them.
      {"diamond edge vs corner", {0, 0, 45}, {1, 1, 1}, {1.0f, 1.0f, 0}, false},
      {"corners overlap", {0, 0, 0}, {1, 1, 1}, {0.95f, 0.95f, 0}, true},
      {"a slight turn pulls the corner away", {0, 0, 10}, {1, 1, 1}, {0.95f, 0.95f, 0}, false},
      {"stretched along x", {0, 0, 0}, {3, 1, 1}, {1.9f, 0, 0}, true},
      {"stretched, then turned upright", {0, 0, 90}, {3, 1, 1}, {1.9f, 0, 0}, false},
      {"turned upright reaches up", {0, 0, 90}, {3, 1, 1}, {0, 1.9f, 0}, true},
  };
  for (const Case& c : cases) {
    // A world for each case, so boxes of earlier cases cannot add to the overlap count.
    auto w = testing_support::MakeWorld();
    GameObject* parent = w->CreateObject("parent");
    // Scale and turn are set on the parent, so the box has to take them over through the
    // hierarchy.
    parent->transform()->SetLocalScale(c.aScale);
    parent->transform()->SetLocalEulerAngles(c.aEuler);
    GameObject* a = w->CreateObject("a", parent->transform());
    auto* ca = a->AddComponent<BoxCollider2D>(Vector2{1, 1});
    GameObject* b = w->CreateObject("b");
    b->transform()->SetLocalPosition(c.bPosition);
    auto* cb = b->AddComponent<BoxCollider2D>(Vector2{1, 1});
    w->Tick(1.0f / 60);
    // Asks twice: the overlaps physics recorded in the tick, and then the box geometry directly,
    // from b's side.
    EXPECT_EQ(w->physics().OverlapsOf(ca).size(), c.overlap ? 1u : 0u) << c.what;
    EXPECT_EQ(cb->worldBox().Overlaps(ca->worldBox()), c.overlap) << c.what;
  }
}

TEST_F(PhysicsTest, PointQueryHonoursTheLayerMaskAndReturnsTheTopMostCard) {
  constexpr int Touchable = 6;
  // Holds the bit of layer 6 alone, which keeps the blocker on layer 0 out of the masked queries.
  const int mask = Physics2D::LayerBit(Touchable);
  // Builds a card 2 wide whose face is a child without a collider, so a hit gives the card's own
  // box. Base and face take two drawing orders, which is why the cards below are spaced two apart.
  auto card = [&](const std::string& name, float x, int order) {
    BoxCollider2D* c = Box(name, {x, 0}, {2, 3}, "Card", Touchable);
    c->gameObject()->AddComponent<SpriteRenderer>(MakeSprite(), order);
    GameObject* face = world->CreateObject(name + "-face", c->transform());
    face->AddComponent<SpriteRenderer>(MakeSprite(), order + 1);  // a card's face draws above its base
    return c;
  };
  // Low spans x -1 to 1, high -0.5 to 1.5 and middle 0 to 2, so all three lie under x = 0.6 and
  // only low under -0.8.
  BoxCollider2D* low = card("low", 0, 0);
  BoxCollider2D* high = card("high", 0.5f, 4);
  BoxCollider2D* middle = card("middle", 1.0f, 2);
  BoxCollider2D* blocker = Box("blocker", {0, 0}, {10, 10}, "Untagged", 0);
  // Drawn above every card, so it wins as soon as its layer is asked for.
  blocker->gameObject()->AddComponent<SpriteRenderer>(MakeSprite(), 100);
  Physics2D& physics = world->physics();

  EXPECT_EQ(physics.OverlapPoint({0.6f, 0}, mask), high);
  // A ray without a direction answers like the point query, with the top-most card.
  EXPECT_EQ(physics.Raycast({0.6f, 0}, {0, 0}, 100, mask), high);
  EXPECT_EQ(physics.OverlapPoint({0.6f, 0}), blocker);          // every layer
  EXPECT_EQ(physics.OverlapPoint({-0.8f, 0}, mask), low);       // only the low card is there
  EXPECT_EQ(physics.OverlapPoint({5, 0}, mask), nullptr);       // outside every card
  EXPECT_EQ(physics.OverlapPoint({0.6f, 0}, 1 << 3), nullptr);  // nothing on layer 3

  high->gameObject()->SetActive(false);
  // No tick in between: a deactivated object or a disabled collider drops out of the queries at
  // once.
  EXPECT_EQ(physics.OverlapPoint({0.6f, 0}, mask), middle);
  middle->SetEnabled(false);
  EXPECT_EQ(physics.OverlapPoint({0.6f, 0}, mask), low);

  // Equal drawing orders: the card made last lies on top.
  BoxCollider2D* later = card("later", 0, 0);
  EXPECT_EQ(physics.OverlapPoint({0, 0}, mask), later);

  // A real ray hits the nearest box first, within its distance.
  BoxCollider2D* far = Box("far", {20, 0}, {1, 1}, "Card", Touchable);
  // The near edge of the box is at 19.5, a distance of 9.5: within 100, but beyond the 5 of the
  // next query.
  EXPECT_EQ(physics.Raycast({10, 0}, {1, 0}, 100, mask), far);
  EXPECT_EQ(physics.Raycast({10, 0}, {1, 0}, 5, mask), nullptr);
  // The direction need not have length 1. Low and later both end at x = 1, so the ray meets them
  // at the same distance and the one made last is returned.
  EXPECT_EQ(physics.Raycast({10, 0}, {-2, 0}, 100, mask), later);
}
