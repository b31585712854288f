/*
 * Writes JSON text piece by piece and reads whole documents into a tree of values. The reader
 * keeps one position in the text, and each reading step moves it past what it accepted. A step
 * that meets a fault records a message and returns false; its callers return false in turn without
 * moving on, so the position still marks the fault when the message is built. Quoting and reading
 * share one table of short escapes, which keeps the two in agreement.
 */
#include "engine/Json.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "engine/LineFile.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

// The two-character escapes: the character and the letter written after the backslash.
struct ShortEscape {
  char character;
  char letter;
};
constexpr ShortEscape kShortEscapes[] = {{'"', '"'},  {'\\', '\\'}, {'/', '/'},  {'\b', 'b'},
                                         {'\f', 'f'}, {'\n', 'n'},  {'\r', 'r'}, {'\t', 't'}};

// The letter that escapes `c` in what we write, or 0 (a slash is written as it stands).
char EscapeLetter(char c) {
  // The table holds the slash so that the reader accepts it escaped; this line keeps the writer
  // from using that entry.
  if (c == '/') return 0;
  for (const ShortEscape& e : kShortEscapes)
    if (e.character == c) return e.letter;
  return 0;
}

}  // namespace

std::string JsonTimestamp() {
  auto now = std::chrono::system_clock::now();
  // The calendar fields below stop at whole seconds, so the rest of the second is taken from the
  // same clock reading; a second reading could fall in the next second.
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis));
  return buf;
}

bool AppendJsonLine(const std::filesystem::path& file, std::string_view line) {
  // Opened for each line, so a file moved or deleted meanwhile is started afresh.
  return LineFile::AppendTo(file, line);
}

