#include "engine/Notifications.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/Analytics.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/StaticState.h"

namespace engine {

namespace {

const bool g_reset = StaticState::Register("engine::Notifications", [] { Notifications::Shared() = Notifications(); });

// Just enough JSON to read our own file back: objects, arrays, strings and
// the plain literals. Anything malformed makes the whole read fail.
struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  std::string text;
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;

  const JsonValue* Member(const std::string& key) const {
    for (const auto& [name, value] : members)
      if (name == key) return &value;
    return nullptr;
  }
};

class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : _text(text) {}

  bool ReadDocument(JsonValue& out) {
    if (!ReadValue(out, 0)) return false;
    SkipSpace();
    return _pos == _text.size();
  }

 private:
  static constexpr int MaxDepth = 32;

  void SkipSpace() {
    while (_pos < _text.size() && (_text[_pos] == ' ' || _text[_pos] == '\n' || _text[_pos] == '\r' || _text[_pos] == '\t'))
      ++_pos;
  }
  bool Eat(char c) {
    SkipSpace();
    if (_pos < _text.size() && _text[_pos] == c) {
      ++_pos;
      return true;
    }
    return false;
  }
  bool Literal(const char* word) {
    std::string w(word);
    if (_text.compare(_pos, w.size(), w) != 0) return false;
    _pos += w.size();
    return true;
  }

  bool ReadValue(JsonValue& out, int depth) {
    if (depth > MaxDepth) return false;
    SkipSpace();
    if (_pos >= _text.size()) return false;
    char c = _text[_pos];
    if (c == '{') return ReadObject(out, depth);
    if (c == '[') return ReadArray(out, depth);
    if (c == '"') {
      out.type = JsonValue::Type::String;
      return ReadString(out.text);
    }
    if (Literal("null")) return true;
    if (Literal("true") || Literal("false")) {
      out.type = JsonValue::Type::Bool;
      return true;
    }
    size_t start = _pos;
    while (_pos < _text.size() && std::string("+-0123456789.eE").find(_text[_pos]) != std::string::npos) ++_pos;
    if (_pos == start) return false;
    out.type = JsonValue::Type::Number;
    out.text = _text.substr(start, _pos - start);
    return true;
  }

  bool ReadObject(JsonValue& out, int depth) {
    out.type = JsonValue::Type::Object;
    ++_pos;
    if (Eat('}')) return true;
    do {
      SkipSpace();
      std::string key;
      if (_pos >= _text.size() || _text[_pos] != '"' || !ReadString(key) || !Eat(':')) return false;
      JsonValue value;
      if (!ReadValue(value, depth + 1)) return false;
      out.members.emplace_back(std::move(key), std::move(value));
    } while (Eat(','));
    return Eat('}');
  }

  bool ReadArray(JsonValue& out, int depth) {
    out.type = JsonValue::Type::Array;
    ++_pos;
    if (Eat(']')) return true;
    do {
      JsonValue value;
      if (!ReadValue(value, depth + 1)) return false;
      out.items.push_back(std::move(value));
    } while (Eat(','));
    return Eat(']');
  }

  bool ReadHex4(uint32_t& code) {
    if (_pos + 4 > _text.size()) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      char h = _text[_pos++];
      code <<= 4;
      if (h >= '0' && h <= '9') code |= static_cast<uint32_t>(h - '0');
      else if (h >= 'a' && h <= 'f') code |= static_cast<uint32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') code |= static_cast<uint32_t>(h - 'A' + 10);
      else return false;
    }
    return true;
  }

  static void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  bool ReadString(std::string& out) {
    ++_pos;  // the opening quote
    while (_pos < _text.size()) {
      char c = _text[_pos++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (_pos >= _text.size()) return false;
      char e = _text[_pos++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t code;
          if (!ReadHex4(code)) return false;
          if (code >= 0xD800 && code <= 0xDBFF) {  // a surrogate pair
            uint32_t low;
            if (!Literal("\\u") || !ReadHex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return false;
          }
          AppendUtf8(out, code);
          break;
        }
        default: return false;
      }
    }
    return false;
  }

  const std::string& _text;
  size_t _pos = 0;
};

bool TextMember(const JsonValue& record, const char* key, std::string& out) {
  const JsonValue* v = record.Member(key);
  if (!v || v->type != JsonValue::Type::String) return false;
  out = v->text;
  return true;
}

// Reads the stored reminders. False when the file is not what we write.
bool ParseReminders(const std::string& text, std::vector<Notifications::Reminder>& out) {
  JsonValue root;
  if (!JsonReader(text).ReadDocument(root) || root.type != JsonValue::Type::Object) return false;
  const JsonValue* list = root.Member("reminders");
  if (!list || list->type != JsonValue::Type::Array) return false;
  for (const JsonValue& record : list->items) {
    if (record.type != JsonValue::Type::Object) return false;
    Notifications::Reminder r;
    std::string fireTime;
    if (!TextMember(record, "title", r.title) || !TextMember(record, "text", r.text) ||
        !TextMember(record, "channel", r.channel) || !TextMember(record, "fireTime", fireTime))
      return false;
    std::optional<DateTime> when = DateTime::Parse(fireTime);
    if (!when) return false;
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
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(file, aside, ec);
    if (!ec) {
      Log::Error("Notifications: the unreadable file was kept as " + aside.string());
      return;
    }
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
  for (Channel& existing : _channels)
    if (existing.id == id) {
      existing = channel;  // registering again updates the channel
      return;
    }
  _channels.push_back(channel);
}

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
  _requests.push_back(permission);
  if (!_userRefuses && !HasPermission(permission)) _granted.push_back(permission);
}

bool Notifications::Schedule(const std::string& title, const std::string& text, const std::string& channel,
                             const DateTime& fireTime) {
  if (!FindChannel(channel)) Log::Warning("Notifications: channel '" + channel + "' is not registered");
  std::vector<Reminder> reminders = Load();
  reminders.push_back({title, text, channel, fireTime});
  return Save(reminders);
}

std::vector<Notifications::Reminder> Notifications::Pending() const { return Load(); }

std::vector<Notifications::Reminder> Notifications::TakeDue(const DateTime& now) {
  std::vector<Reminder> reminders = Load();
  std::vector<Reminder> due, later;
  for (Reminder& r : reminders) (r.fireTime <= now ? due : later).push_back(std::move(r));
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
  if (!in) {
    Log::Error("Notifications: cannot read " + file.string());
    return {};
  }
  std::vector<Reminder> reminders;
  if (!ParseReminders(text.str(), reminders)) {
    Log::Error("Notifications: " + file.string() + " is corrupt; starting with no reminders");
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
    text += i ? ",\n    " : "\n    ";
    text += "{\"title\": " + JsonQuote(r.title) + ", \"text\": " + JsonQuote(r.text) +
            ", \"channel\": " + JsonQuote(r.channel) + ", \"fireTime\": " + JsonQuote(r.fireTime.ToRoundTripString()) +
            "}";
  }
  text += reminders.empty() ? "]\n}\n" : "\n  ]\n}\n";

  // Written beside the file and renamed over it, so a failed write leaves the old list whole.
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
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
