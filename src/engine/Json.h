#pragma once
// The little JSON the engine writes and reads back: quoting text, stamping and
// appending the lines of the JSON-lines files it writes, and a reader for
// whole documents (objects, arrays, strings with every escape including \u
// and surrogate pairs, numbers, true, false, null).
// The reader takes a document or refuses it whole, saying what was wrong and
// where; it never guesses.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Text as a JSON string literal, quotes included; invalid UTF-8 becomes U+FFFD
// (one for each bad byte), control characters are escaped.
std::string JsonQuote(std::string_view text);

// Now, in UTC to the millisecond, as the lines' "time" field writes it:
// "2024-05-01T12:34:56.789Z".
std::string JsonTimestamp();

// Appends `line` (which brings its own newline) to `file`, creating the file
// when it is missing; false when the line could not be written.
bool AppendJsonLine(const std::filesystem::path& file, std::string_view line);

struct JsonValue {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;                                    // Bool
  double number = 0;                                       // Number
  std::string text;                                        // String: the text; Number: as written
  std::vector<JsonValue> items;                            // Array
  std::vector<std::pair<std::string, JsonValue>> members;  // Object, in file order

  bool IsString() const { return type == Type::String; }
  bool IsArray() const { return type == Type::Array; }
  bool IsObject() const { return type == Type::Object; }
  // The first member named `key`; null when there is none (or this is no object).
  const JsonValue* Member(std::string_view key) const;
};

// Nesting deeper than this is refused rather than followed.
constexpr int JsonMaxDepth = 32;

// Reads one whole document (whitespace around it allowed). Empty when `text`
// is not JSON; `error`, when given, then says why and where, such as
// "line 3, column 14: expected ':' after an object key".
std::optional<JsonValue> ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine
