#include "engine/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  std::filesystem::path file;
  std::ofstream out;
  bool echo = false;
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
}  // namespace

void Log::Info(const std::string& line) { Write(LogLevel::Info, line); }
void Log::Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Log::Error(const std::string& line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, const std::string& line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.tail.emplace_back(level, line);
  if (s.tail.size() > MaxTail) s.tail.pop_front();
  if (s.out.is_open() || s.echo) {
    std::string full = Timestamp() + " [" + LevelName(level) + "] " + line + "\n";
    if (s.out.is_open()) {
      s.out << full;
      s.out.flush();
    }
    if (s.echo) std::cerr << full;
  }
}

void Log::SetFile(const std::filesystem::path& file) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.out.is_open()) s.out.close();
  s.file = file;
  if (file.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  s.out.open(file, std::ios::app);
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
