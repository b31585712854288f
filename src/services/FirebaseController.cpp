/*
 * Sends analytics events, holding them back until an asynchronous dependency check says the
 * service is available. Awake starts the check, whose worker leaves a status in a mutex-guarded
 * mailbox; Update and the event senders poll that mailbox through PickUpReadiness, so the flush
 * runs on their thread and not on the worker's. Before readiness a sender stores its arguments in
 * the queue for its kind, or sets a flag for tutorial events, and the flush replays them through
 * the same senders. If the check fails, events go on being queued and are not sent.
 */
#include "services/FirebaseController.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticState.h"

using engine::Analytics;

FirebaseController* FirebaseController::Instance = nullptr;

namespace {

// Instance is static and would otherwise keep pointing at a controller from before a static state
// reset.
const bool g_reset =
    engine::StaticState::Register("FirebaseController", [] { FirebaseController::Instance = nullptr; });

bool HasText(const std::string& value) { return !value.empty(); }
// A double within 0.001 of the largest double stands for "no value".
bool HasDouble(double value) { return std::fabs(FirebaseController::NoDouble - value) > 0.001; }
bool HasInt(int32_t value) { return value != FirebaseController::NoInt; }

// A list event's parameters: the arguments that carry a value, in order, at
// most `paramCount` of them. Callers count their values; a count that does
// not match is their mistake, so it is logged rather than turned into empty
// or missing entries.
std::vector<Analytics::Parameter> ParameterList(const std::string& eventName, int paramCount,
                                                std::vector<Analytics::Parameter> valued) {
  // A negative count is treated as 0. With count 3 and two values, the warning is logged and both
  // values go out; with count 1 and two values, only the first is kept.
  size_t wanted = paramCount > 0 ? static_cast<size_t>(paramCount) : 0;
  if (valued.size() != wanted) {
    engine::Log::Warning(eventName + ": parameter count " + std::to_string(paramCount) + " but " +
                         std::to_string(valued.size()) + " values given");
    if (valued.size() > wanted) valued.resize(wanted);
  }
  return valued;
}

}  // namespace

void FirebaseController::Awake() {
  if (IsAnotherLive(Instance)) {
    DestroySelf();
    return;
  }
  // Reached only by the controller that stays. Queues and readiness start clean before
  // CheckFirebase, so nothing can be sent until this controller's own check has reported.
  Instance = this;
  _customEventsToSend.clear();
  _levelUpEventsToSend.clear();
  _levelStartEventsToSend.clear();
  _levelEndEventsToSend.clear();
  _adImpressionEventsToSend.clear();
  _firebaseReady = false;
  CheckFirebase();
}

void FirebaseController::Update() { PickUpReadiness(); }

void FirebaseController::OnDestroy() {
  // A duplicate that destroyed itself in Awake must not clear the pointer to the live controller.
  if (Instance == this) Instance = nullptr;
}

void FirebaseController::CheckFirebase() {
  if (_checkStarted) return;  // one check per controller, never retried
  _checkStarted = true;
  auto mailbox = std::make_shared<Mailbox>();
  _mailbox = mailbox;
  // The worker touches nothing but the mailbox, which outlives this controller if need be.
  Analytics::CheckAndFixDependenciesAsync([mailbox](std::string status) {
    std::lock_guard lock(mailbox->mutex);
    mailbox->status = std::move(status);
  });
}

// Costs little to call often: once ready, or once the mailbox is gone, it returns without taking
// the lock.
void FirebaseController::PickUpReadiness() {
  if (_firebaseReady || !_mailbox) return;
  std::optional<std::string> status;
  {
    std::lock_guard lock(_mailbox->mutex);
    // Swapping with an empty optional takes the status out under the lock, so the lock is released
    // before the flush begins. An empty result means the worker has not reported yet.
    status.swap(_mailbox->status);
  }
  if (!status) return;
  // Dropped before the status is handled, so the senders called during the flush return from
  // PickUpReadiness at once. After a failed check it also means that no later poll can change the
  // outcome.
  _mailbox.reset();  // the check is over
  OnDependenciesChecked(*status);
}

void FirebaseController::OnDependenciesChecked(const std::string& status) {
  if (status != Analytics::AvailableStatus) {
    engine::Log::Error("Could not resolve all Firebase dependencies: " + status);
    return;
  }
  _firebaseApp = Analytics::DefaultInstance();
  // Must be set before the flush; otherwise each replayed event would find the controller not
  // ready and be queued again.
  _firebaseReady = true;
  SendQueuedEvents();
}

