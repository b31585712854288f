/*
 * Converts between world, screen and canvas coordinates through a view space centred on the camera
 * and turned against its roll. Canvas points go through the screen conversion with y flipped, and
 * Place adds the size, turn and mirroring of a transform's axes.
 */
#include "engine/Camera.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
Vector2 Rotate(Vector2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Camera* Camera::main(const World& world) {
  for (GameObject* o : world.FindAllWithTag("MainCamera"))
    if (Camera* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
  for (GameObject* root : world.RootObjects())
    for (Camera* c : root->GetComponentsInChildren<Camera>())
      if (c->enabled()) return c;
  return nullptr;
}

Camera* Camera::main() {
  World* world = World::Current();
  return world ? main(*world) : nullptr;
}

float Camera::SafeSize() const {
  // A zero or negative size would make PixelsPerUnit divide by zero or flip the picture.
  constexpr float smallest = 1e-4f;
  return orthographicSize > smallest ? orthographicSize : smallest;  // also catches NaN
}

Vector2 Camera::Position() const { return transform() ? transform()->position().XY() : Vector2{}; }

float Camera::AngleRadians() const { return transform() ? transform()->eulerAngles().z * Deg2Rad : 0.0f; }

Vector2 Camera::ToView(Vector2 worldDirection) const { return Rotate(worldDirection, -AngleRadians()); }

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
  // With orthographicSize 5 the 1920 pixel height spans 10 units, so a unit is 192 pixels and a
  // point 192 pixels right of the centre lies one unit along the camera's x axis.
  float unitsPerPixel = 1.0f / PixelsPerUnit();
  Vector2 view{(screen.x - CanvasWidth * 0.5f) * unitsPerPixel, (screen.y - CanvasHeight * 0.5f) * unitsPerPixel};
  Vector2 world = Position() + Rotate(view, AngleRadians());
  return {world.x, world.y, 0};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector2 view = ToView(world.XY() - Position());
  float ppu = PixelsPerUnit();
  return {CanvasWidth * 0.5f + view.x * ppu, CanvasHeight * 0.5f + view.y * ppu};
}

Vector2 Camera::WorldToCanvasPoint(Vector3 world) const {
  Vector2 s = WorldToScreenPoint(world);
  return {s.x, CanvasHeight - s.y};
}

Vector3 Camera::CanvasToWorldPoint(Vector2 canvas) const {
  return ScreenToWorldPoint({canvas.x, CanvasHeight - canvas.y});
}

CanvasPlacement Camera::Place(const Matrix4& m, Vector3 localPoint) const {
  CanvasPlacement p;
  p.center = WorldToCanvasPoint(m.MultiplyPoint(localPoint));
  Vector2 ux = ToView(m.MultiplyVector({1, 0, 0}).XY());
  Vector2 uy = ToView(m.MultiplyVector({0, 1, 0}).XY());
  // A negative cross product means the axes have swapped handedness. For x scale -1, ux is (-1, 0)
  // and uy (0, 1), giving -1; turning ux back leaves a flip with rotation 0 instead of 180
  // degrees.
  p.mirrored = ux.x * uy.y - ux.y * uy.x < 0;
  if (p.mirrored) ux = ux * -1.0f;
  float ppu = PixelsPerUnit();
  p.scale = {ux.Length() * ppu, uy.Length() * ppu};
  // World angles turn counter-clockwise with y up; on the canvas (y down) that is clockwise negative.
  float angle = ux.Length() > 1e-6f ? std::atan2(ux.y, ux.x) : std::atan2(uy.y, uy.x) - Pi / 2;
  p.rotationDegrees = -angle * Rad2Deg;
  // Removes rounding noise and minus zero.
  if (std::fabs(p.rotationDegrees) < 1e-4f) p.rotationDegrees = 0;
  return p;
}

}  // namespace engine
