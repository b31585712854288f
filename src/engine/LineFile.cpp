#include "engine/LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// The file's size now, or -1 when it cannot be told.
off_t SizeOf(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 ? st.st_size : -1;
}

}  // namespace

LineFile::~LineFile() { Close(); }

bool LineFile::Open(const std::filesystem::path& file, uint64_t maxBytes, std::string* error) {
  Close();
  _file = file;
  _maxBytes = maxBytes;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  _fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (_fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  off_t size = SizeOf(_fd);
  if (_maxBytes > 0 && size > 0 && static_cast<uint64_t>(size) >= _maxBytes) Rotate();
  if (_fd < 0 && error) *error = std::strerror(errno);
  return _fd >= 0;
}

void LineFile::Close() {
  if (_fd >= 0) ::close(_fd);
  _fd = -1;
}

void LineFile::Rotate() {
  Close();
  std::filesystem::path previous = _file;
  previous += ".1";
  std::error_code ec;
  std::filesystem::rename(_file, previous, ec);
  if (ec) std::filesystem::remove(_file, ec);  // could not keep it: still do not grow forever
  _fd = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

bool LineFile::Append(std::string_view line, std::string* error) {
  if (_fd < 0) {
    if (error) *error = "the file is not open";
    return false;
  }
  off_t before = SizeOf(_fd);
  if (_maxBytes > 0 && before > 0 && static_cast<uint64_t>(before) + line.size() > _maxBytes) {
    Rotate();
    if (_fd < 0) {
      if (error) *error = std::strerror(errno);
      return false;
    }
    before = SizeOf(_fd);
  }
  size_t done = 0;
  while (done < line.size()) {
    ssize_t n = ::write(_fd, line.data() + done, line.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const int why = n < 0 ? errno : ENOSPC;
    // Take back what part of the line went in, so the file ends on a whole line.
    if (done > 0 && before >= 0 && ::ftruncate(_fd, before) != 0) {
      // Still cut: end the torn piece so the next line starts on its own.
      const char newline = '\n';
      [[maybe_unused]] ssize_t ignored = ::write(_fd, &newline, 1);
    }
    if (error) *error = std::strerror(why);
    return false;
  }
  return true;
}

bool LineFile::AppendTo(const std::filesystem::path& file, std::string_view line, uint64_t maxBytes,
                        std::string* error) {
  LineFile out;
  return out.Open(file, maxBytes, error) && out.Append(line, error);
}

}  // namespace engine
