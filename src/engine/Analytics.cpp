/*
 * Writes each event as one JSON line to a local file and runs dependency checks with a preset
 * outcome on worker threads. The LogEvent overloads all end in EventLine, which builds the line,
 * and Append, which writes it under its own mutex. The checks share one CheckState: a worker
 * sleeps, waits at the hold gate, marks the app ready on success and then calls back. The two
 * halves are independent, so events are logged whether or not a check has passed.
 */
#include "engine/Analytics.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/Json.h"
#include "engine/LineFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/StaticState.h"

namespace engine {

namespace {

// The dependency checks: their outcome, the hold gate and the running workers.
struct CheckState {
  std::mutex mutex;
  std::condition_variable released;
  std::string status = Analytics::AvailableStatus;
  float delaySeconds = 0;
  bool held = false;
  bool appReady = false;
  Analytics::App app;
  // Kept until JoinAll, because destroying a std::thread that was not joined ends the program.
  std::vector<std::thread> workers;

  ~CheckState() { JoinAll(); }

  void JoinAll() {
    // The threads are swapped out under the lock but joined outside it, since each worker needs
    // the mutex to finish. Opening the gate first lets held workers end. It must not be called
    // from a check's own callback, as a thread cannot join itself.
    std::vector<std::thread> running;
    {
      std::lock_guard lock(mutex);
      held = false;
      running.swap(workers);
    }
    released.notify_all();
    for (std::thread& t : running)
      if (t.joinable()) t.join();
  }
};

CheckState& Checks() {
  // Built on first use, so the reset registration and other static initialisers can reach it in
  // any order.
  static CheckState state;
  return state;
}

// Appends are serialised.
std::mutex& AppendMutex() {
  static std::mutex mutex;
  return mutex;
}

// Size at which analytics.jsonl is rotated (guarded by AppendMutex).
uint64_t g_maxFileBytes = Analytics::DefaultMaxFileBytes;

const bool g_reset = StaticState::Register("engine::Analytics", [] {
  CheckState& s = Checks();
  // Joining comes first: a worker still running could set `appReady` again after the reset.
  // JoinAll also locks the mutex itself, so it has to run before the lock below.
  s.JoinAll();
  std::lock_guard lock(s.mutex);
  s.status = Analytics::AvailableStatus;
  s.delaySeconds = 0;
  s.held = false;
  s.appReady = false;
  std::lock_guard append(AppendMutex());
  g_maxFileBytes = Analytics::DefaultMaxFileBytes;
});

std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";  // JSON has no NaN or infinity
  char buf[64];
  // Without a precision, to_chars gives the shortest text that reads back as the same double, with
  // a dot in every locale: 0.1 stays 0.1.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc{}) return "null";
  return std::string(buf, end);
}

const char* TypeName(Analytics::Parameter::Type type) {
  switch (type) {
    case Analytics::Parameter::Type::String: return "string";
    case Analytics::Parameter::Type::Int: return "int";
    case Analytics::Parameter::Type::Double: return "double";
  }
  return "string";
}

// The line is complete, newline included, so one append is one record. An event "win" with the int
// "seat" = 2 gets the params [{"name":"seat","type":"int","value":2}].
std::string EventLine(const std::string& name, const std::vector<Analytics::Parameter>& parameters) {
  std::string line = "{\"time\":" + JsonQuote(JsonTimestamp()) + ",\"name\":" + JsonQuote(name) + ",\"params\":[";
  for (size_t i = 0; i < parameters.size(); ++i) {
    const Analytics::Parameter& p = parameters[i];
    if (i) line += ',';
    line += "{\"name\":" + JsonQuote(p.name) + ",\"type\":\"" + TypeName(p.type) + "\",\"value\":";
    switch (p.type) {
      case Analytics::Parameter::Type::String: line += JsonQuote(p.text); break;
      case Analytics::Parameter::Type::Int: line += std::to_string(p.integer); break;
      case Analytics::Parameter::Type::Double: line += JsonNumber(p.number); break;
    }
    line += '}';
  }
  line += "]}\n";
  return line;
}

void Append(const std::string& line) {
  std::filesystem::path path = Analytics::LogFile();
  std::lock_guard lock(AppendMutex());
  // The size limit is read under the same lock that SetMaxFileBytes takes. A failed write is
  // logged and the event dropped; callers are not told.
  if (!LineFile::AppendTo(path, line, g_maxFileBytes)) Log::Error("Analytics: cannot write to " + path.string());
}

}  // namespace