std::string JsonQuote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t start = i;
      char32_t code = 0;
      // A valid character is copied whole, from start to where i now stands. The loop relies on
      // NextUtf8 to move i forward for a bad byte too, since nothing else here does.
      if (NextUtf8(text, i, code))
        out.append(text, start, i - start);
      else
        out += "\\ufffd";
      continue;
    }
    ++i;
    if (char letter = EscapeLetter(static_cast<char>(c))) {
      out += '\\';
      out += letter;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

const JsonValue* JsonValue::Member(std::string_view key) const {
  // The reader keeps repeated keys as separate members, so the order of this search makes the
  // first one count.
  for (const auto& [name, value] : members)
    if (name == key) return &value;
  return nullptr;
}

namespace {

// Reads a document by recursive descent; the first fault stops it with a message.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : _text(text) {}

  std::optional<JsonValue> ReadDocument(std::string* error) {
    JsonValue root;
    if (ReadValue(root, 0)) {
      SkipSpace();
      // Only whitespace may follow the value: "1 2" reads 1 and then fails at the 2.
      if (_pos == _text.size()) return root;
      Fail("unexpected text after the document");
    }
    if (error) *error = Where() + ": " + _error;
    return std::nullopt;
  }

 private:
  bool Fail(const std::string& message) {
    // The first message wins, so an outer step cannot replace the more exact reason of an inner
    // one.
    if (_error.empty()) _error = AtEnd() ? "unexpected end of text, " + message : message;
    return false;
  }

  // "line L, column C" of the fault (columns count bytes).
  std::string Where() const {
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < _pos && i < _text.size(); ++i)
      if (_text[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    return "line " + std::to_string(line) + ", column " + std::to_string(_pos - lineStart + 1);
  }

  bool AtEnd() const { return _pos >= _text.size(); }

  void SkipSpace() {
    while (!AtEnd() && (_text[_pos] == ' ' || _text[_pos] == '\n' || _text[_pos] == '\r' || _text[_pos] == '\t'))
      ++_pos;
  }

  bool Eat(char c) {
    SkipSpace();
    if (AtEnd() || _text[_pos] != c) return false;
    ++_pos;
    return true;
  }

  bool Literal(std::string_view word) {
    // The position moves only on a full match, so a failed try leaves the text for the next one.
    // Near the end substr gives a shorter piece, which cannot match.
    if (_text.substr(_pos, word.size()) != word) return false;
    _pos += word.size();
    return true;
  }

  bool ReadValue(JsonValue& out, int depth) {
    // The root has depth 0 and each container adds one, so a value at depth 32 is read and one at
    // 33 refused. This bounds the recursion, and with it the stack a document can use.
    if (depth > JsonMaxDepth) return Fail("nested deeper than " + std::to_string(JsonMaxDepth) + " levels");
    SkipSpace();
    if (AtEnd()) return Fail("expected a value");
    const char c = _text[_pos];
    if (c == '{') return ReadObject(out, depth);
    if (c == '[') return ReadArray(out, depth);
    if (c == '"') {
      out.type = JsonValue::Type::String;
      return ReadString(out.text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return ReadNumber(out);
    // Callers pass a fresh value, whose type is already Null.
    if (Literal("null")) return true;
    for (bool value : {true, false})
      if (Literal(value ? "true" : "false")) {
        out.type = JsonValue::Type::Bool;
        out.boolean = value;
        return true;
      }
    return Fail("expected a value");
  }

  bool ReadObject(JsonValue& out, int depth) {
    out.type = JsonValue::Type::Object;
    ++_pos;  // the opening brace
    // The empty object is handled before the loop, because after a comma the loop insists on
    // another key. That is what refuses a trailing comma, as in {"a":1,}.
    if (Eat('}')) return true;
    do {
      SkipSpace();
      std::string key;
      if (AtEnd() || _text[_pos] != '"') return Fail("expected a quoted object key");
      if (!ReadString(key)) return false;
      if (!Eat(':')) return Fail("expected ':' after an object key");
      JsonValue value;
      if (!ReadValue(value, depth + 1)) return false;
      out.members.emplace_back(std::move(key), std::move(value));
    } while (Eat(','));
    return Eat('}') || Fail("expected ',' or '}' in an object");
  }

  bool ReadArray(JsonValue& out, int depth) {
    out.type = JsonValue::Type::Array;
    ++_pos;  // the opening bracket
    // As with objects, only here may the bracket close without a value before it; [1,] fails in
    // ReadValue.
    if (Eat(']')) return true;
    do {
      JsonValue value;
      if (!ReadValue(value, depth + 1)) return false;
      out.items.push_back(std::move(value));
    } while (Eat(','));
    return Eat(']') || Fail("expected ',' or ']' in an array");
  }

  size_t SkipDigits() {
    const size_t start = _pos;
    while (!AtEnd() && _text[_pos] >= '0' && _text[_pos] <= '9') ++_pos;
    return _pos - start;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool ReadNumber(JsonValue& out) {
    const size_t start = _pos;
    if (_text[_pos] == '-') ++_pos;
    // A leading zero stands alone: for 01 the number ends after the 0, and the caller then refuses
    // the 1 as unexpected.
    if (!AtEnd() && _text[_pos] == '0')
      ++_pos;
    else if (SkipDigits() == 0)
      return Fail("expected digits in a number");
    if (!AtEnd() && _text[_pos] == '.') {
      ++_pos;
      if (SkipDigits() == 0) return Fail("expected digits after a decimal point");
    }
    if (!AtEnd() && (_text[_pos] == 'e' || _text[_pos] == 'E')) {
      ++_pos;
      if (!AtEnd() && (_text[_pos] == '+' || _text[_pos] == '-')) ++_pos;
      if (SkipDigits() == 0) return Fail("expected digits in an exponent");
    }
    out.type = JsonValue::Type::Number;
    out.text = std::string(_text.substr(start, _pos - start));
    // The grammar has been checked by hand because from_chars accepts more than JSON does, such as
    // "inf". It ignores the locale, so the decimal point is a dot everywhere.
    auto [end, ec] = std::from_chars(out.text.data(), out.text.data() + out.text.size(), out.number);
    if (ec != std::errc{} || end != out.text.data() + out.text.size()) {
      // Going back to the start makes the reported column point at the number, such as 1e999, and
      // not behind it.
      _pos = start;
      return Fail("number " + out.text + " is out of range");
    }
    return true;
  }

  bool ReadHex4(char32_t& code) {
    if (_text.size() - _pos < 4) return Fail("expected four hex digits after \\u");
    code = 0;
    for (int i = 0; i < 4; ++i, ++_pos) {
      const char h = _text[_pos];
      // Each digit moves the earlier ones up four bits: 00e9 becomes 0, 0, 0xE, then 0xE9.
      code <<= 4;
      if (h >= '0' && h <= '9')
        code |= static_cast<char32_t>(h - '0');
      else if (h >= 'a' && h <= 'f')
        code |= static_cast<char32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        code |= static_cast<char32_t>(h - 'A' + 10);
      else
        return Fail("expected four hex digits after \\u");
    }
    return true;
  }

  // After the backslash and 'u'; a high surrogate must be followed by an escaped low one.
  bool ReadUnicodeEscape(std::string& out) {
    char32_t code = 0;
    if (!ReadHex4(code)) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      char32_t low = 0;
      if (!Literal("\\u")) return Fail("a high surrogate escape without its low half");
      if (!ReadHex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate escape without its low half");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
      return Fail("a low surrogate escape without its high half");
    }
    AppendUtf8(out, code);
    return true;
  }

  // After a backslash.
  bool ReadEscape(std::string& out) {
    // ReadString has checked that a character follows the backslash.
    const char letter = _text[_pos];
    if (letter == 'u') {
      ++_pos;
      return ReadUnicodeEscape(out);
    }
    for (const ShortEscape& e : kShortEscapes)
      if (e.letter == letter) {
        ++_pos;
        out += e.character;
        return true;
      }
    return Fail("an unknown escape in a string");
  }

  // Bytes other than quotes, backslashes and controls are taken as they stand.
  bool ReadString(std::string& out) {
    ++_pos;  // the opening quote
    while (!AtEnd()) {
      const char c = _text[_pos];
      if (c == '"') {
        ++_pos;
        return true;
      }
      // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
      // as controls.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character inside a string");
      ++_pos;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (AtEnd()) break;
      if (!ReadEscape(out)) return false;
    }
    return Fail("a string without its closing quote");
  }

  std::string_view _text;
  size_t _pos = 0;
  std::string _error;
};

}  // namespace

std::optional<JsonValue> ParseJson(std::string_view text, std::string* error) {
  return JsonReader(text).ReadDocument(error);
}

}  // namespace engine
