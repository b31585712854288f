#pragma once
// Local stand-in for an analytics SDK. Before anything is logged the SDK
// checks its own dependencies asynchronously (on a worker thread) and reports
// a status: "Available" or the name of what went wrong. Logged events are
// appended, one JSON object per line, to analytics.jsonl in the data
// directory:
//   {"time":"2024-05-01T12:00:00.123Z","name":"game_start","params":[
//     {"name":"bet","type":"int","value":50}]}
// Logging is thread-safe. The SDK knows nothing about the game.
//
// Tests steer the dependency check: which status it reports, after how much
// real time, and whether it waits for a release.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Analytics {
 public:
  struct Parameter {
    enum class Type { String, Int, Double };
    std::string name;
    Type type = Type::String;
    std::string text;
    int64_t integer = 0;
    double number = 0;

    static Parameter String(std::string name, std::string value);
    static Parameter Int(std::string name, int64_t value);
    static Parameter Double(std::string name, double value);
  };

  // The SDK's default application object, available once a check reported "Available".
  struct App {
    std::string name = "[DEFAULT]";
  };

  static constexpr const char* AvailableStatus = "Available";

  // Starts the dependency check on a worker thread; `onDone` runs on that
  // thread with the status. Callers hand the result over to their own thread.
  static void CheckAndFixDependenciesAsync(std::function<void(std::string status)> onDone);
  // Null until a dependency check has reported "Available".
  static const App* DefaultInstance();

  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
  static void LogEvent(const std::string& name, const std::string& parameter, const char* value);
  static void LogEvent(const std::string& name, const std::string& parameter, double value);
  static void LogEvent(const std::string& name, const std::string& parameter, int64_t value);
  static void LogEvent(const std::string& name, const std::string& parameter, int value);
  static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

  // analytics.jsonl in the current data directory.
  static std::filesystem::path LogFile();
  static constexpr uint64_t DefaultMaxFileBytes = 2 * 1024 * 1024;
  // Size at which the file is rotated (at least 1 KiB).
  static void SetMaxFileBytes(uint64_t bytes);

  // --- test switches (reset with the class-wide state)
  // The status later checks report, after `delaySeconds` of real time on the worker.
  static void SetCheckOutcome(std::string status, float delaySeconds = 0);
  // While held, started checks wait on their worker until ReleaseChecks.
  static void HoldChecks();
  static void ReleaseChecks();
  // Releases held checks and blocks until every started check has reported.
  static void WaitForChecks();
};

}  // namespace engine
