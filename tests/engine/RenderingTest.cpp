/*
 * Exercises cameras and draw-list building on small worlds made afresh for each check. The camera
 * cases convert points between screen, world and canvas and pick the main camera. The rendering
 * cases place sprites and text, call BuildDrawList and compare the items with positions worked out
 * by hand for a 1080 by 1920 canvas. The last test lets the world's clock drive colour fades.
 * Screen y runs up from the bottom while canvas y runs down from the top, which is why the
 * expected y values and rotations change sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/World.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// 100 x 100 pixels at 100 pixels per unit: one world unit square.
SpritePtr UnitSprite(const std::string& name, Vector2 pivot = {0.5f, 0.5f}) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  // Pixels per unit is not set here, so the sizes expected below rest on the default in Sprite.
  s->image = std::make_shared<Image>(100, 100, 0xFFFFFFFFu);
  s->pivot = pivot;
  return s;
}

Camera* AddCamera(World& world, Vector3 at = {0, 0, -10}, const std::string& tag = "MainCamera") {
  GameObject* o = world.CreateObject("camera");
  o->tag = tag;
  o->transform()->SetLocalPosition(at);
  return o->AddComponent<Camera>();
}

// Sprites are listed by name and items without a sprite by their text, so one list can show the
// order of both kinds.
std::vector<std::string> Names(const DrawList& list) {
  std::vector<std::string> out;
  for (const DrawItem& item : list.items) out.push_back(item.sprite ? item.sprite->name : item.text);
  return out;
}

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

}  // namespace

TEST(Camera, ScreenAndWorldRoundTrip) {
  struct Case {
    const char* what;
    Vector3 position;
    float roll;
    float size;
  };
  const Case cases[] = {
      {"default", {0, 0, -10}, 0, 5},
      {"moved and zoomed", {3, -2, -10}, 0, 2.5f},
      {"rolled", {1, 1, -10}, 30, 5},
  };
  for (const Case& c : cases) {
    auto world = testing_support::MakeWorld();
    Camera* camera = AddCamera(*world, c.position);
    camera->transform()->SetLocalEulerAngles({0, 0, c.roll});
    camera->orthographicSize = c.size;
    // {540, 960} is the middle of the screen, so it must map to the camera's own x and y whatever
    // the roll or zoom. The result lies on the z = 0 plane, not at the camera's z of -10.
    Vector3 centre = camera->ScreenToWorldPoint({540, 960});
    ExpectNear(centre.XY(), c.position.XY(), c.what);
    EXPECT_EQ(centre.z, 0.0f) << c.what;
    // Two opposite corners and one lopsided point: the last would expose swapped axes or a wrong
    // sign that a symmetric point could hide.
    for (Vector2 screen : {Vector2{0, 0}, Vector2{1080, 1920}, Vector2{123, 1500}}) {
      ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen, c.what);
      Vector2 canvas = camera->WorldToCanvasPoint(camera->ScreenToWorldPoint(screen));
      // Canvas y is 1920 minus screen y, so screen (123, 1500) becomes canvas (123, 420).
      ExpectNear(canvas, {screen.x, 1920 - screen.y}, c.what);
    }
  }

  // The visible area: 2 * size high, as wide as the 1080:1920 canvas.
  auto world = testing_support::MakeWorld();
  Camera* camera = AddCamera(*world);
  // Half the height is the size, 5; half the width is 5 * 1080 / 1920 = 2.8125.
  ExpectNear(camera->ScreenToWorldPoint({0, 0}).XY(), {-2.8125f, -5}, "bottom-left");
  ExpectNear(camera->ScreenToWorldPoint({1080, 1920}).XY(), {2.8125f, 5}, "top-right");
  camera->orthographicSize = 0;  // a broken setting does not divide by zero
  EXPECT_TRUE(std::isfinite(camera->WorldToScreenPoint({1, 1, 0}).x));
}

TEST(Camera, MainIsTheTaggedEnabledCamera) {
  auto world = testing_support::MakeWorld();
  EXPECT_EQ(Camera::main(*world), nullptr);
  Camera* first = AddCamera(*world, {0, 0, -10}, "Untagged");
  // With no camera tagged MainCamera, an enabled untagged one is used instead of null.
  EXPECT_EQ(Camera::main(*world), first);
  Camera* tagged = AddCamera(*world);
  // The tag wins over creation order, and disabling the tagged camera below brings the fallback
  // back.
  EXPECT_EQ(Camera::main(*world), tagged);
  EXPECT_EQ(Camera::main(), tagged);  // of the current world
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(*world), first);
}

TEST(Rendering, SpritesLandOnTheCanvasThroughTheCamera) {
  // Default camera: 10 world units over 1920 pixels, 192 pixels per unit.
  struct Case {
    const char* what;
    Vector3 position, euler, scale;
    Vector2 pivot;
    bool flipX;
    // Both are in canvas pixels. The size is measured before rotation, so a turned sprite keeps
    // its own width and height.
    Vector2 center, size;
    float rotation;
    bool drawnFlipped;
  };
  // At (1, 2) the centre is 540 + 192 = 732 across and 960 - 2 * 192 = 576 down. A bottom-left
  // pivot puts the centre half a unit, 96 pixels, right of and above the object: (636, 864).
  // Flipping about that pivot moves it to the left instead, 540 - 96 = 444. A turn of 90 degrees
  // reads as -90 because canvas y points down. A negative scale gives a positive size plus a flip.
  const Case cases[] = {
      {"at the origin", {0, 0, 0}, {}, {1, 1, 1}, {0.5f, 0.5f}, false, {540, 960}, {192, 192}, 0, false},
      {"up and right", {1, 2, 0}, {}, {1, 1, 1}, {0.5f, 0.5f}, false, {732, 576}, {192, 192}, 0, false},
      {"scaled and turned", {0, 0, 0}, {0, 0, 90}, {2, 1, 1}, {0.5f, 0.5f}, false, {540, 960}, {384, 192}, -90, false},
      {"pivot bottom-left", {0, 0, 0}, {}, {1, 1, 1}, {0, 0}, false, {636, 864}, {192, 192}, 0, false},
      {"flipped about the pivot", {0, 0, 0}, {}, {1, 1, 1}, {0, 0}, true, {444, 864}, {192, 192}, 0, true},
      {"negative scale mirrors", {0, 0, 0}, {}, {-1, 1, 1}, {0.5f, 0.5f}, false, {540, 960}, {192, 192}, 0, true},
  };
  for (const Case& c : cases) {
    auto world = testing_support::MakeWorld();
    AddCamera(*world);
    GameObject* o = world->CreateObject("card");
    o->transform()->SetLocalPosition(c.position);
    o->transform()->SetLocalEulerAngles(c.euler);
    o->transform()->SetLocalScale(c.scale);
    auto* r = o->AddComponent<SpriteRenderer>(UnitSprite("card", c.pivot));
    r->flipX = c.flipX;
    DrawList list = BuildDrawList(*world);
    // Stops the test here on a wrong count, because items[0] is read next.
    ASSERT_EQ(list.items.size(), 1u) << c.what;
    const DrawItem& item = list.items[0];
    ExpectNear(item.center, c.center, c.what);
    ExpectNear(item.size, c.size, c.what);
    EXPECT_NEAR(item.rotationDegrees, c.rotation, 0.01f) << c.what;
    EXPECT_EQ(item.flipX, c.drawnFlipped) << c.what;
  }
}

TEST(Rendering, DrawListIsBackToFrontBySortingOrderThenCreation) {
  auto world = testing_support::MakeWorld();
  AddCamera(*world);
  auto sprite = [&](const std::string& name, int order) {
    return world->CreateObject(name)->AddComponent<SpriteRenderer>(UnitSprite(name), order);
  };
  sprite("a", 5);
  sprite("b", -1);
  sprite("c", 5);
  auto* label = world->CreateObject("label")->AddComponent<TextRenderer>("label", 0.4f);
  label->sortingOrder = 0;
  label->transform()->SetLocalPosition({0, 1, 0});
  // Orders 1 and 2 would put these two between the label and "a", so either would show up in the
  // names if it were drawn.
  sprite("hidden", 1)->gameObject()->SetActive(false);
  sprite("disabled", 2)->SetEnabled(false);
  world->CreateObject("empty")->AddComponent<SpriteRenderer>();  // nothing to draw

  DrawList list = BuildDrawList(*world);
  // The orders are -1, 0, 5, 5; "a" precedes "c" in the tie because it was created first.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"b", "label", "a", "c"}));
  const DrawItem& text = list.items[1];
  EXPECT_EQ(text.kind, DrawItem::Kind::Text);
  ExpectNear(text.center, {540, 768}, "label");
  // The font size is given in world units and scales like a sprite: 0.4 * 192 = 76.8 pixels.
  EXPECT_NEAR(text.fontSize, 0.4f * 192, 0.01f);

  // Without a camera the world draws nothing.
  auto bare = testing_support::MakeWorld();
  bare->CreateObject("x")->AddComponent<SpriteRenderer>(UnitSprite("x"));
  EXPECT_TRUE(BuildDrawList(*bare).items.empty());
}

TEST(Rendering, FadesRunOnTheTweenService) {
  auto world = testing_support::MakeWorld();
  auto* sprite = world->CreateObject("s")->AddComponent<SpriteRenderer>(UnitSprite("s"));
  auto* text = world->CreateObject("t")->AddComponent<TextRenderer>("hi");
  DoFade(sprite, 0.0f, 0.5f);
  DoColor(text, Color(1, 0, 0, 0.5f), 0.5f);
  world->Run(0.25f);
  // Halfway through a 0.5 s fade only the open range is checked, so the test does not depend on
  // the easing curve.
  EXPECT_GT(sprite->color.a, 0.0f);
  EXPECT_LT(sprite->color.a, 1.0f);
  // Brings the total to 0.75 s, well past the end, so both tweens must have settled on their
  // targets.
  world->Run(0.5f);
  EXPECT_NEAR(sprite->color.a, 0.0f, 1e-4f);
  EXPECT_EQ(sprite->color.r, 1.0f);  // a fade leaves the tint alone
  EXPECT_EQ(text->color, Color(1, 0, 0, 0.5f));
  EXPECT_FALSE(world->tweens().IsTweening(sprite));
}
