#pragma once
// A real X display of a chosen size for window tests: an Xvfb server started
// for the test and stopped with it. While it lives, DISPLAY names it and SDL
// is told to use X11; the environment is put back afterwards.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace window_testing {

class VirtualDisplay {
 public:
  VirtualDisplay(int width, int height) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    int ready[2];
    if (pipe(ready) != 0) return;
    const std::string fd = std::to_string(ready[1]);
    std::vector<const char*> argv = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                                     screen.c_str(), "-nolisten",  "tcp",      nullptr};
    _pid = fork();
    if (_pid == 0) {
      close(ready[0]);
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      execvp(argv[0], const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    close(ready[1]);
    if (_pid < 0) {
      close(ready[0]);
      return;
    }
    // The server writes its display number once it accepts connections; nothing comes if it
    // could not start.
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) return;
    _name = ":" + number;
    Remember("DISPLAY", _name.c_str());
    Remember("SDL_VIDEODRIVER", "x11");
    // No desktop bus either: without one named, the display libraries try to launch a session bus
    // for the new display (and keep what that attempt allocated).
    Remember("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-bus");
  }
  ~VirtualDisplay() {
    for (const auto& [name, value] : _saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      waitpid(_pid, nullptr, 0);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool ok() const { return !_name.empty(); }

 private:
  void Remember(const char* name, const char* value) {
    const char* old = std::getenv(name);
    _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value, 1);
  }
  pid_t _pid = -1;
  std::string _name;
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

}  // namespace window_testing
