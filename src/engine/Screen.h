#pragma once
// Facts about the screen and the device the game runs on. The window front
// end (or a test) sets them; game code reads them. Without a window they
// describe a tall phone: 1080x1920 pixels at 420 dpi, the safe area the whole
// screen, 60 Hz, portrait, model "Desktop".

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A rectangle in screen pixels, origin at the lower-left corner.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
 public:
  static int Width();
  static int Height();
  // Also resets the safe area to the whole new screen. Sizes below 1 pixel (a minimised
  // window) are ignored with a warning, so nothing ever divides by zero.
  static void SetPixelSize(int width, int height);

  static float Dpi();
  static void SetDpi(float dpi);  // ignored unless positive

  static ScreenRect SafeArea();
  static void SetSafeArea(const ScreenRect& area);

  static int RefreshRate();            // Hz of the current display mode
  static void SetRefreshRate(int hz);  // ignored unless positive

  // Frames per second the game asks for (0: no target, run at the display's pace) and how
  // many display refreshes one frame waits for (0: no vertical sync).
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static int VSyncCount();
  static void SetVSyncCount(int count);

  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);

  static bool FullScreen();
  static void SetFullScreen(bool fullScreen);

  static std::string DeviceModel();
  static void SetDeviceModel(const std::string& model);

  // Back to the headless defaults (tests get this before each test).
  static void Reset();
};

class Device {
 public:
  // True when some network interface other than loopback is up and has an address.
  // Tests (or a debug menu) can force the answer.
  static bool IsNetworkReachable();
  static void SetNetworkReachableOverride(std::optional<bool> reachable);

  // Resident memory of this process in bytes (0 if it cannot be read).
  static int64_t MemoryInUseBytes();

  static void Reset();  // drops the override
};

}  // namespace engine
