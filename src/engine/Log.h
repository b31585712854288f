#pragma once
// Developer log: info, warning and error lines, appended to a file in the data
// directory and, when asked, echoed to stderr. Lines are also kept in memory
// (a bounded tail) so tests can check what was written.

#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(const std::string& line);
  static void Warning(const std::string& line);
  static void Error(const std::string& line);
  static void Write(LogLevel level, const std::string& line);

  // Where lines go. An empty path writes no file.
  static void SetFile(const std::filesystem::path& file);
  static void SetEchoToStderr(bool echo);

  // The most recent lines in memory (text only, without level or time), oldest first.
  static std::vector<std::string> Lines();
  static std::vector<std::string> Lines(LogLevel level);
  static bool Contains(const std::string& fragment);
  static void ClearMemory();
};

}  // namespace engine
