/*
 * Exercises the process-wide screen and device facts as a headless run sees them: the defaults,
 * what the setters change, and how an override is withdrawn. Both tests work on static state, so
 * the screen test ends with a reset that brings the defaults back.
 */
#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/StaticState.h"

using engine::Device;
using engine::Screen;
using engine::ScreenRect;

TEST(Screen, HeadlessDefaultsAndTheSafeAreaFollowsTheSize) {
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
  EXPECT_EQ(Screen::Dpi(), 420);
  EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
  EXPECT_EQ(Screen::RefreshRate(), 60);
  EXPECT_EQ(Screen::Orientation(), engine::ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::DeviceModel(), "Desktop");

  Screen::SetSafeArea({0, 80, 1080, 1760});
  EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 80, 1080, 1760}));
  Screen::SetPixelSize(1440, 2560);  // a new size drops the old safe area
  EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 1440, 2560}));

  // Facts that others divide by never become zero.
  Screen::SetPixelSize(0, 0);
  Screen::SetDpi(0);
  Screen::SetSafeArea({0, 0, 0, 0});
  EXPECT_EQ(Screen::Width(), 1440);
  EXPECT_EQ(Screen::Dpi(), 420);
  EXPECT_EQ(Screen::SafeArea().width, 1440);

  engine::StaticState::ResetAll();
  EXPECT_EQ(Screen::Width(), 1080);
}

TEST(Device, ReachabilityCanBeForcedAndMemoryIsMeasured) {
  bool real = Device::IsNetworkReachable();
  // Forcing the opposite of the measured answer makes the override visible with or without a
  // network.
  Device::SetNetworkReachableOverride(!real);
  EXPECT_EQ(Device::IsNetworkReachable(), !real);
  Device::SetNetworkReachableOverride(std::nullopt);
  EXPECT_EQ(Device::IsNetworkReachable(), real);

  int64_t before = Device::MemoryInUseBytes();
  EXPECT_GT(before, 1 << 20);
  std::vector<char> block(64 << 20, 1);  // touched, so resident
  // Only 32 of the 64 MiB must show, which leaves slack for memory released between the two
  // readings.
  EXPECT_GE(Device::MemoryInUseBytes(), before + (32 << 20));
}