// Events go out grouped by kind, so the original order holds within one queue but not across them:
// a level start queued before a custom event is sent after it.
void FirebaseController::SendQueuedEvents() {
  // Each queue is taken whole before it is sent, so a send during the flush
  // can never see (or grow) the queue being emptied.
  auto custom = std::move(_customEventsToSend);
  // A moved-from vector is valid but its contents are unspecified; clear makes it surely empty.
  _customEventsToSend.clear();
  for (const auto& e : custom)
    SendCustomEvent(e.EventName, e.EventParam, e.ParamValueString, e.ParamValueDouble, e.ParamValueInt);

  auto levelUps = std::move(_levelUpEventsToSend);
  _levelUpEventsToSend.clear();
  for (const auto& e : levelUps) SendLevelUpEvent(e.ParamCount, e.CharacterName, e.Level);

  auto levelStarts = std::move(_levelStartEventsToSend);
  _levelStartEventsToSend.clear();
  for (const auto& e : levelStarts) SendLevelStartEvent(e.ParamCount, e.LevelName);

  auto levelEnds = std::move(_levelEndEventsToSend);
  _levelEndEventsToSend.clear();
  for (const auto& e : levelEnds) SendLevelEndEvent(e.ParamCount, e.LevelName, e.LevelSuccess);

  auto impressions = std::move(_adImpressionEventsToSend);
  _adImpressionEventsToSend.clear();
  for (const auto& e : impressions)
    SendAdImpressionEvent(e.ParamCount, e.AdPlatform, e.AdFormat, e.AdSource, e.AdUnitName, e.AdCurrency, e.AdValue);

  // A flag, not a queue: several tutorial starts before readiness become one event.
  if (sendTutorialStartEvent) {
    sendTutorialStartEvent = false;
    SendTutorialStartEvent();
  }
  if (sendTutorialEndEvent) {
    sendTutorialEndEvent = false;
    SendTutorialEndEvent();
  }
}

// The two pending tutorial flags are not included.
size_t FirebaseController::QueuedCount() const {
  return _customEventsToSend.size() + _levelUpEventsToSend.size() + _levelStartEventsToSend.size() +
         _levelEndEventsToSend.size() + _adImpressionEventsToSend.size();
}

// Without a controller the event is dropped, not kept for a later one.
void FirebaseController::Event(const std::string& eventName, const std::string& eventParam,
                               const std::string& paramValueString) {
  if (Instance) Instance->SendCustomEvent(eventName, eventParam, paramValueString);
}

void FirebaseController::SendCustomEvent(const std::string& eventName, const std::string& eventParam,
                                         const std::string& paramValueString, double paramValueDouble,
                                         int32_t paramValueInt) {
  // Polling here as well as in Update means that if the check has just succeeded, the waiting
  // events are flushed before this one is logged.
  PickUpReadiness();
  if (!_firebaseReady) {
    _customEventsToSend.emplace_back(eventName, eventParam, paramValueString, paramValueDouble, paramValueInt);
    return;
  }
  // At most one value is sent, the first present in the order text, double, integer. With
  // "network" as the parameter, an empty text and neither number given, the string "null" is
  // logged, so the parameter still appears.
  if (eventParam.empty())
    Analytics::LogEvent(eventName);
  else if (HasText(paramValueString))
    Analytics::LogEvent(eventName, eventParam, paramValueString);
  else if (HasDouble(paramValueDouble))
    Analytics::LogEvent(eventName, eventParam, paramValueDouble);
  else if (HasInt(paramValueInt))
    Analytics::LogEvent(eventName, eventParam, static_cast<int64_t>(paramValueInt));
  else
    Analytics::LogEvent(eventName, eventParam, std::string("null"));
}

void FirebaseController::SendLevelUpEvent(int paramCount, const std::string& characterName, int level) {
  PickUpReadiness();
  if (!_firebaseReady) {
    _levelUpEventsToSend.emplace_back(paramCount, characterName, level);
    return;
  }
  std::vector<Analytics::Parameter> valued;
  if (HasText(characterName)) valued.push_back(Analytics::Parameter::String("character", characterName));
  if (HasInt(level)) valued.push_back(Analytics::Parameter::Int("level", level));
  // The character comes before the level, so a count of 1 with both given keeps the character and
  // drops the level.
  Analytics::LogEvent("level_up", ParameterList("level_up", paramCount, std::move(valued)));
}

void FirebaseController::SendLevelStartEvent(int paramCount, const std::string& levelName) {
  PickUpReadiness();
  if (!_firebaseReady) {
    _levelStartEventsToSend.emplace_back(paramCount, levelName);
    return;
  }
  // A count of 0 logs the bare event even when a level name was passed, and skips the mismatch
  // warning.
  if (paramCount == 0) {
    Analytics::LogEvent("level_start");
    return;
  }
  std::vector<Analytics::Parameter> valued;
  if (HasText(levelName)) valued.push_back(Analytics::Parameter::String("level_name", levelName));
  Analytics::LogEvent("level_start", ParameterList("level_start", paramCount, std::move(valued)));
}

