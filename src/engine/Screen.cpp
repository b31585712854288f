/*
 * Keeps the simulated display and device settings in one process-wide state that the static Screen
 * methods read and write, with setters that ignore or clamp unusable values. Device answers from
 * the running system instead: network interfaces for reachability, unless an override is set, and
 * /proc for memory use.
 */
#include "engine/Screen.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "engine/Log.h"
#include "engine/StaticState.h"

namespace engine {

namespace {

struct ScreenState {
  int width = 1080;
  int height = 1920;
  float dpi = 420;
  std::optional<ScreenRect> safeArea;  // none: the whole screen
  int refreshRate = 60;
  int targetFrameRate = 0;
  int vSyncCount = 1;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool fullScreen = false;
  std::string deviceModel = "Desktop";
};

// Being a function-local static, the state is built on first use, so other static initializers can
// call in at any time.
ScreenState& State() {
  static ScreenState state;
  return state;
}

std::optional<bool>& ReachableOverride() {
  static std::optional<bool> value;
  return value;
}

// Initializing this constant hands StaticState a callback that restores both classes to their
// defaults.
[[maybe_unused]] const bool g_registered = StaticState::Register("Screen", [] {
  Screen::Reset();
  Device::Reset();
});

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

void Screen::SetPixelSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) + " ignored");
    return;
  }
  State().width = width;
  State().height = height;
  // The old safe area was measured against the old size, so it is dropped and SafeArea falls back
  // to the whole screen.
  State().safeArea.reset();
}

float Screen::Dpi() { return State().dpi; }
void Screen::SetDpi(float dpi) {
  // NaN fails the comparison and infinity fails isfinite; either leaves the previous value.
  if (dpi > 0 && std::isfinite(dpi)) State().dpi = dpi;
}

ScreenRect Screen::SafeArea() {
  const ScreenState& s = State();
  // With no area set, a 1080x1920 screen gives {0, 0, 1080, 1920}.
  return s.safeArea.value_or(ScreenRect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)});
}

void Screen::SetSafeArea(const ScreenRect& area) {
  // Written as a negated test so that NaN sizes are rejected as well as zero and negative ones.
  if (!(area.width > 0 && area.height > 0)) {
    Log::Warning("Empty safe area ignored");
    return;
  }
  State().safeArea = area;
}

int Screen::RefreshRate() { return State().refreshRate; }
void Screen::SetRefreshRate(int hz) {
  if (hz > 0) State().refreshRate = hz;
}

int Screen::TargetFrameRate() { return State().targetFrameRate; }
void Screen::SetTargetFrameRate(int fps) { State().targetFrameRate = fps > 0 ? fps : 0; }
int Screen::VSyncCount() { return State().vSyncCount; }
void Screen::SetVSyncCount(int count) { State().vSyncCount = count > 0 ? count : 0; }

ScreenOrientation Screen::Orientation() { return State().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }

bool Screen::FullScreen() { return State().fullScreen; }
void Screen::SetFullScreen(bool fullScreen) { State().fullScreen = fullScreen; }

std::string Screen::DeviceModel() { return State().deviceModel; }
void Screen::SetDeviceModel(const std::string& model) { State().deviceModel = model; }

void Screen::Reset() { State() = ScreenState{}; }

// True means some non-loopback interface is up and running with an IPv4 or IPv6 address; no host
// is contacted. A failed query counts as unreachable.
bool Device::IsNetworkReachable() {
  if (ReachableOverride()) return *ReachableOverride();
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
    // getifaddrs may list an interface with no address, so the pointer is checked before its
    // family is read.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
    if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
    int family = a->ifa_addr->sa_family;
    reachable = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return reachable;
}

void Device::SetNetworkReachableOverride(std::optional<bool> reachable) { ReachableOverride() = reachable; }

// The second statm field is resident memory in pages: 2500 pages of 4096 bytes give 10240000.
// Returns 0 if the file can't be read.
int64_t Device::MemoryInUseBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t sizePages = 0, residentPages = 0;
  if (!(statm >> sizePages >> residentPages)) return 0;
  long pageSize = sysconf(_SC_PAGESIZE);
  return residentPages * (pageSize > 0 ? pageSize : 4096);
}

void Device::Reset() { ReachableOverride().reset(); }

}  // namespace engine
