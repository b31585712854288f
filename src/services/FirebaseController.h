#pragma once
// The one gate through which the game reports analytics events. The SDK
// first checks its dependencies asynchronously; until it reports them
// available every event is held in memory, one queue per kind, and once it
// is ready the queues are sent (custom, level-up, level-start, level-end,
// ad-impression, then the pending tutorial events) and later events go
// straight through. A failed check leaves the controller queuing for the
// rest of its life.
//
// The check completes on a worker thread. The worker only drops its status
// into a locked mailbox; the controller picks it up on the main thread (in
// Update, or at the next send, whichever comes first), so the flags and
// queues are only ever touched from the main thread.
//
// Arguments without a value are given as the no-value markers: the empty
// text, the largest double, the largest 32-bit integer.

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Analytics.h"
#include "engine/Component.h"

class FirebaseController : public engine::Component {
 public:
  static constexpr double NoDouble = std::numeric_limits<double>::max();
  static constexpr int32_t NoInt = std::numeric_limits<int32_t>::max();

  struct CustomEventParams {
    std::string EventName;
    std::string EventParam;
    std::string ParamValueString;
    double ParamValueDouble;
    int32_t ParamValueInt;
    CustomEventParams(std::string eventName, std::string eventParam, std::string paramValueString,
                      double paramValueDouble, int32_t paramValueInt)
        : EventName(std::move(eventName)),
          EventParam(std::move(eventParam)),
          ParamValueString(std::move(paramValueString)),
          ParamValueDouble(paramValueDouble),
          ParamValueInt(paramValueInt) {}
  };
  struct LevelUpEventParams {
    int ParamCount;
    std::string CharacterName;
    int Level;
    LevelUpEventParams(int paramCount, std::string characterName, int level)
        : ParamCount(paramCount), CharacterName(std::move(characterName)), Level(level) {}
  };
  struct LevelStartEventParams {
    int ParamCount;
    std::string LevelName;
    LevelStartEventParams(int paramCount, std::string levelName)
        : ParamCount(paramCount), LevelName(std::move(levelName)) {}
  };
  struct LevelEndEventParams {
    int ParamCount;
    std::string LevelName;
    std::string LevelSuccess;
    LevelEndEventParams(int paramCount, std::string levelName, std::string levelSuccess)
        : ParamCount(paramCount), LevelName(std::move(levelName)), LevelSuccess(std::move(levelSuccess)) {}
  };
  struct AdImpressionEventParams {
    int ParamCount;
    std::string AdPlatform;
    std::string AdFormat;
    std::string AdSource;
    std::string AdUnitName;
    std::string AdCurrency;
    double AdValue;
    AdImpressionEventParams(int paramCount, std::string adPlatform, std::string adFormat, std::string adSource,
                            std::string adUnitName, std::string adCurrency, double adValue)
        : ParamCount(paramCount),
          AdPlatform(std::move(adPlatform)),
          AdFormat(std::move(adFormat)),
          AdSource(std::move(adSource)),
          AdUnitName(std::move(adUnitName)),
          AdCurrency(std::move(adCurrency)),
          AdValue(adValue) {}
  };

  static FirebaseController* Instance;

  bool sendTutorialStartEvent = false;
  bool sendTutorialEndEvent = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void SendCustomEvent(const std::string& eventName, const std::string& eventParam = "",
                       const std::string& paramValueString = "", double paramValueDouble = NoDouble,
                       int32_t paramValueInt = NoInt);
  // Sends an event with at most one text parameter through the scene's controller;
  // nothing when the scene has none (headless tests, the bench).
  static void Event(const std::string& eventName, const std::string& eventParam = "",
                    const std::string& paramValueString = "");
  void SendLevelUpEvent(int paramCount, const std::string& characterName, int level);
  void SendLevelStartEvent(int paramCount, const std::string& levelName);
  void SendLevelEndEvent(int paramCount, const std::string& levelName, const std::string& levelSuccess);
  void SendAdImpressionEvent(int paramCount, const std::string& adPlatform, const std::string& adFormat,
                             const std::string& adSource, const std::string& adUnitName, const std::string& adCurrency,
                             double adValue);
  void SendTutorialStartEvent();
  void SendTutorialEndEvent();

  // Starts the SDK's dependency check (done once, when the controller is created).
  void CheckFirebase();

  bool IsReady() const { return _firebaseReady; }
  // Events waiting for the SDK, over all kinds (tutorial flags not counted).
  size_t QueuedCount() const;

  // How a double appears in the debug lines: shortest round-trip text, with an
  // exponent ("1E-05", "1E+15") outside [1e-4, 1e15).
  static std::string InvariantNumber(double value);

 private:
  // What the worker thread hands over: the status once the check is done.
  struct Mailbox {
    std::mutex mutex;
    std::optional<std::string> status;
  };

  void PickUpReadiness();
  void OnDependenciesChecked(const std::string& status);
  void SendQueuedEvents();

  std::shared_ptr<Mailbox> _mailbox;
  bool _checkStarted = false;
  bool _firebaseReady = false;
  const engine::Analytics::App* _firebaseApp = nullptr;
  std::vector<CustomEventParams> _customEventsToSend;
  std::vector<LevelUpEventParams> _levelUpEventsToSend;
  std::vector<LevelStartEventParams> _levelStartEventsToSend;
  std::vector<LevelEndEventParams> _levelEndEventsToSend;
  std::vector<AdImpressionEventParams> _adImpressionEventsToSend;
};
