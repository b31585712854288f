/*
 * Fits the camera so that a fixed world width fills the canvas, and keeps four box colliders just
 * outside the visible edges. Start finds the camera and creates the walls; Update then repeats the
 * sizing and placing each frame. Sizing has to come first, because the walls are placed from the
 * camera's current view.
 */
#include "table/EdgeColliderSetup.h"

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Screen.h"
#include "engine/World.h"

using namespace engine;

// The orthographic size is half the visible height. For a visible width of 10 on a 1000 by 2000
// canvas, 10 / 1000 * 0.5 * 2000 gives 10, a view 20 high. A zero, negative or NaN dimension keeps
// the current size.
float EdgeColliderSetup::OrthographicSizeFor(float width, float height, float current) {
  if (!(width > 0) || !(height > 0)) return current;
  return VisibleWidth / width * 0.5f * height;
}

void EdgeColliderSetup::Start() {
  GameObject* cameraObject = world()->Find("MainCamera");
  // The name is tried first, the tag only as a fallback. Without a camera the walls are still
  // created but never placed.
  if (!cameraObject) cameraObject = world()->FindWithTag("MainCamera");
  _camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
  if (!_camera) Log::Error("Could not find main camera.");
  SizeCamera();
  auto wall = [this](const char* name) {
    GameObject* o = world()->CreateObject(name, transform());
    o->AddComponent<BoxCollider2D>();
    return o->transform();
  };
  _topCollider = wall("Top");
  _bottomCollider = wall("Bottom");
  _leftCollider = wall("Left");
  _rightCollider = wall("Right");
  PlaceWalls();
  Screen::SetOrientation(ScreenOrientation::Portrait);
  Screen::SetTargetFrameRate(Screen::RefreshRate());
}

void EdgeColliderSetup::Update() {
  SizeCamera();
  PlaceWalls();
}

// The camera draws into the canvas, which the window only letterboxes: the
// canvas, not the window, is the screen whose shape the view follows.
void EdgeColliderSetup::SizeCamera() {
  if (!_camera) return;
  _camera->orthographicSize = OrthographicSizeFor(CanvasWidth, CanvasHeight, _camera->orthographicSize);
}

void EdgeColliderSetup::PlaceWalls() {
  if (!_camera || !_topCollider) return;
  Vector3 low = _camera->ScreenToWorldPoint({0, 0});
  Vector3 high = _camera->ScreenToWorldPoint({CanvasWidth, CanvasHeight});
  Vector3 c = _camera->transform()->position();
  float hw = (high.x - low.x) * 0.5f;
  float hh = (high.y - low.y) * 0.5f;
  // The walls sit in world space whatever this object's own place is.
  auto put = [](Transform* t, Vector3 scale, Vector3 at) {
    t->SetLocalScale(scale);
    t->SetPosition(at);
  };
  // Each centre lies half a thickness beyond the edge, so the inner face meets it: with hw 5 and a
  // thickness of 1, the right wall spans 5 to 6 from the camera's centre.
  put(_rightCollider, {Thickness, 2 * hh, Thickness}, {c.x + hw + Thickness / 2, c.y, 0});
  put(_leftCollider, {Thickness, 2 * hh, Thickness}, {c.x - hw - Thickness / 2, c.y, 0});
  put(_topCollider, {2 * hw, Thickness, Thickness}, {c.x, c.y + hh + Thickness / 2, 0});
  put(_bottomCollider, {2 * hw, Thickness, Thickness}, {c.x, c.y - hh - Thickness / 2, 0});
}
