#pragma once
// The bench's text log ("Logs/" + name + ".txt", appended across runs) and its
// table of wins ("Logs/CSV/" + game type + ".csv", rewritten whole at every
// Close). Lines are the five messages of a Log call joined by single blanks.
// A worker of the command keeps its lines in memory instead (OpenText): the
// command writes them into the log at their place.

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
  // Appends the lines to `text` instead of a file, until Close.
  void OpenText(std::string& text);
  void Log(const std::string& message1, const std::string& message2 = "", const std::string& message3 = "",
           const std::string& message4 = "", const std::string& message5 = "");
  // Writes the CSV table, then closes the text log; false (with an error
  // line, once) when a line or the table could not be written.
  bool Close();
  // Closes the text log without writing the table; false as Close.
  bool CloseText();
  // Creates or overwrites the CSV table; false when it could not be written
  // whole, with an error line and the reason in `problem` when given.
  static bool WriteCSV(std::string* problem = nullptr);
  bool IsOpen() const { return writer.is_open() || _text; }
  std::filesystem::path TextLogPath() const { return _path; }
  static std::filesystem::path CsvPath();
  // "Agent, Easy, Medium, Hard, Expert, Sum" and one row per entry of CountOfWin.
  static std::string CsvText();

  std::ofstream writer;

 private:
  void Failed();

  std::filesystem::path _path;
  std::string _line;
  std::string* _text = nullptr;
  bool _failed = false;  // a line was lost; reported once
  static inline const bool _resetRegistered = engine::StaticState::Register("AILogger", [] { Folder = "."; });
};

}  // namespace AI
