#pragma once
// UTF-8 text the engine reads from outside (typed text, stored files, names)
// and writes back. Only well-formed UTF-8 counts as text: a sequence with a
// bad lead byte, a missing or stray continuation byte, an overlong form, a
// surrogate (U+D800..U+DFFF) or a value past U+10FFFF is malformed. A reader
// that meets a malformed sequence passes over exactly one byte and tries the
// next, so every bad byte is dropped (or replaced) on its own.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// Reads the code point at text[at] and moves `at` past it. For a malformed
// sequence returns false and moves `at` one byte on (`code` is left alone).
// `at` must be before the end of `text`.
bool NextUtf8(std::string_view text, size_t& at, char32_t& code);

// Appends `code` as UTF-8; a surrogate or a value past U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& out, char32_t code);

// C0 controls, DEL and C1 controls: nothing a text field shows.
bool IsControlCharacter(char32_t code);

// Unicode's format characters (general category Cf): invisible marks that
// steer how the text around them is laid out, such as the bidirectional
// overrides and isolates (U+202E turns what follows around), zero-width
// spaces and joiners, the soft hyphen, the byte-order mark and the tag
// characters.
bool IsFormatCharacter(char32_t code);

// What SanitizeUtf8 keeps.
struct Utf8Filter {
  // Malformed bytes are dropped, or each replaced by U+FFFD (which the other rules let through).
  bool replaceInvalid = false;
  bool dropControls = false;
  // Null: every character; otherwise characters it refuses are dropped.
  std::function<bool(char32_t)> accepts = nullptr;
  // Stops once this many characters are kept (what follows is not looked at); negative: no limit.
  int maxCharacters = -1;
};

struct SanitizedUtf8 {
  std::string text;
  int dropped = 0;   // malformed bytes and refused characters left out
  int replaced = 0;  // malformed bytes written as U+FFFD
};

// `text` as well-formed UTF-8 with what `filter` refuses taken out.
SanitizedUtf8 SanitizeUtf8(std::string_view text, const Utf8Filter& filter = {});

}  // namespace engine
