#pragma once
// Developer log: info, warning and error lines, appended to a file in the data
// directory and, when asked, echoed to stderr. Lines are also kept in memory
// (a bounded tail) so tests can check what was written.
//
// One line per entry, "<date> <time> [LEVEL] <text>": control characters,
// line breaks, backslashes, format characters (bidirectional overrides,
// zero-width marks, U+202E, ...) and malformed UTF-8 in the text are written
// as escapes (\n, \r, \t, \\, \xHH, \u2028, \u202E, \U000E0001, ...) so no
// value can start a line of its own, steer a terminal or turn the text around
// it. The memory tail keeps the text as given.
//
// The file is capped: once it passes MaxFileBytes it becomes "<file>.1"
// (replacing the previous one) and a fresh file starts, so at most two files
// of about that size exist. A line the disk cannot take is left out whole
// (never half written), and the next line that goes in is preceded by a
// warning saying how many were lost.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static constexpr uint64_t DefaultMaxFileBytes = 2 * 1024 * 1024;

  static void Info(const std::string& line);
  static void Warning(const std::string& line);
  static void Error(const std::string& line);
  static void Write(LogLevel level, const std::string& line);

  // Where lines go. An empty path writes no file.
  static void SetFile(const std::filesystem::path& file);
  static void SetEchoToStderr(bool echo);
  // Size at which the file is rotated (at least 1 KiB).
  static void SetMaxFileBytes(uint64_t bytes);

  // The text as it is written to the file: escapes as described above.
  static std::string Escape(std::string_view text);

  // The most recent lines in memory (text only, without level or time), oldest first.
  static std::vector<std::string> Lines();
  static std::vector<std::string> Lines(LogLevel level);
  static bool Contains(const std::string& fragment);
  static void ClearMemory();
};

}  // namespace engine
