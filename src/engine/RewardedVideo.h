#pragma once
// Local stand-in for an ad mediation SDK that serves rewarded videos, seen
// from the game as a real network would be:
//
//   Initialize(config)  once, with the application and zone identifiers
//   Load()              asks for a video; after a short load (real time) the
//                       network either fills it (onReady, with the network's
//                       name and eCPM) or has none to give (onFail)
//   IsReady()           a filled video waits to be shown
//   Show()              plays it as a full-screen panel over everything
//                       (onShow), or reports onFailToShow when none is ready
//
// As ad networks count one, the impression (onImpression, with the ad's
// revenue currency and value) is reported once the video has been on screen
// for ImpressionSeconds; until then the panel says that closing now pays
// nothing (its close control reads "Skip"), after it that the reward is
// earned (the control reads "Close"). The video plays on to its end; the
// player closes it whenever (onDismiss): closed within its first second
// there is no impression, only onDismiss. A video is shown once; the next
// needs a new Load. Pause() (the app left the foreground) holds the video:
// its time on screen and its length stop counting until Resume().
//
// Load time, fill failure rate, video length and the random seed are
// class-wide settings so tests can make every outcome repeatable. The
// component lives on a scene object; destroying it (or Shutdown) drops the
// panel and every pending report.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class GameObject;
class Text;

struct RewardedVideoConfig {
  std::string applicationId;
  std::vector<std::string> rewardedZoneIds;
};

struct RewardedVideoSettings {
  float loadSeconds = 1.2f;   // from Load to the network's answer
  float failureRate = 0.1f;   // share of loads the network cannot fill, 0..1
  float videoSeconds = 6.0f;  // length of one video
  uint64_t seed = 0;          // 0: unpredictable
};

// What the impression report carries.
struct RewardedAd {
  std::string network;
  std::string currency;  // may be empty
  double revenue = 0;
};

class RewardedVideo : public Component {
 public:
  enum class State { Idle, Loading, Ready, Showing };

  // Time on screen after which the network counts the impression.
  static constexpr float ImpressionSeconds = 1.0f;
  static constexpr const char* NoRewardYetText = "Close now and you get no reward";
  static constexpr const char* RewardEarnedText = "Reward earned";
  // The panel's canvas draws over the game's screens.
  static constexpr int PanelSortingOrder = 30000;

  static void Configure(const RewardedVideoSettings& settings);
  static const RewardedVideoSettings& Settings();
  // Every impression reported by any instance since the class-wide reset.
  static int TotalImpressions();

  // --- reports (called on the main thread)
  std::function<void(const std::string& network, double ecpm)> onReady;
  std::function<void(const std::string& error)> onFail;
  std::function<void()> onShow;
  std::function<void(const RewardedAd& ad)> onImpression;
  std::function<void()> onDismiss;
  std::function<void()> onFailToShow;
  void ClearHandlers();

  // --- SDK operations
  void Initialize(const RewardedVideoConfig& config);
  bool IsInitialized() const { return _initialized; }
  void Load();
  bool IsReady() const { return _state == State::Ready; }
  void Show();
  void Pause() { _paused = true; }
  void Resume() { _paused = false; }
  bool IsPaused() const { return _paused; }
  void Shutdown();

  State state() const { return _state; }
  // Seconds the video still plays (0 once it has ended or when none plays).
  float RemainingSeconds() const { return _remaining; }
  // Seconds the video playing now has been on screen (paused time not counted).
  float SecondsOnScreen() const { return _onScreen; }
  // The full-screen panel while a video plays (null otherwise).
  GameObject* Panel() const { return _panel; }
  // The panel's close control, as the player presses it.
  void CloseVideo();

  void Update() override;
  void OnDestroy() override;

 private:
  void FinishLoad();
  void BuildPanel();
  void DestroyPanel();
  void ShowStatus();
  bool ImpressionDue() const;

  bool _initialized = false;
  bool _paused = false;
  State _state = State::Idle;
  uint64_t _loadCall = 0;
  float _remaining = 0;
  float _onScreen = 0;
  bool _impressionSent = false;
  RewardedAd _ad;
  double _ecpm = 0;
  GameObject* _panel = nullptr;
  Text* _status = nullptr;
  Text* _closeLabel = nullptr;
  Component* _spinner = nullptr;
};

}  // namespace engine
