#pragma once
// The orthographic camera that looks at the table. It shows a world area
// 2 * orthographicSize high, centred on its position, and as wide as the
// 1080:1920 reference canvas allows. Screen points are canvas pixels with the
// origin bottom-left and y up (as touches report them); canvas points have
// the origin top-left and y down (as the draw list uses them).

#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace engine {

class World;

// Where a point and the two local axes of a transform land on the canvas.
struct CanvasPlacement {
  Vector2 center;             // canvas pixels
  Vector2 scale;              // canvas pixels per local unit along the local x and y axes
  float rotationDegrees = 0;  // clockwise on screen
  bool mirrored = false;      // the transform flips the picture (drawn as flipX)
};

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the visible world height
  Color backgroundColor = DrawList{}.background;

  // The World's active camera: the first enabled one tagged "MainCamera", else the first enabled one.
  static Camera* main(const World& world);
  static Camera* main();  // of World::Current(); null when there is none

  float VisibleHeight() const { return 2 * SafeSize(); }
  float VisibleWidth() const { return VisibleHeight() * CanvasWidth / CanvasHeight; }
  float PixelsPerUnit() const { return CanvasHeight / VisibleHeight(); }

  // Screen pixels -> the world plane z = 0, and back (z is ignored).
  Vector3 ScreenToWorldPoint(Vector2 screen) const;
  Vector2 WorldToScreenPoint(Vector3 world) const;
  Vector2 WorldToCanvasPoint(Vector3 world) const;
  Vector3 CanvasToWorldPoint(Vector2 canvas) const;

  // `localPoint` of a transform with this local-to-world matrix, and its axes, on the canvas.
  CanvasPlacement Place(const Matrix4& localToWorld, Vector3 localPoint) const;

 private:
  float SafeSize() const;
  Vector2 Position() const;
  float AngleRadians() const;  // the camera's own roll
  Vector2 ToView(Vector2 worldDirection) const;
};

}  // namespace engine
