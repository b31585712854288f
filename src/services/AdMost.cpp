/*
 * Carries a rewarded video request from load to payout, between the SDK component, the waiting
 * overlay and analytics. The caller sets ForWhat and calls LoadRewardedVideo; from there the SDK
 * callbacks wired in Start take over: ready hides the overlay and shows the video, an impression
 * pays, a failure relabels the overlay. ForWhat is static and read again at payout, so the reward
 * follows its latest value, not the one at load time. The overlay is addressed by structure: its
 * first child must be the logo, and its texts are reached through children named "Label" and
 * "Close".
 */
#include "services/AdMost.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Painter.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "profile/Data.h"
#include "services/FirebaseController.h"
#include "ui/FloatingWarning.h"
#include "ui/LogoAnimation.h"

using namespace engine;

// A second AdMost leaves before _sdk is set, so its Start, OnDestroy and OnApplicationPause do
// nothing and cannot disturb the live instance's SDK or Instance.
void AdMost::Awake() {
  if (Instance && IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  Instance = this;
  _sdk = gameObject()->GetComponent<RewardedVideo>();
  if (!_sdk) _sdk = gameObject()->AddComponent<RewardedVideo>();
}

void AdMost::Start() {
  if (Instance != this || !_sdk) return;
  _sdk->Initialize(RewardedVideoConfig{ApplicationId, {RewardedZoneId}});
  _sdk->onReady = [this](const std::string& network, double ecpm) { OnVideoReady(network, ecpm); };
  _sdk->onFail = [this](const std::string& error) { OnVideoFail(error); };
  _sdk->onShow = [this] { OnVideoShow(); };
  _sdk->onImpression = [this](const RewardedAd& ad) { OnVideoImpression(ad); };
  _sdk->onDismiss = [this] { OnVideoDismiss(); };
  _sdk->onFailToShow = [this] { OnVideoFailToShow(); };
  if (world()->applicationPaused()) _sdk->Pause();  // made while the app is away
}

// The SDK handlers capture this, so they are cleared before the component goes. The SDK component
// sits on the same object and may already have been destroyed, hence the IsDestroyed test.
void AdMost::OnDestroy() {
  if (Instance != this) return;
  if (_sdk && !_sdk->IsDestroyed()) {
    _sdk->Shutdown();
    _sdk->ClearHandlers();
  }
  _sdk = nullptr;
  Instance = nullptr;
}

void AdMost::What(const std::string& forWhat) { ForWhat = forWhat; }

void AdMost::LoadRewardedVideo() {
  SetOverlayShown(true);
  // Reset for each load; otherwise a cancelled earlier request would silence the warning if this
  // one fails.
  closedLoading = false;
  if (_sdk) _sdk->Load();
}

// OnVideoReady passes ForWhat itself, so this can be a self-assignment, which std::string allows.
// When no video is ready the purpose is still recorded, but nothing plays.
void AdMost::ShowRewardedVideo(const std::string& forWhat) {
  ForWhat = forWhat;
  if (IsRewardedVideoLoaded()) _sdk->Show();
}

bool AdMost::IsRewardedVideoLoaded() { return Instance && Instance->_sdk && Instance->_sdk->IsReady(); }

void AdMost::IsClosedLoading(bool isClose) {
  closedLoading = isClose;
  if (!isClose) return;
  Event("manually_destroy_rewarded_ad");
}

void AdMost::OnVideoReady(const std::string& networkname, double /*ecpm*/) {
  if (FirebaseController::Instance)
    FirebaseController::Instance->SendCustomEvent("admost_rewarded_load", "network", networkname);
  SetOverlayShown(false);
  ShowRewardedVideo(ForWhat);
}

void AdMost::OnVideoShow() { Event("admost_rewarded_show"); }

// Payment hangs on the impression, not on the dismissal, so how the video is closed has no effect
// on the reward.
void AdMost::OnVideoImpression(const RewardedAd& ad) {
  Log::Info("OnVideoImpression");
  if (Instance) SendAdMostImpression("rewarded", ad.currency, ad.revenue);
  GrantReward();
}

void AdMost::OnVideoDismiss() { Event("close_rewarded_ad"); }

// The overlay is relabelled even if the player has already hidden it, because the next
// SetOverlayShown(true) restores the loading text and the undimmed logo. Only the floating warning
// depends on closedLoading.
void AdMost::OnVideoFail(const std::string& errormessage) {
  Log::Info("Rewarded video failed to load: " + errormessage);
  Event("Does_not_load_ads_of_reworded_ad");
  SetOverlayFailed();
  if (!closedLoading) Warn(NotAvailableText);
}

void AdMost::OnVideoFailToShow() {
  Event("Does_not_show_ads_of_reworded_ad");
  SetOverlayFailed();
  if (!closedLoading) Warn(NotAvailableText);
}

void AdMost::SendAdMostImpression(const std::string& format, const std::string& currencyCode, double value) {
  // The count must match the values that FirebaseController will find. Platform and value make the
  // starting 2; the ad source and unit are passed empty and so are not counted. Format "rewarded"
  // with currency "USD" gives 4, and with an empty currency 3.
  int paramCount = 2;
  if (!format.empty()) ++paramCount;
  if (!currencyCode.empty()) ++paramCount;
  if (FirebaseController::Instance)
    FirebaseController::Instance->SendAdImpressionEvent(paramCount, Platform, format, "", "", currencyCode, value);
}

void AdMost::OnApplicationPause(bool paused) {
  if (!_sdk) return;
  if (paused)
    _sdk->Pause();
  else
    _sdk->Resume();
}

// A purpose that matches none of the three, the empty one included, pays nothing and logs nothing.
void AdMost::GrantReward() {
  if (ForWhat == "gold") {
    Data::EarnGoldWithAnimation(GoldReward);
  } else if (ForWhat == "heart") {
    if (AddHeart)
      AddHeart();
    else
      Log::Warning("A heart video was watched, but no league is there to take the heart");
  } else if (ForWhat == "tournament") {
    if (PlayTournament)
      PlayTournament();
    else
      Log::Warning("A tournament video was watched, but no tournament is there to continue");
  }
}

void AdMost::HideLoadingOverlay() { SetOverlayShown(false); }

namespace {

// The label of the overlay's child `name`: its own text, or that of its "Label" child.
Text* OverlayLabel(GameObject* overlay, const char* name) {
  Transform* child = overlay->transform()->Find(name);
  if (!child) return nullptr;
  // The "Label" child holds its Text directly, while "Close" holds the button and its image, so
  // its text is found one level down.
  if (auto* text = child->gameObject()->GetComponent<Text>()) return text;
  Transform* label = child->Find("Label");
  return label ? label->gameObject()->GetComponent<Text>() : nullptr;
}

}  // namespace

// The overlay hangs under the canvas, not under this component, so it can be destroyed while the
// pointer is still set.
bool AdMost::HasOverlay() const { return AdLoadedStatus && world() && world()->IsAlive(AdLoadedStatus); }

void AdMost::SetOverlayShown(bool shown) {
  if (!HasOverlay()) return;
  if (shown) {
    // Activation comes first because the overlay may have been hidden by SetActive(false), the
    // path taken without a PanelGroup. The text and logo colour are then reset, since a failed
    // load may have changed both.
    AdLoadedStatus->SetActive(true);
    if (auto* group = AdLoadedStatus->GetComponent<PanelGroup>()) group->Show();
    SetOverlayLines(OverlayLoadingText, "Cancel");
    SetLogoDimmed(false);
  } else if (auto* group = AdLoadedStatus->GetComponent<PanelGroup>()) {
    group->Hide();
  } else {
    AdLoadedStatus->SetActive(false);
  }
  SetLogoPulsing(shown);
}

// No video to be had: the overlay stops waiting and says so until the player closes it.
void AdMost::SetOverlayFailed() {
  if (!HasOverlay()) return;
  SetOverlayLines(OverlayFailedText, "Close");
  SetLogoPulsing(false);
  SetLogoDimmed(true);
}

void AdMost::SetOverlayLines(const char* line, const char* closeLabel) {
  if (Text* text = OverlayLabel(AdLoadedStatus, "Label")) text->text = line;
  if (Text* text = OverlayLabel(AdLoadedStatus, "Close")) text->text = closeLabel;
}

// Dereferences AdLoadedStatus without a test: callers must have passed HasOverlay first, as
// SetOverlayShown and SetOverlayFailed do. The same holds for SetLogoPulsing and SetOverlayLines.
void AdMost::SetLogoDimmed(bool dimmed) {
  Transform* t = AdLoadedStatus->transform();
  if (t->childCount() == 0) return;
  if (auto* image = t->GetChild(0)->gameObject()->GetComponent<UiImage>())
    image->color = dimmed ? Color(1, 1, 1, 0.35f) : Color::White();
}

void AdMost::SetLogoPulsing(bool pulsing) {
  Transform* t = AdLoadedStatus->transform();
  if (t->childCount() == 0) return;
  if (auto* logo = t->GetChild(0)->gameObject()->GetComponent<LogoAnimation>()) {
    if (pulsing)
      logo->StartLoop();
    else
      logo->StopLoop();
  }
}

void AdMost::Warn(const std::string& text) {
  if (FloatingWarning::Instance)
    FloatingWarning::Instance->Show(text);
  else
    Log::Warning("Warning with no warning line to show it: " + text);
}

void AdMost::Event(const std::string& name) { FirebaseController::Event(name); }

namespace {

// The ad mark of the waiting overlay: a play triangle in a ring.
SpritePtr WaitingLogo() {
  // Painted once, on the first call, and then shared by the overlays built later.
  static SpritePtr sprite = [] {
    auto image = std::make_shared<Image>(200, 200);
    Painter p(*image);
    p.FillCircle({100, 100}, 96, Paint::Radial({80, 70}, 140, Color::Rgb(255, 214, 90), Color::Rgb(232, 140, 20)));
    p.StrokeCircle({100, 100}, 90, 6, Color::Rgb(255, 245, 210));
    // The corners average to about (102, 100), so the triangle looks centred in the ring although
    // its box lies to the right.
    const Vector2 triangle[] = {{80, 60}, {80, 140}, {146, 100}};
    p.FillPolygon(triangle, Color::Rgb(90, 40, 0));
    auto s = std::make_shared<Sprite>();
    s->name = "ad-waiting-logo";
    s->image = image;
    return SpritePtr(s);
  }();
  return sprite;
}

}  // namespace

GameObject* AdMost::BuildLoadingOverlay(World& w, Transform* canvas, AdMost* owner) {
  GameObject* overlay = w.CreateObject("AdLoadedStatus", canvas);
  overlay->AddComponent<Widget>()->StretchToParent();
  overlay->AddComponent<UiImage>()->color = Color::Rgb(0, 0, 0, 190);  // dims and swallows touches
  auto* group = overlay->AddComponent<PanelGroup>();

  // Must stay the first child created: SetLogoDimmed and SetLogoPulsing take child 0 as the logo.
  GameObject* logo = w.CreateObject("Logo", overlay->transform());
  auto* logoRect = logo->AddComponent<Widget>();
  logoRect->size = {200, 200};
  logoRect->SetAnchoredPosition({0, 80});
  logo->AddComponent<UiImage>()->sprite = WaitingLogo();
  logo->AddComponent<LogoAnimation>();

  GameObject* label = w.CreateObject("Label", overlay->transform());
  auto* labelRect = label->AddComponent<Widget>();
  labelRect->size = {900, 80};
  labelRect->SetAnchoredPosition({0, -80});
  auto* text = label->AddComponent<Text>();
  text->text = OverlayLoadingText;
  text->fontSize = 52;
  text->bold = true;

  GameObject* close = w.CreateObject("Close", overlay->transform());
  auto* closeRect = close->AddComponent<Widget>();
  closeRect->size = {320, 110};
  closeRect->SetAnchoredPosition({0, -260});
  auto* closeImage = close->AddComponent<UiImage>();
  closeImage->color = Color::Rgb(255, 255, 255, 50);
  auto* button = close->AddComponent<Button>();
  button->targetGraphic = closeImage;
  // The lambda keeps the raw owner pointer. An overlay built without an owner still gets a button,
  // but pressing it does nothing.
  button->onClick.AddListener([owner] {
    if (!owner) return;
    owner->IsClosedLoading(true);
    owner->HideLoadingOverlay();
  });
  GameObject* closeLabel = w.CreateObject("Label", close->transform());
  closeLabel->AddComponent<Widget>()->StretchToParent();
  auto* closeText = closeLabel->AddComponent<Text>();
  closeText->text = "Cancel";
  closeText->fontSize = 46;
  closeText->bold = true;

  group->Hide();
  // This link lets the owner's overlay methods work; until it is set, HasOverlay is false and they
  // return early.
  if (owner) owner->AdLoadedStatus = overlay;
  return overlay;
}