void FirebaseController::SendLevelEndEvent(int paramCount, const std::string& levelName,
                                           const std::string& levelSuccess) {
  PickUpReadiness();
  if (!_firebaseReady) {
    _levelEndEventsToSend.emplace_back(paramCount, levelName, levelSuccess);
    return;
  }
  if (paramCount == 0) {
    Analytics::LogEvent("level_end");
    return;
  }
  std::vector<Analytics::Parameter> valued;
  if (HasText(levelName)) valued.push_back(Analytics::Parameter::String("level_name", levelName));
  if (HasText(levelSuccess)) valued.push_back(Analytics::Parameter::String("success", levelSuccess));
  // With count 2, a level name and an empty levelSuccess, a warning is logged and level_name alone
  // is sent.
  Analytics::LogEvent("level_end", ParameterList("level_end", paramCount, std::move(valued)));
}

void FirebaseController::SendAdImpressionEvent(int paramCount, const std::string& adPlatform,
                                               const std::string& adFormat, const std::string& adSource,
                                               const std::string& adUnitName, const std::string& adCurrency,
                                               double adValue) {
  PickUpReadiness();
  // Built before the readiness test because both the queued and the sent log lines use it. A
  // queued impression is therefore logged twice, once on queueing and once on the flush.
  std::string details = "platform:" + adPlatform + " format:" + adFormat + " source:" + adSource +
                        " unit:" + adUnitName + " currency:" + (adCurrency.empty() ? "none" : adCurrency) +
                        " value:" + (HasDouble(adValue) ? InvariantNumber(adValue) : "none") +
                        " paramCount:" + std::to_string(paramCount);
  if (!_firebaseReady) {
    engine::Log::Info("ad_impression queued -> " + details);
    _adImpressionEventsToSend.emplace_back(paramCount, adPlatform, adFormat, adSource, adUnitName, adCurrency, adValue);
    return;
  }
  engine::Log::Info("ad_impression -> " + details);
  if (paramCount == 0) {
    Analytics::LogEvent("ad_impression");
    return;
  }
  std::vector<Analytics::Parameter> valued;
  // Pointers avoid copying the strings and need to last only for this call. The order matters when
  // the count is too small, since ParameterList cuts from the end and value goes first. AdMost's
  // count of 4 matches platform, format, currency and value, as its source and unit are empty.
  const std::pair<const char*, const std::string*> texts[] = {{"ad_platform", &adPlatform},
                                                              {"ad_format", &adFormat},
                                                              {"ad_source", &adSource},
                                                              {"ad_unit_name", &adUnitName},
                                                              {"currency", &adCurrency}};
  for (const auto& [name, value] : texts)
    if (HasText(*value)) valued.push_back(Analytics::Parameter::String(name, *value));
  // NaN also fails HasDouble, because comparisons with NaN are false, so it is left out like a
  // missing value.
  if (HasDouble(adValue)) valued.push_back(Analytics::Parameter::Double("value", adValue));
  Analytics::LogEvent("ad_impression", ParameterList("ad_impression", paramCount, std::move(valued)));
}

void FirebaseController::SendTutorialStartEvent() {
  PickUpReadiness();
  if (!_firebaseReady) {
    sendTutorialStartEvent = true;
    return;
  }
  Analytics::LogEvent("tutorial_begin");
}

void FirebaseController::SendTutorialEndEvent() {
  PickUpReadiness();
  if (!_firebaseReady) {
    sendTutorialEndEvent = true;
    return;
  }
  Analytics::LogEvent("tutorial_complete");
}

// Formats a double the same way in any locale: plain decimals for exponents from -4 to 14,
// otherwise scientific with a capital E.
std::string FirebaseController::InvariantNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Zero is handled apart to keep its sign.
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buf[64];
  // Without a precision, to_chars writes the shortest digits that read back as the same double,
  // which fit easily in 64 characters.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  if (ec != std::errc{}) return "NaN";
  std::string text(buf, end);  // "-d.ddde+XX"
  std::string sign;
  if (text[0] == '-') {
    sign = "-";
    text.erase(0, 1);
  }
  size_t e = text.find('e');
  // Skips the 'e'; atoi accepts the sign that follows, so "1.25e-02" gives -2 and leaves the
  // digits "125".
  int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits = text.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);  // drop the decimal point

  if (exponent < -4 || exponent >= 15) {
    std::string mantissa = digits.substr(0, 1);
    if (digits.size() > 1) mantissa += "." + digits.substr(1);
    std::string exp = std::to_string(std::abs(exponent));
    // Pads to two exponent digits: 0.000015 becomes "1.5E-05" and 1e15 becomes "1E+15", while
    // three-digit exponents stay as they are.
    if (exp.size() < 2) exp = "0" + exp;
    return sign + mantissa + "E" + (exponent < 0 ? "-" : "+") + exp;
  }
  // One zero fewer than the size of the exponent follows the point: digits "125" with exponent -2
  // give "0.0125", and 0.5 needs none.
  if (exponent < 0) return sign + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  // The number of digits before the point. For 1500 the digits "15" are padded to 4, giving
  // "1500"; for 1234.5 the digits "12345" are split after 4, giving "1234.5".
  size_t whole = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
  return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}
