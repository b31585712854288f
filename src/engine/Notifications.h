#pragma once
// Local stand-in for a phone's notification service: channels, runtime
// permissions and scheduled reminders. Reminders are kept in a JSON file
// (notifications.json in the data directory unless told otherwise), so they
// outlive the app like the operating system's would; the app shows a due
// reminder the next time it starts (TakeDue). Every call reads the file
// afresh, so several instances on one file agree.
//
// A corrupt file is logged, moved aside (never deleted) and replaced by an
// empty list.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Clock.h"

namespace engine {

class Notifications {
 public:
  struct Channel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;
  };

  struct Reminder {
    std::string title;
    std::string text;
    std::string channel;
    DateTime fireTime;
  };

  // Reminders in `file`; empty: <data dir>/notifications.json (looked up at every call).
  explicit Notifications(std::filesystem::path file = {});

  // The app's service (reset with the class-wide state).
  static Notifications& Shared();

  void RegisterChannel(const std::string& id, const std::string& name, const std::string& description, int importance);
  const Channel* FindChannel(const std::string& id) const;
  const std::vector<Channel>& Channels() const { return _channels; }

  // On the desktop every permission is granted; SetUserRefuses(true) plays a
  // user who says no to every request.
  bool HasPermission(const std::string& permission) const;
  void RequestPermission(const std::string& permission);
  void SetUserRefuses(bool refuses) { _userRefuses = refuses; }
  const std::vector<std::string>& PermissionRequests() const { return _requests; }

  // Stores one reminder; false (with an error line) when it could not be written.
  bool Schedule(const std::string& title, const std::string& text, const std::string& channel,
                const DateTime& fireTime);
  // Every stored reminder, in the order scheduled.
  std::vector<Reminder> Pending() const;
  // The reminders due at `now` (fire time not after it), removed from the store.
  std::vector<Reminder> TakeDue(const DateTime& now);

  std::filesystem::path File() const;

 private:
  std::vector<Reminder> Load() const;
  bool Save(const std::vector<Reminder>& reminders) const;

  std::filesystem::path _file;
  std::vector<Channel> _channels;
  std::vector<std::string> _granted;
  std::vector<std::string> _requests;
  bool _userRefuses = false;
};

}  // namespace engine
