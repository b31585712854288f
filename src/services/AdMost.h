#pragma once
// Rewarded videos: the game's glue over the ad mediation SDK. A control asks
// for a video for a purpose (What: "gold", "heart" or "tournament"), then
// LoadRewardedVideo shows the waiting overlay with its pulsing logo while
// the SDK loads; the video plays the moment it is ready, and when the network
// reports the impression the reward of the purpose last asked for is paid.
// Every step is reported to analytics; a video that cannot be had is told to
// the player through the warning line, unless the player already closed the
// waiting overlay, and the overlay stops waiting and shows the failure until
// the player closes it. Nothing here plays a video nobody asked for.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/RewardedVideo.h"
#include "engine/StaticState.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class AdMost : public engine::Component {
 public:
  static inline AdMost* Instance = nullptr;
  // What the video being asked for pays: "gold", "heart" or "tournament".
  static inline std::string ForWhat;
  static constexpr const char* Platform = "android";

  // The build's SDK identifiers.
  static constexpr const char* ApplicationId = "3c1b7d52-8f0e-4a9d-b6f3-2e54a1c9d087";
  static constexpr const char* RewardedZoneId = "9e47a0c3-15d2-4b8f-a6e1-7f3c0d92b5a4";

  static constexpr const char* NotAvailableText = "Rewarded video is not available now. Please try again!";
  // The waiting overlay's line while the video loads, and once it could not be had.
  static constexpr const char* OverlayLoadingText = "Loading video...";
  static constexpr const char* OverlayFailedText = "No video to show right now";
  static constexpr int GoldReward = 100;

  // The league heart and the tournament continue rewards, set by the features
  // that own them. Unset, the purpose grants nothing (and says so in the log).
  static inline std::function<void()> AddHeart;
  static inline std::function<void()> PlayTournament;

  // The waiting overlay; its first child carries the looping logo pulse.
  engine::GameObject* AdLoadedStatus = nullptr;
  bool closedLoading = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void What(const std::string& forWhat);
  void LoadRewardedVideo();
  void ShowRewardedVideo(const std::string& forWhat);
  static bool IsRewardedVideoLoaded();
  // The waiting overlay's close control passes true.
  void IsClosedLoading(bool isClose);

  // --- SDK reports
  void OnVideoReady(const std::string& networkname, double ecpm);
  void OnVideoShow();
  void OnVideoImpression(const engine::RewardedAd& ad);
  void OnVideoDismiss();
  void OnVideoFail(const std::string& errormessage);
  void OnVideoFailToShow();

  void SendAdMostImpression(const std::string& format, const std::string& currencyCode, double value);

  // The app left (true) or came back to (false) the foreground: the SDK holds
  // or resumes its video.
  void OnApplicationPause(bool paused) override;

  // Hides the waiting overlay and pauses its logo (the load goes on).
  void HideLoadingOverlay();

  engine::RewardedVideo* sdk() const { return _sdk; }

  // Builds the waiting overlay under a canvas: a dimmed screen, the pulsing
  // logo as its first child, a line of text ("Label") and a close control
  // ("Close", its text in its "Label") bound to IsClosedLoading(true) that also
  // hides the overlay. Hidden until a video is asked for.
  static engine::GameObject* BuildLoadingOverlay(engine::World& world, engine::Transform* canvas, AdMost* owner);

 private:
  bool HasOverlay() const;
  void SetOverlayShown(bool shown);
  void SetOverlayFailed();
  void SetOverlayLines(const char* line, const char* closeLabel);
  void SetLogoPulsing(bool pulsing);
  void SetLogoDimmed(bool dimmed);
  void GrantReward();
  static void Warn(const std::string& text);
  static void Event(const std::string& name);

  engine::RewardedVideo* _sdk = nullptr;

  static inline const bool _resetRegistered = engine::StaticState::Register("AdMost", [] {
    Instance = nullptr;
    ForWhat.clear();
    AddHeart = nullptr;
    PlayTournament = nullptr;
  });
};
