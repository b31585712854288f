#include "bench/AILogger.h"

#include <system_error>

#include "bots/AgentType.h"
#include "engine/Log.h"
#include "profile/Data.h"

namespace AI {

AILogger::AILogger() { Instance = this; }

AILogger::~AILogger() {
  if (writer.is_open()) writer.close();
  if (Instance == this) Instance = nullptr;
}

bool AILogger::Open(const std::string& type) {
  if (writer.is_open()) writer.close();
  _path = Folder / "Logs" / (type + ".txt");
  std::error_code ec;
  std::filesystem::create_directories(_path.parent_path(), ec);
  writer.open(_path, std::ios::app);
  if (!writer.is_open()) {
    engine::Log::Error("AILogger: cannot open " + _path.string() + " for appending");
    return false;
  }
  return true;
}

void AILogger::Log(const std::string& message1, const std::string& message2, const std::string& message3,
                   const std::string& message4, const std::string& message5) {
  if (!writer.is_open()) return;
  _line.clear();
  _line.append(message1).append(1, ' ').append(message2).append(1, ' ').append(message3).append(1, ' ');
  _line.append(message4).append(1, ' ').append(message5).append(1, '\n');
  writer << _line;
}

void AILogger::Close() {
  WriteCSV();
  if (writer.is_open()) writer.close();
}

std::filesystem::path AILogger::CsvPath() { return Folder / "Logs" / "CSV" / (std::string(GameTypeName(Data::Type)) + ".csv"); }

std::string AILogger::CsvText() {
  std::string text = "Agent, Easy, Medium, Hard, Expert, Sum\n";
  for (const auto& [name, counters] : Data::CountOfWin) {
    text += name + ",";
    long long sum = 0;
    for (int level = static_cast<int>(AgentType::Easy); level <= static_cast<int>(AgentType::Expert); ++level) {
      const int64_t count = level < static_cast<int>(counters.size()) ? counters[static_cast<size_t>(level)] : 0;
      text += std::to_string(count) + ",";
    }
    for (int64_t count : counters) sum += count;
    text += std::to_string(sum) + "\n";
  }
  return text;
}

bool AILogger::WriteCSV() {
  const std::filesystem::path path = CsvPath();
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream csv(path, std::ios::trunc);
  if (!csv) {
    engine::Log::Error("AILogger: cannot write " + path.string());
    return false;
  }
  csv << CsvText();
  return static_cast<bool>(csv);
}

}  // namespace AI
