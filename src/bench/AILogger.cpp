/*
 * Produces the bench's text log, appended to a file or collected in a caller's string, and a CSV
 * table of the wins in Data::CountOfWin. Opening either kind of log closes the former one and
 * clears the failure mark. After a failed write further lines are dropped, and the mark stays so
 * that Close can still report it.
 */
#include "bench/AILogger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "bots/AgentType.h"
#include "engine/Log.h"
#include "profile/Data.h"

namespace AI {

namespace {

// Creates or overwrites `path` with `text`: empty, or what went wrong.
std::string WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  size_t done = 0;
  while (done < text.size()) {
    // A write may take less than offered: if 60 of 100 bytes went out, the next call offers the
    // remaining 40.
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    // A signal came before anything was written, so the same bytes are offered again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Fetched before close, which may change errno.
      const std::string reason = n < 0 ? std::strerror(errno) : "nothing more could be written";
      close(fd);
      return reason;
    }
    done += static_cast<size_t>(n);
  }
  // Some file systems report a failed write only on closing.
  if (close(fd) != 0) return std::strerror(errno);
  return "";
}

}  // namespace

AILogger::AILogger() { Instance = this; }

AILogger::~AILogger() {
  if (writer.is_open()) writer.close();
  if (Instance == this) Instance = nullptr;
}

bool AILogger::Open(const std::string& type) {
  CloseText();
  _failed = false;
  _path = Folder / "Logs" / (type + ".txt");
  std::error_code ec;
  // An error here is not reported by itself; the open below then fails and logs the path.
  std::filesystem::create_directories(_path.parent_path(), ec);
  writer.open(_path, std::ios::app);
  if (!writer.is_open()) {
    engine::Log::Error("AILogger: cannot open " + _path.string() + " for appending");
    return false;
  }
  return true;
}

void AILogger::OpenText(std::string& text) {
  CloseText();
  _failed = false;
  _path.clear();
  // Only the address is kept, so the string must live until the log is closed or opened anew.
  _text = &text;
}

void AILogger::Log(const std::string& message1, const std::string& message2, const std::string& message3,
                   const std::string& message4, const std::string& message5) {
  if (!IsOpen() || _failed) return;
  _line.clear();
  // Empty parts keep their blanks: "a", "b" and three empty ones give "a b" with three blanks
  // behind it.
  _line.append(message1).append(1, ' ').append(message2).append(1, ' ').append(message3).append(1, ' ');
  _line.append(message4).append(1, ' ').append(message5).append(1, '\n');
  if (_text) {
    _text->append(_line);
    return;
  }
  writer << _line;
  if (!writer) Failed();
}

void AILogger::Failed() {
  if (!_failed) engine::Log::Error("AILogger: cannot write " + _path.string() + "; the text log is incomplete");
  _failed = true;
}

bool AILogger::Close() {
  // Written first and remembered, so the text log is closed even when the table failed.
  const bool table = WriteCSV();
  return CloseText() && table;
}

bool AILogger::CloseText() {
  _text = nullptr;
  // With no file to close, the result is whether earlier writes succeeded.
  if (!writer.is_open()) return !_failed;
  writer.close();
  // Closing flushes the buffer, so a write error may first appear here.
  if (!writer) Failed();
  return !_failed;
}

std::filesystem::path AILogger::CsvPath() {
  return Folder / "Logs" / "CSV" / (std::string(GameTypeName(Data::Type)) + ".csv");
}

std::string AILogger::CsvText() {
  std::string text = "Agent, Easy, Medium, Hard, Expert, Sum\n";
  for (const auto& [name, counters] : Data::CountOfWin) {
    text += name + ",";
    long long sum = 0;
    for (int level = static_cast<int>(AgentType::Easy); level <= static_cast<int>(AgentType::Expert); ++level) {
      // A row shorter than the list of levels counts as 0 for the levels it lacks.
      const int64_t count = level < static_cast<int>(counters.size()) ? counters[static_cast<size_t>(level)] : 0;
      text += std::to_string(count) + ",";
    }
    // Sums the whole row, not just the four columns printed.
    for (int64_t count : counters) sum += count;
    text += std::to_string(sum) + "\n";
  }
  return text;
}

bool AILogger::WriteCSV(std::string* problem) {
  const std::filesystem::path path = CsvPath();
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const std::string reason = WriteWholeFile(path, CsvText());
  if (reason.empty()) return true;
  const std::string line = "cannot write the CSV " + path.string() + ": " + reason;
  engine::Log::Error("AILogger: " + line);
  // Left untouched on success; the caller may pass null.
  if (problem) *problem = line;
  return false;
}

}  // namespace AI
