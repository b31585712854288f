#pragma once
// The bench's text log ("Logs/" + name + ".txt", appended across runs) and its
// table of wins ("Logs/CSV/" + game type + ".csv", rewritten whole at every
// Close). Lines are the five messages of a Log call joined by single blanks.

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/StaticState.h"

namespace AI {

class AILogger {
 public:
  static inline AILogger* Instance = nullptr;
  // Where "Logs/" lies; the current folder by default.
  static inline std::filesystem::path Folder = ".";

  AILogger();
  ~AILogger();
  AILogger(const AILogger&) = delete;
  AILogger& operator=(const AILogger&) = delete;

  // Opens the text log for appending; false (with an error line) when it cannot.
  bool Open(const std::string& type);
  void Log(const std::string& message1, const std::string& message2 = "", const std::string& message3 = "",
           const std::string& message4 = "", const std::string& message5 = "");
  // Writes the CSV table, then closes the text log.
  void Close();
  static bool WriteCSV();
  bool IsOpen() const { return writer.is_open(); }
  std::filesystem::path TextLogPath() const { return _path; }
  static std::filesystem::path CsvPath();
  // "Agent, Easy, Medium, Hard, Expert, Sum" and one row per entry of CountOfWin.
  static std::string CsvText();

  std::ofstream writer;

 private:
  std::filesystem::path _path;
  std::string _line;
  static inline const bool _resetRegistered =
      engine::StaticState::Register("AILogger", [] { Folder = "."; });
};

}  // namespace AI
