#pragma once
// A text file the engine appends lines to (the developer log, the analytics
// events). A line is written whole or not at all: a write the disk cuts short
// (full, over a size limit) is taken back, so a reader never meets half a
// line and the next line starts where it should. With a cap, a line that
// would take the file past it first turns the file into "<file>.1"
// (replacing the one before) and starts a fresh one, so at most two files of
// about that size exist.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class LineFile {
 public:
  LineFile() = default;
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  // Opens `file` for appending (creating it and its folder); a file already at
  // its cap is rotated at once. `maxBytes` 0: no cap. False when it cannot be opened.
  bool Open(const std::filesystem::path& file, uint64_t maxBytes = 0, std::string* error = nullptr);
  void Close();
  bool IsOpen() const { return _fd >= 0; }
  void SetMaxBytes(uint64_t maxBytes) { _maxBytes = maxBytes; }

  // Appends `line` (which brings its own newline). False, with the reason in
  // `error`, when it could not be written; the file is then as it was before.
  bool Append(std::string_view line, std::string* error = nullptr);

  // Opens `file`, appends one line and closes it again, so a file moved or
  // deleted meanwhile is started afresh.
  static bool AppendTo(const std::filesystem::path& file, std::string_view line, uint64_t maxBytes = 0,
                       std::string* error = nullptr);

 private:
  void Rotate();

  std::filesystem::path _file;
  int _fd = -1;
  uint64_t _maxBytes = 0;
};

}  // namespace engine