Analytics::Parameter Analytics::Parameter::String(std::string name, std::string value) {
  Parameter p;
  p.name = std::move(name);
  p.type = Type::String;
  p.text = std::move(value);
  return p;
}

Analytics::Parameter Analytics::Parameter::Int(std::string name, int64_t value) {
  Parameter p;
  p.name = std::move(name);
  p.type = Type::Int;
  p.integer = value;
  return p;
}

Analytics::Parameter Analytics::Parameter::Double(std::string name, double value) {
  Parameter p;
  p.name = std::move(name);
  p.type = Type::Double;
  p.number = value;
  return p;
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(std::string status)> onDone) {
  CheckState& s = Checks();
  // A unique_lock, because the failure branch has to let go before it calls `onDone`, which may
  // come back into functions that take this mutex.
  std::unique_lock lock(s.mutex);
  // Status and delay are copied now, so a later SetCheckOutcome affects only checks started after
  // it.
  auto check = [status = s.status, delay = s.delaySeconds, onDone] {
    CheckState& state = Checks();
    if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<float>(delay));
    {
      std::unique_lock wait(state.mutex);
      state.released.wait(wait, [&] { return !state.held; });
      // Set before the callback, so DefaultInstance already returns the app inside `onDone` after
      // a successful check. A failed check does not take back an earlier success.
      if (status == AvailableStatus) state.appReady = true;
    }
    // Called on the worker thread and with the mutex released.
    if (onDone) onDone(status);
  };
  try {
    s.workers.emplace_back(std::move(check));
  } catch (const std::system_error& e) {
    // No thread to check on: the SDK cannot start, which callers learn as a failed check.
    lock.unlock();
    Log::Error(std::string("Analytics: cannot start the dependency check: ") + e.what());
    // Here the callback runs on the caller's thread, before this function returns. `onDone` is
    // still usable because the lambda captured a copy.
    if (onDone) onDone("UnavailableOther");
  }
}

const Analytics::App* Analytics::DefaultInstance() {
  CheckState& s = Checks();
  std::lock_guard lock(s.mutex);
  // Points into the static state, so the caller does not own it.
  return s.appReady ? &s.app : nullptr;
}

void Analytics::LogEvent(const std::string& name) { Append(EventLine(name, {})); }

void Analytics::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  Append(EventLine(name, {Parameter::String(parameter, value)}));
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter, const char* value) {
  // A null pointer is logged as empty text; building a std::string from it would be undefined.
  LogEvent(name, parameter, std::string(value ? value : ""));
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter, double value) {
  Append(EventLine(name, {Parameter::Double(parameter, value)}));
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter, int64_t value) {
  Append(EventLine(name, {Parameter::Int(parameter, value)}));
}

// Without this overload a plain int would be ambiguous between the double and int64_t versions.
void Analytics::LogEvent(const std::string& name, const std::string& parameter, int value) {
  LogEvent(name, parameter, static_cast<int64_t>(value));
}

void Analytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  Append(EventLine(name, parameters));
}

std::filesystem::path Analytics::LogFile() { return Paths::DataDirectory() / "analytics.jsonl"; }

void Analytics::SetMaxFileBytes(uint64_t bytes) {
  std::lock_guard lock(AppendMutex());
  // Limits under 1024 are raised to it, so 0 does not mean unlimited.
  g_maxFileBytes = bytes < 1024 ? 1024 : bytes;
}

void Analytics::SetCheckOutcome(std::string status, float delaySeconds) {
  CheckState& s = Checks();
  std::lock_guard lock(s.mutex);
  s.status = std::move(status);
  s.delaySeconds = delaySeconds < 0 ? 0 : delaySeconds;
}

void Analytics::HoldChecks() {
  CheckState& s = Checks();
  std::lock_guard lock(s.mutex);
  // Stops only workers that have not yet passed the gate, including those still in their delay.
  s.held = true;
}

void Analytics::ReleaseChecks() {
  CheckState& s = Checks();
  {
    std::lock_guard lock(s.mutex);
    s.held = false;
  }
  s.released.notify_all();
}

// Also lifts a hold, so waiting on held checks lets them finish instead of blocking forever.
void Analytics::WaitForChecks() { Checks().JoinAll(); }

}  // namespace engine
