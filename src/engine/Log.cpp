/*
 * Keeps the latest messages in a bounded list in memory and, when a file or the stderr echo is on,
 * also writes them out as one stamped, escaped line each. Write feeds all three from one shared
 * state, and the readers copy out of the list. One mutex guards that state: the public methods
 * take it, while WriteToFile counts on its caller holding it.
 */
#include "engine/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "engine/LineFile.h"
#include "engine/Utf8.h"

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  LineFile out;
  bool echo = false;
  // Held here as well because LineFile::Open takes the cap as an argument, so a cap set before
  // SetFile still counts.
  uint64_t maxBytes = Log::DefaultMaxFileBytes;
  // Lines the file could not take since the last one it did, and why.
  int unwritten = 0;
  std::string unwrittenReason;
  std::deque<std::pair<LogLevel, std::string>> tail;
};

// Built on first use, so code that logs during static initialization finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

constexpr size_t MaxTail = 4096;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARN";
    case LogLevel::Error: return "ERROR";
  }
  return "INFO";
}

std::string Timestamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

std::string FileLine(LogLevel level, const std::string& text) {
  return Timestamp() + " [" + LevelName(level) + "] " + Log::Escape(text) + "\n";
}

// One line to the file; a line that cannot go in is counted and owned up to by
// the next line that does.
void WriteToFile(LogState& s, const std::string& line) {
  // After three failed lines the note says "3 lines could not be written". It goes straight to the
  // file, since Log::Warning would lock the held mutex again.
  if (s.unwritten > 0) {
    std::string note =
        FileLine(LogLevel::Warning, "Log: " + std::to_string(s.unwritten) + (s.unwritten == 1 ? " line" : " lines") +
                                        " could not be written (" + s.unwrittenReason + ")");
    // If even the note fails, the new line is counted as lost without being tried, which keeps the
    // gap in one place.
    if (!s.out.Append(note)) {
      ++s.unwritten;
      return;
    }
    // Cleared before the line itself is tried, so a failure below starts a new count at 1.
    s.unwritten = 0;
  }
  std::string why;
  if (!s.out.Append(line, &why)) {
    ++s.unwritten;
    s.unwrittenReason = why;
  }
}

void AppendHex(std::string& out, unsigned value, int digits) {
  static const char* hex = "0123456789ABCDEF";
  for (int i = digits - 1; i >= 0; --i) out += hex[(value >> (4 * i)) & 0xF];
}
}  // namespace

std::string Log::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    size_t start = at;
    char32_t code = 0;
    // The loop relies on NextUtf8 moving `at` forward even when it fails; nothing else here does.
    if (!NextUtf8(text, at, code)) {
      out += "\\x";
      AppendHex(out, static_cast<unsigned char>(text[start]), 2);
      continue;
    }
    switch (code) {
      // Doubled so that a backslash followed by "n" in the text differs from an escaped newline.
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    if (code < 0x20 || code == 0x7F) {
      out += "\\x";
      AppendHex(out, static_cast<unsigned>(code), 2);
    } else if ((code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029 || IsFormatCharacter(code)) {
      const bool wide = code > 0xFFFF;
      out += wide ? "\\U" : "\\u";
      AppendHex(out, static_cast<unsigned>(code), wide ? 8 : 4);
    } else {
      out.append(text.substr(start, at - start));
    }
  }
  return out;
}

void Log::Info(const std::string& line) { Write(LogLevel::Info, line); }
void Log::Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Log::Error(const std::string& line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, const std::string& line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The list keeps the raw text; stamp and escapes exist only in the output.
  s.tail.emplace_back(level, line);
  if (s.tail.size() > MaxTail) s.tail.pop_front();
  if (s.out.IsOpen() || s.echo) {
    std::string full = FileLine(level, line);
    if (s.out.IsOpen()) WriteToFile(s, full);
    if (s.echo) std::cerr << full;
  }
}

void Log::SetFile(const std::filesystem::path& file) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.out.Close();
  s.unwritten = 0;
  if (file.empty()) return;
  s.out.Open(file, s.maxBytes);
}

void Log::SetMaxFileBytes(uint64_t bytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The floor also keeps 0 from reaching LineFile, where it means no cap.
  s.maxBytes = bytes < 1024 ? 1024 : bytes;
  s.out.SetMaxBytes(s.maxBytes);
}

void Log::SetEchoToStderr(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

std::vector<std::string> Log::Lines() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> out;
  for (auto& [level, line] : s.tail) out.push_back(line);
  return out;
}

std::vector<std::string> Log::Lines(LogLevel wanted) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> out;
  for (auto& [level, line] : s.tail)
    if (level == wanted) out.push_back(line);
  return out;
}

// Lines() takes the lock, so taking it here too would deadlock.
bool Log::Contains(const std::string& fragment) {
  for (auto& line : Lines())
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::ClearMemory() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.tail.clear();
}

}  // namespace engine
