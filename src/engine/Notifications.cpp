/*
 * Keeps scheduled reminders in a JSON file and channels and permission requests in memory.
 * Schedule and TakeDue both load the whole list, change it and save it again; Pending only loads.
 * Load treats a missing file as an empty list and hands a file that does not parse to SetAside.
 * Save and ParseReminders must agree on the member names and the time format, or the next load
 * rejects what was written.
 */
#include "engine/Notifications.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/StaticState.h"

namespace engine {

namespace {

// The flag exists so that the registration runs during static initialisation. The reset assigns a
// fresh object to the shared one, so references from Shared() stay valid while channels, requests
// and the refusal setting go; the file on disk is not touched.
const bool g_reset = StaticState::Register("engine::Notifications", [] { Notifications::Shared() = Notifications(); });

// `out` is left alone on failure, and a member of another type counts as absent.
bool TextMember(const JsonValue& record, const char* key, std::string& out) {
  const JsonValue* v = record.Member(key);
  if (!v || !v->IsString()) return false;
  out = v->text;
  return true;
}

// Reads the stored reminders. False, with the reason in `error`, when the file is not what we write.
bool ParseReminders(const std::string& text, std::vector<Notifications::Reminder>& out, std::string& error) {
  std::optional<JsonValue> root = ParseJson(text, &error);
  if (!root) return false;
  const JsonValue* list = root->Member("reminders");
  if (!list || !list->IsArray()) {
    error = "no list of reminders";
    return false;
  }
  // One bad record rejects the whole file. `out` may then hold the records before it, so callers
  // must ignore it on false, as Load does.
  for (const JsonValue& record : list->items) {
    Notifications::Reminder r;
    std::string fireTime;
    if (!TextMember(record, "title", r.title) || !TextMember(record, "text", r.text) ||
        !TextMember(record, "channel", r.channel) || !TextMember(record, "fireTime", fireTime)) {
      error = "a reminder without its title, text, channel and fire time";
      return false;
    }
    std::optional<DateTime> when = DateTime::Parse(fireTime);
    if (!when) {
      error = "a reminder with an unreadable fire time";
      return false;
    }
    r.fireTime = *when;
    out.push_back(std::move(r));
  }
  return true;
}

// Moves a bad file out of the way under a name not yet taken.
void SetAside(const std::filesystem::path& file) {
  std::error_code ec;
  for (int n = 0; n < 1000; ++n) {
    std::filesystem::path aside = file;
    aside += n == 0 ? ".bad" : ".bad" + std::to_string(n);
    // The name has to be free first, because a rename can replace an existing file. The names
    // tried are .bad, .bad1, .bad2 and so on up to .bad999.
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(file, aside, ec);
    if (!ec) {
      Log::Error("Notifications: the unreadable file was kept as " + aside.string());
      return;
    }
    // A failed rename ends the search; only a taken name leads to the next number.
    break;
  }
  Log::Error("Notifications: could not move the unreadable file " + file.string() + " aside");
}

}  // namespace

Notifications::Notifications(std::filesystem::path file) : _file(std::move(file)) {}

Notifications& Notifications::Shared() {
  static Notifications shared;
  return shared;
}

std::filesystem::path Notifications::File() const {
  return _file.empty() ? Paths::DataDirectory() / "notifications.json" : _file;
}

void Notifications::RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                                    int importance) {
  Channel channel{id, name, description, importance};
  // Keeps ids unique: an update stays in its place in the list, a new id goes to the end.
  for (Channel& existing : _channels)
    if (existing.id == id) {
      existing = channel;  // registering again updates the channel
      return;
    }
  _channels.push_back(channel);
}

// The pointer leads into the channel vector, so registering a new channel can invalidate it. Look
// it up again instead of storing it.
const Notifications::Channel* Notifications::FindChannel(const std::string& id) const {
  for (const Channel& c : _channels)
    if (c.id == id) return &c;
  return nullptr;
}

bool Notifications::HasPermission(const std::string& permission) const {
  if (!_userRefuses) return true;
  return std::find(_granted.begin(), _granted.end(), permission) != _granted.end();
}

void Notifications::RequestPermission(const std::string& permission) {
  // Recorded whatever the answer, so the list also holds refused and repeated requests, in order.
  _requests.push_back(permission);
  if (!_userRefuses && !HasPermission(permission)) _granted.push_back(permission);
}

bool Notifications::Schedule(const std::string& title, const std::string& text, const std::string& channel,
                             const DateTime& fireTime) {
  // An unknown channel is only worth a warning; the reminder is stored all the same.
  if (!FindChannel(channel)) Log::Warning("Notifications: channel '" + channel + "' is not registered");
  std::vector<Reminder> reminders = Load();
  reminders.push_back({title, text, channel, fireTime});
  return Save(reminders);
}

std::vector<Notifications::Reminder> Notifications::Pending() const { return Load(); }

std::vector<Notifications::Reminder> Notifications::TakeDue(const DateTime& now) {
  std::vector<Reminder> reminders = Load();
  std::vector<Reminder> due, later;
  // The comparison includes equality: at 10:00, reminders for 9:00 and 10:00 are due and one for
  // 11:00 stays. Both lists keep the stored order.
  for (Reminder& r : reminders) (r.fireTime <= now ? due : later).push_back(std::move(r));
  // With nothing due the file is not rewritten.
  if (!due.empty() && !Save(later)) return {};  // still stored, so still due next time
  return due;
}

std::vector<Notifications::Reminder> Notifications::Load() const {
  std::filesystem::path file = File();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Catches a file that exists but could not be opened. It is left in place, unlike one that was
  // read but does not parse.
  if (!in) {
    Log::Error("Notifications: cannot read " + file.string());
    return {};
  }
  std::vector<Reminder> reminders;
  std::string error;
  if (!ParseReminders(text.str(), reminders, error)) {
    Log::Error("Notifications: " + file.string() + " is corrupt (" + error + "); starting with no reminders");
    SetAside(file);
    return {};
  }
  return reminders;
}

bool Notifications::Save(const std::vector<Reminder>& reminders) const {
  std::filesystem::path file = File();
  std::string text = "{\n  \"reminders\": [";
  for (size_t i = 0; i < reminders.size(); ++i) {
    const Reminder& r = reminders[i];
    // The comma goes before each record but the first, so none trails the last one.
    text += i ? ",\n    " : "\n    ";
    text += "{\"title\": " + JsonQuote(r.title) + ", \"text\": " + JsonQuote(r.text) +
            ", \"channel\": " + JsonQuote(r.channel) + ", \"fireTime\": " + JsonQuote(r.fireTime.ToRoundTripString()) +
            "}";
  }
  text += reminders.empty() ? "]\n}\n" : "\n  ]\n}\n";

  // Written beside the file and renamed over it, so a failed write leaves the old list whole.
  std::error_code ec;
  // The result is not checked here: if the directory is still missing, opening the temporary file
  // fails and is reported below.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing before the test brings out errors that would otherwise show only when the buffer is
    // written at close. The block then closes the stream before the rename, since Windows may
    // refuse to rename an open file.
    out.flush();
    if (!out) {
      Log::Error("Notifications: cannot write " + temp.string());
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    Log::Error("Notifications: cannot replace " + file.string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace engine
