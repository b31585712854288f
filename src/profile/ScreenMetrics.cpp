/*
 * Turns the screen's pixels, dpi and safe area into the static ratios that layouts read. They are
 * zero until MeasureScreen runs, and they keep its results until the next call or reset, so a
 * changed screen needs a new measurement.
 */
#include "profile/ScreenMetrics.h"

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/StaticState.h"

float ScreenMetrics::Scale;
float ScreenMetrics::Width;
float ScreenMetrics::RationY;
float ScreenMetrics::RationX;
float ScreenMetrics::ScreenHeightInInch;

void ScreenMetrics::ResetScreenMetrics() {
  Scale = 0;
  Width = 0;
  RationY = 0;
  RationX = 0;
  ScreenHeightInInch = 0;
}

const bool ScreenMetrics::_registered =
    engine::StaticState::Register("ScreenMetrics", &ScreenMetrics::ResetScreenMetrics);

void ScreenMetrics::MeasureScreen() {
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  const float dpi = engine::Screen::Dpi();
  const engine::ScreenRect safe = engine::Screen::SafeArea();
  ScreenHeightInInch = dpi > 0 ? height / dpi : 0.0f;
  Scale = safe.height > 0 ? safe.width / safe.height : 1.0f;
  RationY = height / 1920.0f;
  RationX = width / 1080.0f;
  if (engine::Camera* camera = engine::Camera::main()) {
    Width = camera->orthographicSize * Scale;
  } else {
    // No camera yet: the one the scenes set up shows a world 10 units wide,
    // with an orthographic half-height of 5 * height / width.
    const float cameraHalfHeight = width > 0 ? 10.0f / width * 0.5f * height : 0.0f;
    // On a 1080 x 1920 screen that is all safe area, the half-height is 8.89 and Scale 0.5625,
    // giving a Width of 5.
    Width = cameraHalfHeight * Scale;
  }
}
