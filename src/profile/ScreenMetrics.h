#pragma once
// The few facts about the screen that layouts read: its shape and its size
// against the 1080 x 1920 canvas the scenes are drawn for. Measured when the
// record's component wakes; never stored. Data derives from this, so they are
// reached as Data::Scale and so on.

class ScreenMetrics {
 public:
  static float Scale;               // safe-area width / safe-area height
  static float Width;               // half the visible world width
  static float RationY;             // screen height / 1920
  static float RationX;             // screen width / 1080
  static float ScreenHeightInInch;  // screen height / dpi

  // Measures the screen (and the main camera, when there is one) into the fields.
  static void MeasureScreen();

 private:
  static void ResetScreenMetrics();
  static const bool _registered;
};
