#pragma once
// Walls just outside the visible table, so a card thrown past the edge has
// something to meet: four 4-unit-thick box colliders ("Top", "Bottom",
// "Left", "Right") touching the camera's view from outside. The camera is
// sized so the visible world is 10 units wide for the canvas's shape (the
// window only letterboxes the canvas); both are set again every frame. Also
// locks the screen to portrait and asks for the display's refresh rate.

#include "engine/Component.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class EdgeColliderSetup : public engine::Component {
 public:
  static constexpr float VisibleWidth = 10.0f;
  static constexpr float Thickness = 4.0f;

  engine::Camera* _camera = nullptr;
  engine::Transform* _topCollider = nullptr;
  engine::Transform* _bottomCollider = nullptr;
  engine::Transform* _leftCollider = nullptr;
  engine::Transform* _rightCollider = nullptr;

  void Start() override;
  void Update() override;

  // The camera's half-height for a screen of this many pixels (unchanged when either is not positive).
  static float OrthographicSizeFor(float width, float height, float current);

 private:
  void SizeCamera();
  void PlaceWalls();
};
