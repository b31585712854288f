/*
 * Simulates a rewarded advert as a component that moves through Idle, Loading, Ready and Showing.
 * After Initialize, Load waits and FinishLoad decides by chance between failure and a network;
 * Show builds the panel, Update counts the time and reports the impression, and CloseVideo returns
 * to Idle. The state changes before the matching handler is called, so a handler can start the
 * next step, such as loading again from onDismiss. Settings, random generator and impression count
 * are shared by all instances.
 */
#include "engine/RewardedVideo.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Painter.h"
#include "engine/Scheduler.h"
#include "engine/StaticState.h"
#include "engine/Time.h"
#include "engine/Widgets.h"
#include "engine/World.h"

namespace engine {

namespace {

// `ecpm` is for a thousand impressions and `revenue` for one: 9.5 / 1000 = 0.0095.
struct Network {
  const char* name;
  double ecpm;
  double revenue;
  const char* currency;
};

// The networks the mediation fills from. One of them reports no currency,
// as some networks do.
constexpr Network Networks[] = {
    {"AdMob", 9.5, 0.0095, "USD"},
    {"AppLovin", 7.2, 0.0072, "USD"},
    {"UnityAds", 5.8, 0.0058, "USD"},
    {"Vungle", 4.1, 0.0041, ""},
};

RewardedVideoSettings g_settings;
std::mt19937_64 g_random;
int g_impressions = 0;

// Seed 0 asks the system for a random seed; any other value repeats the same run of failures and
// networks.
void Reseed() { g_random.seed(g_settings.seed != 0 ? g_settings.seed : std::random_device{}()); }

double Roll() { return std::uniform_real_distribution<double>(0.0, 1.0)(g_random); }

const bool g_reset = StaticState::Register("engine::RewardedVideo", [] {
  g_settings = RewardedVideoSettings{};
  g_impressions = 0;
  // Comes after the settings are restored, because it reads the seed from them.
  Reseed();
});

// A play mark on a dark disc: the picture in the middle of the "video".
SpritePtr PlayMark() {
  static SpritePtr sprite = [] {
    auto image = std::make_shared<Image>(256, 256);
    Painter p(*image);
    p.FillCircle({128, 128}, 124,
                 Paint::Radial({110, 100}, 170, Color::Rgb(255, 255, 255, 70), Color::Rgb(255, 255, 255, 20)));
    p.StrokeCircle({128, 128}, 118, 8, Color::Rgb(255, 255, 255, 220));
    // The corners average to about (129, 128), which centres the triangle on the disc.
    const Vector2 triangle[] = {{100, 76}, {100, 180}, {188, 128}};
    p.FillPolygon(triangle, Color::Rgb(255, 255, 255, 235));
    auto s = std::make_shared<Sprite>();
    s->name = "rewarded-video-play";
    s->image = image;
    return SpritePtr(s);
  }();
  return sprite;
}

Text* AddLabel(World& w, Transform* parent, const std::string& name, const std::string& text, Vector2 at, float size,
               Color color) {
  GameObject* o = w.CreateObject(name, parent);
  auto* widget = o->AddComponent<Widget>();
  widget->size = {1000, size * 1.6f};
  widget->SetAnchoredPosition(at);
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->bold = true;
  return t;
}

// Turns the play mark slowly and cycles the video's colours, so the panel
// looks like something is playing.
class VideoMotion : public Component {
 public:
  UiImage* screen = nullptr;
  Transform* mark = nullptr;
  float phase = 0;
  void Update() override {
    // Unscaled time keeps the picture moving while game time is slowed or stopped.
    phase += world()->time().unscaledDeltaTime();
    if (screen) {
      // Maps the sine from -1..1 to a blend of 0..1; one colour cycle takes 2π / 0.9, about 7
      // seconds.
      float t = 0.5f + 0.5f * std::sin(phase * 0.9f);
      screen->color = Color::Lerp(Color::Rgb(38, 64, 140), Color::Rgb(120, 40, 120), t);
    }
    if (mark) {
      // The mark pulses between 0.94 and 1.06 of its size, about every 2.1 seconds.
      float s = 1.0f + 0.06f * std::sin(phase * 3.0f);
      mark->SetLocalScale({s, s, 1});
    }
  }
};

}  // namespace

void RewardedVideo::Configure(const RewardedVideoSettings& settings) {
  g_settings = settings;
  // std::clamp would let NaN through, so it is turned into 0 first.
  g_settings.failureRate = std::clamp(std::isnan(settings.failureRate) ? 0.0f : settings.failureRate, 0.0f, 1.0f);
  // With the zero as first argument, std::max also returns 0 for NaN.
  g_settings.loadSeconds = std::max(0.0f, settings.loadSeconds);
  g_settings.videoSeconds = std::max(0.0f, settings.videoSeconds);
  Reseed();
}

const RewardedVideoSettings& RewardedVideo::Settings() { return g_settings; }

int RewardedVideo::TotalImpressions() { return g_impressions; }

void RewardedVideo::ClearHandlers() {
  onReady = nullptr;
  onFail = nullptr;
  onShow = nullptr;
  onImpression = nullptr;
  onDismiss = nullptr;
  onFailToShow = nullptr;
}

void RewardedVideo::Initialize(const RewardedVideoConfig& config) {
  if (config.applicationId.empty() || config.rewardedZoneIds.empty())
    Log::Warning("RewardedVideo: started without an application or a rewarded zone identifier");
  _initialized = true;
  Log::Info("RewardedVideo: started for application " + config.applicationId);
}

void RewardedVideo::Load() {
  if (!_initialized) {
    Log::Warning("RewardedVideo: Load before Initialize");
    if (onFail) onFail("SDK not initialized");
    return;
  }
  if (_state == State::Loading || _state == State::Showing) return;  // one request at a time
  if (_state == State::Ready) {
    // Already filled: the network answers again at once.
    Invoke(0, [this] {
      // Checked again when the call runs, since Show or Shutdown may have left Ready by then.
      if (_state == State::Ready && onReady) onReady(_ad.network, _ecpm);
    });
    return;
  }
  _state = State::Loading;
  World* w = world();
  // Without a world there is no scheduler to wait on, so the load finishes inside this call.
  if (!w) {
    FinishLoad();
    return;
  }
  // The id is kept so that Shutdown can cancel the wait.
  _loadCall = w->scheduler().InvokeRealtime(
      g_settings.loadSeconds, [this] { FinishLoad(); }, this);
}

void RewardedVideo::FinishLoad() {
  _loadCall = 0;
  if (_state != State::Loading) return;
  // A roll lies in [0, 1), so a rate of 0 never fails and a rate of 1 always does.
  if (Roll() < g_settings.failureRate) {
    _state = State::Idle;
    Log::Info("RewardedVideo: no fill");
    if (onFail) onFail("No fill");
    return;
  }
  // Each network gets an equal share: a roll of 0.6 gives 2.4, so index 2, UnityAds. The modulo
  // keeps the index within the table.
  const Network& n = Networks[static_cast<size_t>(Roll() * std::size(Networks)) % std::size(Networks)];
  _ad = RewardedAd{n.name, n.currency, n.revenue};
  _ecpm = n.ecpm;
  _state = State::Ready;
  if (onReady) onReady(_ad.network, _ecpm);
}

void RewardedVideo::Show() {
  // A refused show leaves the state alone, so a load in progress carries on.
  if (_state != State::Ready || !world()) {
    Log::Info("RewardedVideo: show asked with no video ready");
    if (onFailToShow) onFailToShow();
    return;
  }
  _state = State::Showing;
  _remaining = g_settings.videoSeconds;
  _onScreen = 0;
  // Must be cleared before BuildPanel, whose labels are chosen by this flag.
  _impressionSent = false;
  BuildPanel();
  if (onShow) onShow();
}

// A video shorter than the impression time counts once it has played to its end.
bool RewardedVideo::ImpressionDue() const {
  return !_impressionSent && HasReached(_onScreen, std::min(ImpressionSeconds, g_settings.videoSeconds));
}

void RewardedVideo::Update() {
  // A pause stops both the time on screen and the time remaining.
  if (_state != State::Showing || _paused) return;
  const float dt = world()->time().unscaledDeltaTime();
  _onScreen += dt;
  // Reaching 0 does not close the panel; it stays until CloseVideo.
  _remaining = std::max(0.0f, _remaining - dt);
  if (!ImpressionDue()) return;
  // Set before ShowStatus and the handler: it changes the labels to the earned text and limits
  // each showing to one impression.
  _impressionSent = true;
  ++g_impressions;
  Log::Info("RewardedVideo: impression on " + _ad.network);
  ShowStatus();
  if (onImpression) onImpression(_ad);
}

void RewardedVideo::CloseVideo() {
  // Makes a second press harmless, so onDismiss is called once per showing.
  if (_state != State::Showing) return;
  if (!_impressionSent) Log::Info("RewardedVideo: closed within its first second, no reward");
  DestroyPanel();
  _state = State::Idle;
  _remaining = 0;
  _onScreen = 0;
  if (onDismiss) onDismiss();
}

// Ends without calling a handler, even in the middle of a video. Load needs a new Initialize
// afterwards.
void RewardedVideo::Shutdown() {
  if (_loadCall && world()) world()->scheduler().Cancel(_loadCall);
  _loadCall = 0;
  DestroyPanel();
  _state = State::Idle;
  _initialized = false;
}

void RewardedVideo::OnDestroy() {
  // Handlers go first, so nothing during the teardown can call into their owners.
  ClearHandlers();
  Shutdown();
}

void RewardedVideo::ShowStatus() {
  if (_status) _status->text = _impressionSent ? RewardEarnedText : NoRewardYetText;
  if (_closeLabel) _closeLabel->text = _impressionSent ? "Close" : "Skip";
}

void RewardedVideo::BuildPanel() {
  World& w = *world();
  _panel = w.CreateObject("RewardedVideoPanel");
  _panel->AddComponent<Canvas>()->sortingOrder = PanelSortingOrder;

  GameObject* dim = w.CreateObject("Backdrop", _panel->transform());
  dim->AddComponent<Widget>()->StretchToParent();
  dim->AddComponent<UiImage>()->color = Color::Rgb(6, 8, 16, 250);

  GameObject* video = w.CreateObject("Video", _panel->transform());
  auto* videoRect = video->AddComponent<Widget>();
  videoRect->size = {1000, 620};
  videoRect->SetAnchoredPosition({0, 120});
  auto* screen = video->AddComponent<UiImage>();
  screen->color = Color::Rgb(38, 64, 140);

  GameObject* mark = w.CreateObject("Play", video->transform());
  mark->AddComponent<Widget>()->size = {220, 220};
  mark->AddComponent<UiImage>()->sprite = PlayMark();

  auto* motion = _panel->AddComponent<VideoMotion>();
  motion->screen = screen;
  motion->mark = mark->transform();
  _spinner = motion;

  AddLabel(w, _panel->transform(), "Title", "Sponsored video", {0, 560}, 56, Color::Rgb(235, 235, 245));
  _status = AddLabel(w, _panel->transform(), "Status", "", {0, -300}, 52, Color::Rgb(255, 214, 90));

  GameObject* close = w.CreateObject("Close", _panel->transform());
  auto* closeRect = close->AddComponent<Widget>();
  closeRect->size = {240, 100};
  // Both anchors sit on the parent's top-right corner, so the negative offsets below bring the
  // button inside.
  closeRect->anchorMin = closeRect->anchorMax = {1, 1};
  closeRect->SetAnchoredPosition({-150, -110});
  auto* closeImage = close->AddComponent<UiImage>();
  closeImage->color = Color::Rgb(255, 255, 255, 40);
  auto* button = close->AddComponent<Button>();
  button->targetGraphic = closeImage;
  button->onClick.AddListener([this] { CloseVideo(); });
  _closeLabel = AddLabel(w, close->transform(), "Label", "", {0, 0}, 44, Color::White());
  // The status and close labels were created empty; this fills them, so it has to follow both.
  ShowStatus();
}

void RewardedVideo::DestroyPanel() {
  // The panel is an object of the world and may already be gone, so it is destroyed only if still
  // alive. The pointers below are cleared either way, as they refer to its components.
  if (_panel && world() && world()->IsAlive(_panel)) world()->Destroy(_panel);
  _panel = nullptr;
  _status = nullptr;
  _closeLabel = nullptr;
  _spinner = nullptr;
}

}  // namespace engine
