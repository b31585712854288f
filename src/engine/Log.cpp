#include "engine/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>

#include "engine/Utf8.h"

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  std::filesystem::path file;
  std::ofstream out;
  bool echo = false;
  uint64_t maxBytes = Log::DefaultMaxFileBytes;
  uint64_t written = 0;  // size of the open file
  std::deque<std::pair<LogLevel, std::string>> tail;
};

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

void OpenFile(LogState& s) {
  std::error_code ec;
  std::filesystem::create_directories(s.file.parent_path(), ec);
  s.out.open(s.file, std::ios::app);
  auto size = std::filesystem::file_size(s.file, ec);
  s.written = ec ? 0 : size;
}

// The current file becomes "<file>.1" (the older one is dropped) and a new one starts.
void Rotate(LogState& s) {
  s.out.close();
  std::filesystem::path previous = s.file;
  previous += ".1";
  std::error_code ec;
  std::filesystem::rename(s.file, previous, ec);
  if (ec) std::filesystem::remove(s.file, ec);  // could not keep it: still do not grow forever
  OpenFile(s);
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
    if (!NextUtf8(text, at, code)) {
      out += "\\x";
      AppendHex(out, static_cast<unsigned char>(text[start]), 2);
      continue;
    }
    switch (code) {
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    if (code < 0x20 || code == 0x7F) {
      out += "\\x";
      AppendHex(out, static_cast<unsigned>(code), 2);
    } else if ((code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029) {
      out += "\\u";
      AppendHex(out, static_cast<unsigned>(code), 4);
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
  s.tail.emplace_back(level, line);
  if (s.tail.size() > MaxTail) s.tail.pop_front();
  if (s.out.is_open() || s.echo) {
    std::string full = Timestamp() + " [" + LevelName(level) + "] " + Escape(line) + "\n";
    if (s.out.is_open()) {
      if (s.written > 0 && s.written + full.size() > s.maxBytes) Rotate(s);
      s.out << full;
      s.out.flush();
      s.written += full.size();
    }
    if (s.echo) std::cerr << full;
  }
}

void Log::SetFile(const std::filesystem::path& file) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.out.is_open()) s.out.close();
  s.file = file;
  s.written = 0;
  if (file.empty()) return;
  OpenFile(s);
  if (s.out.is_open() && s.written >= s.maxBytes) Rotate(s);
}

void Log::SetMaxFileBytes(uint64_t bytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.maxBytes = bytes < 1024 ? 1024 : bytes;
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
