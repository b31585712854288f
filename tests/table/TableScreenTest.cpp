// The table in windows of every shape. The window only letterboxes the
// 1080 x 1920 canvas, so the camera keeps its view 10 units wide, four walls
// close that view from just outside, and the player's hand keeps its place
// and size.
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "table/TableTestSupport.h"

using namespace engine;
using namespace table_testing;

TEST(TableScreen, WallsCloseTheViewAndTheTableKeepsItsSizeInEveryWindowShape) {
  struct Window {
    int width, height;
  };
  const Window windows[] = {{1080, 1920}, {540, 960}, {900, 500}, {800, 800}, {1080, 2340}};
  // Points just outside the visible table (half-width 5, half-height 8.889) and
  // just beyond a wall's 4-unit thickness: the wall on that side, then nothing.
  struct Probe {
    Vector2 outside, beyond;
    const char* wall;
  };
  const Probe probes[] = {{{5.01f, 0}, {9.01f, 0}, "Right"},
                          {{-5.01f, 3}, {-9.01f, 3}, "Left"},
                          {{1, 8.95f}, {1, 12.9f}, "Top"},
                          {{-2, -8.95f}, {-2, -12.9f}, "Bottom"}};
  for (const Window& window : windows) {
    SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
    Screen::SetPixelSize(window.width, window.height);
    auto world = MakeTableWorld();
    StartGame(*world, GameSetup{});
    world->Tick(1.0f / 60);

    Camera* camera = Camera::main(*world);
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->orthographicSize, 10.0f / 1080 * 0.5f * 1920, 1e-4);
    EXPECT_NEAR(camera->VisibleWidth(), 10, 1e-3);

    Physics2D& physics = world->physics();
    for (const Probe& p : probes) {
      SCOPED_TRACE(p.wall);
      Collider2D* hit = physics.OverlapPoint(p.outside);
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->gameObject()->name, p.wall);
      EXPECT_EQ(physics.OverlapPoint(p.beyond), nullptr);
    }

    Transform* hand = world->Find("PlayerHand")->transform();
    EXPECT_EQ(hand->localScale(), Vector3(0.82f, 0.82f, 1));
    EXPECT_EQ(hand->localPosition(), Vector3(0, -5.3f, 0));
  }
}
