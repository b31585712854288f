/*
 * Turns JSON text into a tree of Value nodes so tests can check written files, and loads such
 * files whole or line by line. Parse wraps the text in a Reader, whose single cursor _i only moves
 * forward as Document, Read and String consume characters. Read calls itself for nested items, and
 * a false from a nested Read ends the whole parse with nullopt rather than a partial tree.
 */
#pragma once
// A small, strict JSON reader for checking what the services write. Kept
// apart from the game's own reader on purpose: the files are checked by an
// independent parser.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace json_test {

struct Value {
  enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
  std::string text;  // string contents, or the number's literal
  double number = 0;
  std::vector<Value> items;
  std::map<std::string, Value> members;

  // A missing key gives a shared Null value, so lookups can be chained without a test for
  // presence; its text is empty.
  const Value& operator[](const std::string& key) const {
    static const Value none;
    auto it = members.find(key);
    return it == members.end() ? none : it->second;
  }
};

class Reader {
 public:
  explicit Reader(const std::string& s) : _s(s) {}
  // Text left after the first value fails too: "1 2" reads 1 and then stops short of the end.
  std::optional<Value> Document() {
    Value v;
    if (!Read(v) || (Space(), _i != _s.size())) return std::nullopt;
    return v;
  }

 private:
  void Space() {
    while (_i < _s.size() && std::string(" \t\r\n").find(_s[_i]) != std::string::npos) ++_i;
  }
  // Skips white space but does not consume c; the caller steps over it with ++_i.
  bool Peek(char c) { return Space(), _i < _s.size() && _s[_i] == c; }
  bool Read(Value& v) {
    Space();
    if (_i >= _s.size()) return false;
    char c = _s[_i];
    if (c == '{') {
      v.type = Value::Type::Object;
      ++_i;
      if (Peek('}')) return ++_i, true;
      do {
        Value key, item;
        if (!Peek('"') || !String(key.text) || !Peek(':')) return false;
        ++_i;
        if (!Read(item)) return false;
        // A repeated key keeps its last value.
        v.members[key.text] = item;
      } while (Peek(',') && ++_i);
      return Peek('}') && ++_i;
    }
    if (c == '[') {
      v.type = Value::Type::Array;
      ++_i;
      if (Peek(']')) return ++_i, true;
      do {
        Value item;
        // After a comma another item must follow, so "[1,]" fails here when Read meets the
        // bracket.
        if (!Read(item)) return false;
        v.items.push_back(item);
      } while (Peek(',') && ++_i);
      return Peek(']') && ++_i;
    }
    if (c == '"') return v.type = Value::Type::String, String(v.text);
    for (const char* word : {"null", "true", "false"})
      if (_s.compare(_i, std::string(word).size(), word) == 0) {
        _i += std::string(word).size();
        v.type = word[0] == 'n' ? Value::Type::Null : Value::Type::Bool;
        v.text = word;
        return true;
      }
    size_t used = 0;
    try {
      v.number = std::stod(_s.substr(_i), &used);
    } catch (...) { return false; }
    v.type = Value::Type::Number;
    v.text = _s.substr(_i, used);
    _i += used;
    return true;
  }
  bool String(std::string& out) {
    ++_i;
    while (_i < _s.size()) {
      // Unsigned, because UTF-8 bytes such as 0xC3 would be negative in a signed char and fail the
      // control character test below.
      unsigned char c = static_cast<unsigned char>(_s[_i++]);
      if (c == '"') return true;
      if (c < 0x20) return false;  // raw control characters are not allowed
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (_i >= _s.size()) return false;
      char e = _s[_i++];
      const std::string simple = "\"\\/bfnrt", meaning = "\"\\/\b\f\n\r\t";
      if (auto k = simple.find(e); k != std::string::npos) {
        out += meaning[k];
      } else if (e == 'u' && _i + 4 <= _s.size()) {
        uint32_t code = static_cast<uint32_t>(std::stoul(_s.substr(_i, 4), nullptr, 16));
        _i += 4;
        if (code < 0x80) {
          out += static_cast<char>(code);
        } else if (code < 0x800) {
          out += static_cast<char>(0xC0 | (code >> 6));
          out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
          out += static_cast<char>(0xE0 | (code >> 12));
          out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          out += static_cast<char>(0x80 | (code & 0x3F));
        }
      } else {
        return false;
      }
    }
    return false;
  }
  // Not a copy: the text must outlive the Reader.
  const std::string& _s;
  size_t _i = 0;
};

inline std::optional<Value> Parse(const std::string& text) { return Reader(text).Document(); }

// Empty lines are dropped, and a file that cannot be opened gives an empty list.
inline std::vector<std::string> FileLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

inline std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace json_test
